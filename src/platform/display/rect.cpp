/*
 * Lists a rectangle's corners clockwise from the top left, anchors included.
 */
#include "platform/display/rect.hpp"

namespace platform {

std::vector<Point> Rect::outline() const {
    const Bounds b = localBounds();
    return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
}

}  // namespace platform
