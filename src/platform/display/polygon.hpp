#pragma once

#include "platform/display/shape.hpp"

namespace platform {

// A polygon, convex or not, centred on the middle of its vertices' box.
class Polygon : public Shape {
  public:
    Polygon(Stage& stage, std::vector<Point> vertices);

    [[nodiscard]] Bounds localBounds() const override;
    [[nodiscard]] std::vector<Point> outline() const override;
    [[nodiscard]] bool hits(Point content) const override;

  protected:
    [[nodiscard]] std::vector<Point> fillTriangles() const override { return triangulate(outline()); }

  private:
    std::vector<Point> vertices_;  // relative to the centre of their box
    Bounds box_;
};

}  // namespace platform
