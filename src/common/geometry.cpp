/*
 * Small helpers for angles, ranges, coordinates, text, colours and drawing order, and a builder
 * for tiled backgrounds. The angle functions rest on finding the nearest full turn and subtracting
 * it. Anchor and colour conversions go through one clamped linear mapping, so input outside its
 * range sticks to the nearer end. Most helpers only compute, but those that neutralize a display
 * object's rotation also write it back, and reordering moves the object between groups.
 */
#include "common/geometry.hpp"

#include <algorithm>
#include <cmath>

#include "common/log.hpp"
#include "common/screen_metrics.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"

namespace common {

// The multiple of 360 nearest to the angle, with ties going up: 350 gives floor(1.47) * 360 = 360,
// 100 gives 0 and 180 gives 360.
double closestRot0(double angle) {
    return std::floor((angle - 180) / 360 + 1) * 360;
}

// The same for half turns: 100 gives floor(1.06) * 180 = 180, and the tie at 90 also goes up to
// 180.
double closestRot0_180(double angle) {
    return std::floor((angle - 90) / 180 + 1) * 180;
}

// The result lies from -180 up to but not including 180: 350 becomes -10, and 180 becomes -180.
double neutralizeRotationSimple(double angle) {
    return angle - closestRot0(angle);
}

double neutralizeRotation(platform::DisplayObject& object) {
    const double neutral = neutralizeRotationSimple(object.rotation());
    object.setRotation(neutral);
    return neutral;
}

// The direction of a, expressed in the turn nearest to b, so that going from b to the result
// crosses no needless full turn. With a = 10 and b = 350 it gives 350 - (-10 - 10) = 370.
double relativeRot(double a, double b) {
    return b - (neutralizeRotationSimple(b) - neutralizeRotationSimple(a));
}

// Snaps to the nearest quarter turn and, as a side effect, leaves the object with its neutral
// rotation. An exact half turn arrives as -180 and returns -180, while 170 returns 180.
double getNeutralSquareRotation(platform::DisplayObject& object) {
    const double r = neutralizeRotation(object);
    if (r >= -45 && r < 45) return 0;
    if (r >= 45 && r < 135) return 90;
    if (r >= 135) return 180;
    if (r <= -135) return -180;
    return -90;
}

// Eighth turns, with the same side effect on the object. The tests run in order, and the later
// negative ones rely on the earlier ones having failed: -100 passes -112.5 and stops at -67.5,
// giving -90.
double getNeutralOctagonRotation(platform::DisplayObject& object) {
    const double r = neutralizeRotation(object);
    if (r >= -22.5 && r < 22.5) return 0;
    if (r >= 22.5 && r < 67.5) return 45;
    if (r >= 67.5 && r < 112.5) return 90;
    if (r >= 112.5 && r < 157.5) return 135;
    if (r >= 157.5) return 180;
    if (r <= -157.5) return -180;
    if (r <= -112.5) return -135;
    if (r <= -67.5) return -90;
    return -45;
}

// Wraps n into 1 to total, for lists that count from 1: with a total of 5, 6 gives 1, 0 gives 5
// and -1 gives 4. The remainder in C++ takes the sign of n, hence the correction. The total must
// not be 0.
int normalize(int n, int total) {
    if (n >= 1 && n <= total) return n;
    int rest = n % total;
    if (rest != 0 && ((rest < 0) != (total < 0))) rest += total;
    return rest == 0 ? total : rest;
}

double inRange(double value, double low, double high) {
    return std::max(low, std::min(value, high));
}

// Maps value linearly from the input range to the output range: 2 in 0 to 10 becomes 120 in 100 to
// 200, or 180 when inverted. An input range of no width gives the middle of the output, which
// avoids a division by zero. The clamp expects inMin below inMax.
double twoDistMatch(double value, double inMin, double inMax, double outMin, double outMax, bool invert) {
    if (inMin == inMax) return (outMin + outMax) / 2;
    const double v = std::min(std::max(value, inMin), inMax);
    double result = outMin + (v - inMin) / (inMax - inMin) * (outMax - outMin);
    if (invert) result = outMin + outMax - result;
    return result;
}

double findDistance(double a, double b) {
    return std::abs(a - b);
}

// Offset of the anchor from the object's centre: anchor 0.25 on a width of 100 gives -25.
double anchorToRef(const platform::DisplayObject& object, Axis axis) {
    const double anchor = axis == Axis::x ? object.anchorX() : object.anchorY();
    const double size = axis == Axis::x ? object.width() : object.height();
    return twoDistMatch(anchor, 0, 1, -size / 2, size / 2);
}

// The inverse of anchorToRef: -25 on a width of 100 gives 0.25. Offsets beyond an edge stop at 0
// or 1, and a size of 0 gives 0.5.
double refToAnchor(const platform::DisplayObject& object, Axis axis, double offset) {
    const double size = axis == Axis::x ? object.width() : object.height();
    return twoDistMatch(offset, -size / 2, size / 2, 0, 1);
}

platform::Point XYLocalToGroup(const platform::DisplayObject& object, const platform::DisplayObject& group) {
    platform::Point content{object.x(), object.y()};
    // An object's position is in its parent's coordinates, so the parent does the conversion.
    // Without a parent it is taken as content coordinates already.
    if (const auto* parent = object.parent()) content = parent->localToContent(content);
    return group.contentToLocal(content);
}

void reorderGroup(const ReorderParams& params, const Log& log) {
    if (params.group == nullptr || params.objToInsert == nullptr) {
        log.out("Error! In M.reorderGroup, group or objToInsert is nil");
        return;
    }
    auto& object = *params.objToInsert;
    auto& group = *params.group;
    // Measured before the insert, while the object still has its old parent to convert from.
    const platform::Point place = params.skipXY ? platform::Point{} : XYLocalToGroup(object, group);
    auto keepPlace = [&] {
        if (!params.skipXY) object.setPosition(place.x, place.y);
    };
    if (params.objReference == nullptr) {
        group.insert(object);
        keepPlace();
        return;
    }
    const std::size_t index = group.indexOf(*params.objReference);
    // An index equal to the number of children means the reference is not in the group; the object
    // then stays where it was.
    if (index == group.numChildren()) return;
    group.insert(params.above ? index + 1 : index, object);
    keepPlace();
}

std::array<double, 8> rectContentBounds(const platform::DisplayObject& object, double dxMin, double dxMax, double dyMin,
                                        double dyMax) {
    const platform::Bounds b = object.contentBounds();
    const platform::Point a = object.contentToLocal({b.xMin, b.yMin});
    const platform::Point c = object.contentToLocal({b.xMax, b.yMax});
    // Four x, y pairs going round the rectangle from the minimum corner, in the object's local
    // units, each edge shifted by its own margin.
    return {a.x + dxMin, a.y + dyMin, c.x + dxMax, a.y + dyMin, c.x + dxMax, c.y + dyMax, a.x + dxMin, c.y + dyMax};
}

std::vector<std::string> extractSubstrings(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    std::string current;
    for (char ch : text) {
        if (separators.find(ch) != std::string_view::npos) {
            // Empty parts are dropped, so "a,,b" split at commas gives "a" and "b".
            if (!current.empty()) parts.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is emptied before it is filled
            // again.
            current.clear();
        } else {
            current.push_back(ch);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

platform::Color convertColorFrom255(double r, double g, double b) {
    auto channel = [](double v) {
        const double unit = twoDistMatch(inRange(v, 0, 255), 0, 255, 0, 1);
        // Rounds up to three decimals: 128 gives 501.96, then 502, then 0.502. The small
        // subtraction keeps a floating-point excess over a whole thousandth from adding another
        // step.
        return std::ceil(unit * 1000 - 1e-9) / 1000;
    };
    return {channel(r), channel(g), channel(b), 1};
}

bool objOutOfVisibleArea(const platform::Bounds& bounds, const platform::Bounds& visible) {
    // Strict comparisons: bounds that merely touch the visible edge still count as visible.
    return bounds.xMax < visible.xMin || bounds.xMin > visible.xMax || bounds.yMax < visible.yMin ||
           bounds.yMin > visible.yMax;
}

platform::Rect* viewReferencePoint(const platform::DisplayObject& object, double size) {
    // The object's own origin is its anchor point.
    const platform::Point at = object.localToContent({0, 0});
    auto* marker = object.stage().create<platform::Rect>(nullptr, size, size);
    marker->setPosition(at.x, at.y);
    marker->setFill({1, 0, 0, 1});
    return marker;
}

platform::Group* background_2columns(platform::Stage& stage, const ScreenMetrics& screen,
                                     const Background2ColumnsParams& params) {
    auto* group = stage.create<platform::Group>(nullptr);
    // A row that adds no height could never cover anything: the screen rule stops after it.
    constexpr int rowLimit = 10000;
    for (int n = 1; n <= rowLimit; ++n) {
        platform::Image* second = nullptr;
        for (int column = 0; column < 2; ++column) {
            auto* tile = stage.create<platform::Image>(group, params.image, params.w, params.h);
            tile->setAnchor(0, 0);
            tile->setPosition(column * params.w, (n - 1) * params.h);
            second = tile;
        }
        // Decided after a row is placed, so at least one row exists even when rows is 0. The first
        // rule given wins: rows, then height, then condition, and otherwise tiles continue to the
        // bottom of the screen.
        bool more = false;
        if (params.rows)
            more = n < *params.rows;
        else if (params.height)
            more = group->height() < *params.height;
        else if (params.condition)
            more = params.condition(group->height());
        else
            more = params.h > 0 && second->contentBounds().yMax < screen.screenH;
        if (!more) break;
    }
    const double width = group->width();
    // Only a group narrower than the screen is stretched, and only sideways: 200 wide on a screen
    // of 320 gets a scale of 1.6.
    if (width > 0 && width < screen.screenW) group->setXScale(screen.screenW / width);
    return group;
}

}  // namespace common
