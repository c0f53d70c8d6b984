/*
 * Turns outlines into plain triangle lists, three points to a triangle, and hands them to the
 * render context. Shape::render asks the concrete shape for its outline, draws the fill, lays the
 * stroke band over it, and adds strips one pixel wide that fade out where an edge needs softening.
 * The strips are built on offsetOutline, which reads the winding from the signed area, so outlines
 * may run either way round. The default fill is a fan; triangulate cuts ears for polygons that a
 * fan would fill wrongly.
 */
#include "platform/display/shape.hpp"

#include <cmath>

#include "platform/render/render_context.hpp"

namespace platform {

namespace {

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn with y up, zero
// when the points are in line. (0,0), (1,0), (0,1) gives 1.
double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double signedArea(const std::vector<Point>& p) {
    double area = 0;
    // j trails i and starts at the last point, so the closing edge is counted too.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area / 2;
}

// Needs a, b, c counter-clockwise. The border counts as inside, so a vertex that merely touches a
// candidate ear blocks it.
bool inTriangle(Point p, Point a, Point b, Point c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

std::vector<Point> triangulate(const std::vector<Point>& polygon) {
    std::vector<Point> out;
    if (polygon.size() < 3) return out;
    std::vector<Point> p = polygon;
    // Work counter-clockwise in the maths sense so that ears have a positive turn.
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    // Only this index list shrinks as ears are clipped; p keeps its points, so the stored indices
    // stay valid.
    std::vector<std::size_t> left(p.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    std::size_t guard = 0;
    while (left.size() > 3 && guard++ < polygon.size() * polygon.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                              ic = left[(i + 1) % left.size()];
            // A reflex or straight corner cannot be an ear; it waits until clipping its neighbours
            // changes its angle.
            if (cross(p[ia], p[ib], p[ic]) <= 0) continue;
            bool empty = true;
            for (std::size_t k : left) {
                if (k != ia && k != ib && k != ic && inTriangle(p[k], p[ia], p[ib], p[ic])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {p[ia], p[ib], p[ic]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // A self-touching outline has no ear left: fill the rest as a fan.
        if (!clipped) break;
    }
    // Normally three vertices remain and this adds the last triangle; after an early break it fans
    // out whatever is left.
    for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {p[left[0]], p[left[i]], p[left[i + 1]]});
    return out;
}

std::vector<Point> strokeTriangles(const std::vector<Point>& path, double width, bool closed) {
    std::vector<Point> out;
    if (path.size() < 2 || width <= 0) return out;
    const double h = width / 2;
    const std::size_t segments = closed ? path.size() : path.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = path[i], b = path[(i + 1) % path.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len == 0) continue;
        // Each segment runs h past its ends so that joints leave no notch.
        const double ux = dx / len * h, uy = dy / len * h, nx = -uy, ny = ux;
        // For (0,0) to (10,0) at width 2, h is 1 and the corners are (-1,1), (-1,-1), (11,1) and
        // (11,-1).
        const Point a0{a.x - ux + nx, a.y - uy + ny}, a1{a.x - ux - nx, a.y - uy - ny};
        const Point b0{b.x + ux + nx, b.y + uy + ny}, b1{b.x + ux - nx, b.y + uy - ny};
        out.insert(out.end(), {a0, b0, a1, b0, b1, a1});
    }
    return out;
}

std::vector<Point> offsetOutline(const std::vector<Point>& outline, double distance) {
    const std::size_t n = outline.size();
    if (n < 3) return outline;
    // Outward is to the left of each edge for a clockwise outline (y down), else to the right.
    const double side = signedArea(outline) > 0 ? 1 : -1;
    std::vector<Point> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
        auto normal = [&](Point a, Point b) {
            const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            return len == 0 ? Point{0, 0} : Point{dy / len * side, -dx / len * side};
        };
        const Point n1 = normal(prev, p), n2 = normal(p, next);
        const Point sum{n1.x + n2.x, n1.y + n2.y};
        // The sum of two unit normals is 2 cos(half the turn) long; a miter reaches 1 / cos of it,
        // held to twice the distance so that sharp corners do not shoot out.
        const double len = std::hypot(sum.x, sum.y);
        // Where the path doubles back the two normals cancel and the sum has no usable direction,
        // so the first normal stands in.
        const Point m = len < 1e-9 ? n1 : Point{sum.x / len, sum.y / len};
        // At a right-angled corner len / 2 is about 0.707, so the point moves 1.414 times the
        // distance, which shifts both edges by exactly the distance. The cap takes over at a turn
        // of 120 degrees, where the miter is already 2, so there is no jump.
        const double reach = len / 2 > 0.5 ? distance / (len / 2) : distance * 2;
        out[i] = {p.x + m.x * reach, p.y + m.y * reach};
    }
    return out;
}

std::vector<Point> fringeTriangles(const std::vector<Point>& outline, double width, std::vector<float>& coverage) {
    std::vector<Point> out;
    coverage.clear();
    if (outline.size() < 3 || width == 0) return out;
    const std::vector<Point> outer = offsetOutline(outline, width);
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        out.insert(out.end(), {outline[i], outline[j], outer[i], outline[j], outer[j], outer[i]});
        // One value for each of the six vertices just added, in the same order: 1 on the outline,
        // 0 on the outer edge.
        coverage.insert(coverage.end(), {1, 1, 0, 1, 0, 0});
    }
    return out;
}

std::vector<Point> Shape::fillTriangles() const {
    const auto points = outline();
    std::vector<Point> out;
    // A fan from the first point suits convex outlines; a concave shape has to override this.
    // Fewer than three points give no triangles.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) out.insert(out.end(), {points[0], points[i], points[i + 1]});
    return out;
}

Bounds Shape::anchoredBox(double width, double height) const {
    // Anchors are fractions of the size: 0.5 and 0.5 on a 100 x 40 box give -50, -20, 50, 20.
    const double x0 = -anchorX() * width, y0 = -anchorY() * height;
    return {x0, y0, x0 + width, y0 + height};
}

void Shape::render(RenderContext& context) const {
    const auto edge = outline();
    // One screen pixel in local units, so the soft edge looks equally wide at any zoom; the floor
    // avoids dividing by zero.
    const double pixel = 1 / std::max(1e-6, context.pixelsPerUnit());
    std::vector<float> coverage;
    const bool stroked = strokeWidth_ > 0 && strokeColor_.a > 0;
    // Straight rectangles stay crisp, and side by side they leave no seam.
    const bool soft = kind() != Kind::rect || !context.axisAligned();
    if (fill().a > 0) {
        context.triangles(fillTriangles(), fill());
        // With a stroke the fill's edge lies under the band, so it needs no fringe of its own.
        if (!stroked && soft) context.triangles(fringeTriangles(edge, pixel, coverage), fill(), &coverage);
    }
    if (stroked) {
        context.triangles(strokeTriangles(edge, strokeWidth_, true), strokeColor_);
        // Soft on both sides: the fill may be clear.
        for (const double side : {1.0, -1.0}) {
            if (!soft) continue;
            // The sign moves the outline to one border of the band and also points the fade away
            // from the band's middle.
            context.triangles(fringeTriangles(offsetOutline(edge, side * strokeWidth_ / 2), side * pixel, coverage),
                              strokeColor_, &coverage);
        }
    }
}

}  // namespace platform
