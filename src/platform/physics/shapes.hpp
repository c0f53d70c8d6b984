#pragma once

#include <box2d/box2d.h>

#include <optional>
#include <vector>

#include "platform/core/geometry.hpp"

namespace platform {

// A polygon the library accepts: 3 to 8 corners, convex, counter-clockwise in its own frame,
// with no two corners closer than it welds together and an area it can take a centroid of.
struct ValidPolygon {
    std::vector<b2Vec2> corners;
};

// Checks and reduces a polygon (in metres) before the library sees it, for the library asserts
// on a degenerate one and aborts the program. More than 8 corners are cut to the 8 that carry
// the most area. Nothing when no usable polygon remains.
std::optional<ValidPolygon> validatePolygon(const std::vector<b2Vec2>& points);

}  // namespace platform
