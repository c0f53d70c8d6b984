#include "platform/display/shape.hpp"

#include <cmath>

#include "platform/render/render_context.hpp"

namespace platform {

namespace {

double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double signedArea(const std::vector<Point>& p) {
    double area = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area / 2;
}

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
    std::vector<std::size_t> left(p.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    std::size_t guard = 0;
    while (left.size() > 3 && guard++ < polygon.size() * polygon.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                              ic = left[(i + 1) % left.size()];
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
        const Point a0{a.x - ux + nx, a.y - uy + ny}, a1{a.x - ux - nx, a.y - uy - ny};
        const Point b0{b.x + ux + nx, b.y + uy + ny}, b1{b.x + ux - nx, b.y + uy - ny};
        out.insert(out.end(), {a0, b0, a1, b0, b1, a1});
    }
    return out;
}

std::vector<Point> Shape::fillTriangles() const {
    const auto points = outline();
    std::vector<Point> out;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) out.insert(out.end(), {points[0], points[i], points[i + 1]});
    return out;
}

Bounds Shape::anchoredBox(double width, double height) const {
    const double x0 = -anchorX() * width, y0 = -anchorY() * height;
    return {x0, y0, x0 + width, y0 + height};
}

void Shape::render(RenderContext& context) const {
    if (fill().a > 0) context.triangles(fillTriangles(), fill());
    if (strokeWidth_ > 0 && strokeColor_.a > 0)
        context.triangles(strokeTriangles(outline(), strokeWidth_, true), strokeColor_);
}

}  // namespace platform
