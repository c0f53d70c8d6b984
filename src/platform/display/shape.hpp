#pragma once

#include <vector>

#include "platform/display/object.hpp"

namespace platform {

// A filled outline with an optional stroke centred on it. The fill colour is the object's own.
class Shape : public DisplayObject {
  public:
    [[nodiscard]] const Color& strokeColor() const { return strokeColor_; }
    void setStrokeColor(Color c) { strokeColor_ = c; }
    [[nodiscard]] double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w) { strokeWidth_ = w; }

    void render(RenderContext& context) const override;

    // The closed outline in local units, anchors applied, clockwise or not.
    [[nodiscard]] virtual std::vector<Point> outline() const = 0;

  protected:
    Shape(Kind kind, Stage& stage) : DisplayObject(kind, stage) {}
    // Triangles of the filled area; a fan of the outline unless the shape says otherwise.
    [[nodiscard]] virtual std::vector<Point> fillTriangles() const;
    // The box of `width` x `height` placed by the anchors.
    [[nodiscard]] Bounds anchoredBox(double width, double height) const;

  private:
    Color strokeColor_{0, 0, 0, 1};
    double strokeWidth_ = 0;
};

// A shape that fills a box of its own size: rectangles, plain or rounded.
class BoxShape : public Shape {
  public:
    [[nodiscard]] Bounds localBounds() const override { return anchoredBox(width_, height_); }
    void setSize(double width, double height) override { width_ = width, height_ = height; }

  protected:
    BoxShape(Kind kind, Stage& stage, double width, double height)
        : Shape(kind, stage), width_(width), height_(height) {}

  private:
    double width_;
    double height_;
};

// Triangles of a simple polygon, convex or not (ear clipping).
std::vector<Point> triangulate(const std::vector<Point>& polygon);
// A band `width` wide just outside (inside, for a negative width) a closed outline that fades from full to no coverage:
// the soft edge that keeps round shapes from looking jagged. Coverage per vertex goes to `coverage`.
std::vector<Point> fringeTriangles(const std::vector<Point>& outline, double width, std::vector<float>& coverage);
// The outline pushed out (or in, for a negative distance) along its vertex normals.
std::vector<Point> offsetOutline(const std::vector<Point>& outline, double distance);
// Triangles of a band `width` wide along a path, centred on it.
std::vector<Point> strokeTriangles(const std::vector<Point>& path, double width, bool closed);

}  // namespace platform
