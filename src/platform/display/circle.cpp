/*
 * Works out a circle's polygon and hit test, both about the middle of localBounds(), so that they
 * follow the anchors.
 */
#include "platform/display/circle.hpp"

#include <cmath>

namespace platform {

std::vector<Point> Circle::outline() const {
    const Bounds b = localBounds();
    const Point c{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    // Enough sides that the edge looks round at full size.
    const int sides = std::clamp(static_cast<int>(radius_ / 3), 24, 128);
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(sides));
    // The last point stops one step short of the first, so the ring holds no repeated point.
    for (int i = 0; i < sides; ++i) {
        const double t = 2 * M_PI * i / sides;
        out.push_back({c.x + radius_ * std::cos(t), c.y + radius_ * std::sin(t)});
    }
    return out;
}

bool Circle::hits(Point content) const {
    const Bounds b = localBounds();
    const Point p = contentToLocal(content);
    return std::hypot(p.x - (b.xMin + b.xMax) / 2, p.y - (b.yMin + b.yMax) / 2) <= radius_;
}

}  // namespace platform
