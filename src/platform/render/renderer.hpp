#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/object.hpp"
#include "platform/render/render_context.hpp"

namespace platform {

class Stage;

struct Vertex {
    float x, y;  // pixels, y down
    float u, v;
    std::uint8_t r, g, b, a;  // premultiplied
};

// Batches triangles into as few draw calls as the textures, blends and masks allow. Needs a
// current OpenGL ES 2 context (or a desktop one with GLSL 1.20) for its whole life; textures are
// uploaded on first use, given mipmaps when first drawn small, and dropped once their last reference is gone.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a picture of the given pixel size into the bound framebuffer, cleared to a colour.
    void begin(int width, int height, const Color& clear);
    // The stage through its viewport, letterboxed, drawing into the spare edges too but not onto
    // the bars beside a fixed screen.
    void drawStage(Stage& stage);
    // Any object alone, with a map from its parent's frame to pixels.
    void drawObject(const DisplayObject& object, const Affine& parentToPixel);
    void end();

    // A frame in two halves, so that a window can skip a frame that shows nothing new: gathers the
    // stage's draws without touching the framebuffer (textures are uploaded) and tells whether they
    // differ from those of the last gathered frame, or its size does.
    bool gatherStage(Stage& stage);
    // Starts a picture at the gathered size into the bound framebuffer and draws the gathered frame:
    // the same pixels as begin, drawStage and end.
    void drawGathered(const Color& clear);
    // Draws the gathered frame over the last one, which the bound framebuffer still holds, only where the two
    // differ (the old and new places of what changed, as a scissor): the same pixels as drawGathered. The whole
    // picture after a change of size or forgetGathered. False when nothing needed drawing.
    bool drawChanges(const Color& clear);
    // The next gathered frame counts as changed (the window lost its picture).
    void forgetGathered();

    // Adds triangles to the batch (three vertices each).
    void submit(const TextureRef& texture, BlendMode blend, const std::vector<RenderContext::ActiveMask>& masks,
                const Vertex* vertices, std::size_t count);

    // Reads the bound framebuffer as top-down premultiplied RGBA.
    [[nodiscard]] std::vector<std::uint8_t> readPixels(int width, int height);

    [[nodiscard]] int drawCalls() const;
    // The pixels of the picture being drawn or gathered.
    [[nodiscard]] Bounds picture() const;

  private:
    // Black over the window outside the screen: nothing of the tree shows on the bars.
    void coverBars(const Bounds& screen);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
