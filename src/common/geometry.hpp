#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/group.hpp"

namespace common {

class Log;

// Angles are display rotations in degrees; the neutral form of an angle lies in [-180, 180).
double closestRot0(double angle);
double closestRot0_180(double angle);
double neutralizeRotationSimple(double angle);
// Sets the object's rotation to its neutral form and returns it.
double neutralizeRotation(platform::DisplayObject& object);
// `a` moved into the turn of `b`: the same direction, less than a full circle from `b`.
double relativeRot(double a, double b);
// Neutralises the object's rotation, then snaps it to -180, -90, 0, 90 or 180.
double getNeutralSquareRotation(platform::DisplayObject& object);
// The same in eighths of a turn.
double getNeutralOctagonRotation(platform::DisplayObject& object);

// n wrapped into 1..total.
int normalize(int n, int total);
double inRange(double value, double low, double high);
// `value` mapped linearly from [inMin, inMax] onto [outMin, outMax], clamped to the in-range;
// the middle of the out-range when the in-range is empty; mirrored with `invert`.
double twoDistMatch(double value, double inMin, double inMax, double outMin, double outMax, bool invert = false);
double findDistance(double a, double b);

enum class Axis { x, y };
// Offset of the object's anchor point from its centre, in its unscaled local units.
double anchorToRef(const platform::DisplayObject& object, Axis axis);
// The reverse: an offset from the centre as an anchor fraction.
double refToAnchor(const platform::DisplayObject& object, Axis axis, double offset);
// The object's position (in its parent) expressed in the group's local coordinates.
platform::Point XYLocalToGroup(const platform::DisplayObject& object, const platform::DisplayObject& group);

struct ReorderParams {
    platform::Group* group = nullptr;
    platform::DisplayObject* objToInsert = nullptr;
    bool skipXY = false;
    bool above = false;  // with a reference: directly above it instead of directly beneath
    platform::DisplayObject* objReference = nullptr;
};
// Re-parents an object into a group, keeping its place on screen unless `skipXY`; on top, or
// next to a reference child (only when the reference is found).
void reorderGroup(const ReorderParams& params, const Log& log);

// A rectangle in the object's local coordinates from its content bounds, moved in by the
// offsets: top left, top right, bottom right, bottom left as 8 numbers.
std::array<double, 8> rectContentBounds(const platform::DisplayObject& object, double dxMin = 0, double dxMax = 0,
                                        double dyMin = 0, double dyMax = 0);

// The maximal runs of `text` free of any character of `separators`.
std::vector<std::string> extractSubstrings(std::string_view text, std::string_view separators);
// 0..255 channels to 0..1, clamped, rounded up to three decimals.
platform::Color convertColorFrom255(double r, double g, double b);

// True when the box lies entirely outside the visible screen.
bool objOutOfVisibleArea(const platform::Bounds& bounds, const platform::Bounds& visible);

}  // namespace common
