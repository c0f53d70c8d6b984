#pragma once

#include <vector>

#include "platform/display/object.hpp"

namespace platform {

// A path of points in local units, drawn `width` wide in its own colour (times the fill colour).
// Lines ignore anchors.
class Line : public DisplayObject {
  public:
    Line(Stage& stage, std::vector<Point> points, double width = 1, Color color = {0, 0, 0, 1})
        : DisplayObject(Kind::line, stage), points_(std::move(points)), width_(width), color_(color) {}

    void append(Point p) { points_.push_back(p); }
    [[nodiscard]] const std::vector<Point>& points() const { return points_; }
    [[nodiscard]] double strokeWidth() const { return width_; }
    void setStrokeWidth(double w) { width_ = w; }
    [[nodiscard]] const Color& color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    [[nodiscard]] Bounds localBounds() const override;
    void render(RenderContext& context) const override;

  private:
    std::vector<Point> points_;
    double width_;
    Color color_;
};

}  // namespace platform
