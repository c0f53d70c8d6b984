/*
 * Stores a circle as a radius alone and derives its box from that.
 */
#pragma once

#include "platform/display/shape.hpp"

namespace platform {

class Circle : public Shape {
  public:
    Circle(Stage& stage, double radius) : Shape(Kind::circle, stage), radius_(radius) {}

    [[nodiscard]] double radius() const { return radius_; }
    void setRadius(double r) { radius_ = r; }
    [[nodiscard]] Bounds localBounds() const override { return anchoredBox(2 * radius_, 2 * radius_); }
    // The smaller side wins, so the circle fits the asked size: 40 by 100 gives a radius of 20.
    void setSize(double width, double height) override { radius_ = std::min(width, height) / 2; }
    [[nodiscard]] std::vector<Point> outline() const override;
    [[nodiscard]] bool hits(Point content) const override;

  private:
    double radius_;
};

}  // namespace platform
