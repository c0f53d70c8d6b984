#pragma once

#include "platform/display/shape.hpp"

namespace platform {

class Rect : public Shape {
  public:
    Rect(Stage& stage, double width, double height) : Shape(Kind::rect, stage), width_(width), height_(height) {}

    [[nodiscard]] Bounds localBounds() const override { return anchoredBox(width_, height_); }
    void setSize(double width, double height) override { width_ = width, height_ = height; }
    [[nodiscard]] std::vector<Point> outline() const override;

  private:
    double width_;
    double height_;
};

}  // namespace platform
