#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// An axis-aligned box in content units, as [xMin, yMin, xMax, yMax]. An empty box has xMin > xMax.
struct Bounds {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    [[nodiscard]] bool empty() const { return xMin > xMax || yMin > yMax; }
    [[nodiscard]] double width() const { return empty() ? 0 : xMax - xMin; }
    [[nodiscard]] double height() const { return empty() ? 0 : yMax - yMin; }
    [[nodiscard]] bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    void add(Point p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& b) {
        if (b.empty()) return;
        add(Point{b.xMin, b.yMin});
        add(Point{b.xMax, b.yMax});
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Colours are RGB(A) 0 to 1.
struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Affine then(const Affine& outer) const {
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    [[nodiscard]] Affine inverse() const {
        const double det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Scale, then rotate clockwise by degrees (y grows downward), then translate.
    static Affine compose(double x, double y, double rotationDeg, double xScale, double yScale) {
        const double rad = rotationDeg * M_PI / 180.0;
        const double cs = std::cos(rad), sn = std::sin(rad);
        return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
    }
};

}  // namespace platform
