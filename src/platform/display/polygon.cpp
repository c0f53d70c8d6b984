/*
 * Keeps a polygon's vertices centred on their box and shifts them by the anchors when asked for
 * bounds or outline, so a changed anchor needs no update.
 */
#include "platform/display/polygon.hpp"

namespace platform {

Polygon::Polygon(Stage& stage, std::vector<Point> vertices) : Shape(Kind::polygon, stage) {
    Bounds box;
    for (const Point& p : vertices) box.add(p);
    // Vertices from x 10 to 30 are stored as -10 to 10; where they stood is not kept as the
    // object's position.
    const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    for (Point& p : vertices) p = {p.x - cx, p.y - cy};
    vertices_ = std::move(vertices);
    box_ = box.empty() ? Bounds{0, 0, 0, 0}
                       : Bounds{-box.width() / 2, -box.height() / 2, box.width() / 2, box.height() / 2};
}

Bounds Polygon::localBounds() const {
    const double dx = (0.5 - anchorX()) * box_.width(), dy = (0.5 - anchorY()) * box_.height();
    return {box_.xMin + dx, box_.yMin + dy, box_.xMax + dx, box_.yMax + dy};
}

std::vector<Point> Polygon::outline() const {
    // The same shift as in localBounds(), so box and outline stay together: a width of 20 with
    // anchor 0 moves them by 10.
    const double dx = (0.5 - anchorX()) * box_.width(), dy = (0.5 - anchorY()) * box_.height();
    std::vector<Point> out = vertices_;
    for (Point& p : out) p = {p.x + dx, p.y + dy};
    return out;
}

bool Polygon::hits(Point content) const {
    const Point p = contentToLocal(content);
    const auto points = outline();
    bool inside = false;
    // Counts the edges crossed to the right of the point: an odd number means inside. `j` starts
    // at the last vertex to close the outline.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point a = points[i], b = points[j];
        // The first test also rules out level edges, whose division would be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace platform
