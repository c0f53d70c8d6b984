#pragma once

#include "platform/display/shape.hpp"

namespace platform {

class RoundedRect : public Shape {
  public:
    RoundedRect(Stage& stage, double width, double height, double radius)
        : Shape(Kind::roundedRect, stage), width_(width), height_(height), radius_(radius) {}

    [[nodiscard]] double radius() const { return radius_; }
    void setRadius(double r) { radius_ = r; }
    [[nodiscard]] Bounds localBounds() const override { return anchoredBox(width_, height_); }
    void setSize(double width, double height) override { width_ = width, height_ = height; }
    [[nodiscard]] std::vector<Point> outline() const override;

  private:
    double width_;
    double height_;
    double radius_;
};

}  // namespace platform
