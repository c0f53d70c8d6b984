#pragma once

#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/object.hpp"
#include "platform/display/texture.hpp"

namespace platform {

class Renderer;

// One walk of the display tree into the renderer. It carries the transform, the inherited
// alpha and blend, and the masks of the enclosing objects; kinds draw in their own local frame.
class RenderContext {
  public:
    // Draws into `picture`, in pixels; what falls wholly outside it is left out.
    RenderContext(Renderer& renderer, const Affine& contentToPixel, const Bounds& picture);

    // Draws an object and its subtree unless it is hidden or fully transparent.
    void draw(const DisplayObject& object);

    // A textured box in the current object's local frame; uv in 0..1 of the texture. The tint is
    // straight (not premultiplied) and multiplies the texture.
    void quad(const TextureRef& texture, const Bounds& box, const Bounds& uv, const Color& tint);
    // A square particle centred on a local point, turned by degrees; additive ones add light.
    void particle(const TextureRef& texture, Point centre, double halfSize, double rotation, const Color& tint,
                  bool additive);
    // A list of triangles (three points each) of one colour in the current local frame, each
    // vertex optionally with its own coverage (0 to 1) that scales the colour.
    void triangles(const std::vector<Point>& points, const Color& color, const std::vector<float>* coverage = nullptr);
    // Whether any of a box of the current local frame lands on the picture.
    [[nodiscard]] bool shows(const Bounds& box) const;
    // How many pixels one local unit spans (on average over both axes).
    [[nodiscard]] double pixelsPerUnit() const;
    // Whether local axes run along the pixel rows and columns (turned by a multiple of 90 degrees).
    [[nodiscard]] bool axisAligned() const;

    // A mask in pixel space: where its texture lies.
    struct ActiveMask {
        TextureRef texture;
        Affine pixelToUv;
    };

  private:
    [[nodiscard]] bool shows(const Point (&at)[4]) const;
    // Corners in local units: top left, top right, bottom left, bottom right.
    void corners(const TextureRef& texture, const Point (&at)[4], const Bounds& uv, const Color& tint, BlendMode blend);

    Renderer& renderer_;
    Affine map_;
    Bounds picture_;
    double alpha_ = 1;
    BlendMode blend_ = BlendMode::normal;
    std::vector<ActiveMask> masks_;
};

}  // namespace platform
