#include "platform/display/rounded_rect.hpp"

#include <cmath>

namespace platform {

std::vector<Point> RoundedRect::outline() const {
    const Bounds b = localBounds();
    const double r = std::clamp(radius_, 0.0, std::min(b.width(), b.height()) / 2);
    constexpr int steps = 10;  // per corner
    // Corner centres clockwise from the top left, each with the angle its arc starts at.
    const Point centres[] = {
        {b.xMin + r, b.yMin + r}, {b.xMax - r, b.yMin + r}, {b.xMax - r, b.yMax - r}, {b.xMin + r, b.yMax - r}};
    std::vector<Point> out;
    for (int corner = 0; corner < 4; ++corner) {
        const double start = M_PI + corner * M_PI / 2;
        for (int i = 0; i <= steps; ++i) {
            const double t = start + (M_PI / 2) * i / steps;
            out.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
        }
    }
    return out;
}

}  // namespace platform
