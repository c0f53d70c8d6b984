/*
 * A plain box shape that leaves its size to BoxShape and adds its four-cornered outline.
 */
#pragma once

#include "platform/display/shape.hpp"

namespace platform {

class Rect : public BoxShape {
  public:
    Rect(Stage& stage, double width, double height) : BoxShape(Kind::rect, stage, width, height) {}

    [[nodiscard]] std::vector<Point> outline() const override;
};

}  // namespace platform
