/*
 * Adds a corner radius, stored exactly as given, to a box of set size; its outline override
 * supplies the points for the inherited fill and stroke.
 */
#pragma once

#include "platform/display/shape.hpp"

namespace platform {

class RoundedRect : public BoxShape {
  public:
    RoundedRect(Stage& stage, double width, double height, double radius)
        : BoxShape(Kind::roundedRect, stage, width, height), radius_(radius) {}

    [[nodiscard]] double radius() const { return radius_; }
    void setRadius(double r) { radius_ = r; }
    [[nodiscard]] std::vector<Point> outline() const override;

  private:
    double radius_;
};

}  // namespace platform
