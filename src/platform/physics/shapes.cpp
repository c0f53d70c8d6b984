/*
 * Turns arbitrary points into a polygon Box2D will accept, or into nothing. Points pass through in
 * a fixed order: near-duplicates are merged, the convex hull is taken, surplus corners are cut,
 * and what remains is tested for size.
 */
#include "platform/physics/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn, zero on a
// line. (0,0), (1,0), (1,1) gives 1.
float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; collinear points are dropped.
std::vector<b2Vec2> convexHull(std::vector<b2Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<b2Vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Walks back from the second-last point to build the other chain. `lower` stops the popping
    // from eating into the finished first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The walk ends on the point it began with, so the repeat is dropped: a square reaches k = 5
    // and keeps 4. Points all on one line leave 2, which validatePolygon refuses.
    hull.resize(k - 1);
    return hull;
}

float area(const std::vector<b2Vec2>& hull) {
    float twice = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const auto& a = hull[i];
        const auto& b = hull[(i + 1) % hull.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

// Drops the corner whose triangle with its neighbours is smallest until the limit is met.
void reduceTo(std::vector<b2Vec2>& hull, std::size_t limit) {
    while (hull.size() > limit) {
        std::size_t weakest = 0;
        float least = INFINITY;
        // Measured afresh each round, since a removal gives two corners new neighbours. Dropping a
        // corner keeps the hull convex.
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const auto& prev = hull[(i + hull.size() - 1) % hull.size()];
            const auto& next = hull[(i + 1) % hull.size()];
            const float a = std::fabs(cross(prev, hull[i], next));
            if (a < least) least = a, weakest = i;
        }
        hull.erase(hull.begin() + static_cast<long>(weakest));
    }
}

}  // namespace

std::optional<ValidPolygon> validatePolygon(const std::vector<b2Vec2>& points) {
    // Corners the library would weld together count once.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> unique;
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
        const bool near = std::any_of(unique.begin(), unique.end(),
                                      [&](const b2Vec2& q) { return b2DistanceSquared(p, q) < weld * weld; });
        // The first point of a cluster stays. With a slop of 0.005 m, points under 0.0025 m apart
        // merge.
        if (!near) unique.push_back(p);
    }
    auto hull = convexHull(std::move(unique));
    reduceTo(hull, b2_maxPolygonVertices);
    // Well above the library's own threshold: a sliver this thin would not behave anyway.
    constexpr float minimumArea = 1e-5f;
    // At 380 units a metre the minimum is about 1.44 square units, so a 1 by 1 box is refused and
    // a 2 by 2 box passes.
    if (hull.size() < 3 || area(hull) < minimumArea) return std::nullopt;
    return ValidPolygon{std::move(hull)};
}

}  // namespace platform
