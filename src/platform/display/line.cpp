/*
 * Measures a stroked path and draws it as triangles, tinted by its own colour times the fill.
 */
#include "platform/display/line.hpp"

#include "platform/display/shape.hpp"
#include "platform/render/render_context.hpp"

namespace platform {

Bounds Line::localBounds() const {
    Bounds b;
    for (const Point& p : points_) b.add(p);
    if (b.empty()) return b;
    // A width of 4 turns a side from 0 to 10 into -2 to 12.
    const double h = width_ / 2;
    return {b.xMin - h, b.yMin - h, b.xMax + h, b.yMax + h};
}

void Line::render(RenderContext& context) const {
    const Color& f = fill();
    context.triangles(strokeTriangles(points_, width_, false),
                      {color_.r * f.r, color_.g * f.g, color_.b * f.b, color_.a * f.a});
}

}  // namespace platform
