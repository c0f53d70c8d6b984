#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/geometry.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/system/random.hpp"

namespace common {

class Log;
struct ScreenMetrics;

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

// A red square of side `size` on the stage, over the object's anchor point.
platform::Rect* viewReferencePoint(const platform::DisplayObject& object, double size = 10);

struct Background2ColumnsParams {
    std::string image;
    double w = 0;
    double h = 0;
    std::optional<int> rows;       // this many rows
    std::optional<double> height;  // else rows until the group is this high
    // Else rows while this holds for the group's height so far; else rows until the screen is covered.
    std::function<bool(double groupHeight)> condition;
};
// A group tiled with the image in two columns, stretched to the screen's width when narrower.
platform::Group* background_2columns(platform::Stage& stage, const ScreenMetrics& screen,
                                     const Background2ColumnsParams& params);

// ---- random choice and lists ----

// One element at random; none for an empty list.
template <typename T>
std::optional<T> randChoose(const std::vector<T>& list, platform::Random& random) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<std::size_t>(random.between(1, static_cast<long>(list.size())) - 1)];
}

// In place, from the end: each element swaps with one at or before it.
template <typename T>
void shuffle(std::vector<T>& list, platform::Random& random) {
    for (std::size_t i = list.size(); i >= 2; --i)
        std::swap(list[i - 1], list[static_cast<std::size_t>(random.between(1, static_cast<long>(i)) - 1)]);
}

// A new list of the same elements in random order: each index draws a number, and the elements
// follow the sorted draws.
template <typename T>
std::vector<T> shuffleTable(const std::vector<T>& list, platform::Random& random) {
    std::vector<double> draws(list.size());
    for (double& d : draws) d = random.uniform();
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return draws[a] < draws[b]; });
    std::vector<T> shuffled;
    shuffled.reserve(list.size());
    for (std::size_t i : order) shuffled.push_back(list[i]);
    return shuffled;
}

// Two missing lists are equal, one missing is not; with `sortingAllowed` the order does not count.
template <typename T>
bool areTablesEqual(const std::vector<T>* table1, const std::vector<T>* table2, bool sortingAllowed = false) {
    if (table1 == nullptr || table2 == nullptr) return table1 == table2;
    if (!sortingAllowed) return *table1 == *table2;
    std::vector<T> a = *table1, b = *table2;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

template <typename T, typename V>
bool existsInTable(const std::vector<T>& list, const V& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace common
