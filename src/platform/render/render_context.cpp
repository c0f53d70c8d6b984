/*
 * Turns display objects into vertices for the renderer. draw folds an object's transform, opacity,
 * blend mode and mask into the current state, lets the object render itself, and puts the state
 * back, so nested draws build on one another. quad and particle both lead to corners, which skips
 * what lies off the picture, while triangles takes free shapes. Colours reach the renderer
 * premultiplied and points in pixels.
 */
#include "platform/render/render_context.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/renderer.hpp"

namespace platform {

namespace {
std::uint8_t toByte(double v) {
    // Rounds to the nearest step, so 0.5 gives 127.5 and then 128; values outside 0 to 1 are
    // clamped first, as they would not fit a byte.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}
}  // namespace

RenderContext::RenderContext(Renderer& renderer, const Affine& contentToPixel, const Bounds& picture)
    : renderer_(renderer), map_(contentToPixel), picture_(picture) {}

void RenderContext::draw(const DisplayObject& object) {
    if (!object.visible() || !object.alive()) return;
    // Opacities multiply down the tree: 0.5 inside 0.5 draws at 0.25. At zero the object and all
    // it would draw are skipped.
    const double alpha = alpha_ * std::clamp(object.alpha(), 0.0, 1.0);
    if (alpha <= 0) return;

    const Affine savedMap = map_;
    const double savedAlpha = alpha_;
    const BlendMode savedBlend = blend_;
    // Masks are only ever appended during a draw, so the old length is enough to restore the list.
    const std::size_t savedMasks = masks_.size();

    map_ = object.localMap().then(map_);
    alpha_ = alpha;
    // Normal means no choice of its own: the object then takes the blend mode of what surrounds
    // it.
    if (object.blend() != BlendMode::normal) blend_ = object.blend();
    if (const auto& mask = object.mask(); mask && mask->texture && mask->texture->width > 0) {
        // The bitmap is centred on its own origin, one pixel to a unit of the object's frame.
        const Affine maskToPixel =
            Affine::compose(mask->x, mask->y, mask->rotation, mask->xScale, mask->yScale).then(map_);
        const double w = mask->texture->width, h = mask->texture->height;
        // Moves the centred origin to the middle of the texture: in a bitmap 100 wide, x = -50
        // gives 0, 0 gives 0.5 and 50 gives 1.
        const Affine toUv{1 / w, 0, 0, 1 / h, 0.5, 0.5};
        // The inverse leads from a pixel back into the mask's frame, so the stored map turns a
        // pixel's place straight into mask coordinates.
        masks_.push_back({mask->texture, maskToPixel.inverse().then(toUv)});
    }

    object.render(*this);

    map_ = savedMap;
    alpha_ = savedAlpha;
    blend_ = savedBlend;
    masks_.resize(savedMasks);
}

void RenderContext::quad(const TextureRef& texture, const Bounds& box, const Bounds& uv, const Color& tint) {
    if (!texture || box.empty()) return;
    // The corners go row by row, xMin before xMax, the order that corners assumes for its texture
    // coordinates.
    const Point at[4] = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMin, box.yMax}, {box.xMax, box.yMax}};
    corners(texture, at, uv, tint, blend_);
}

void RenderContext::particle(const TextureRef& texture, Point centre, double halfSize, double rotation,
                             const Color& tint, bool additive) {
    if (!texture || halfSize <= 0) return;
    // The unit square runs from -1 to 1, so scaling by halfSize gives the full side: 8 makes a
    // square 16 wide, turned about its centre.
    const Affine turn = Affine::compose(centre.x, centre.y, rotation, halfSize, halfSize);
    const Point at[4] = {turn.apply({-1, -1}), turn.apply({1, -1}), turn.apply({-1, 1}), turn.apply({1, 1})};
    corners(texture, at, {0, 0, 1, 1}, tint, additive ? BlendMode::add : blend_);
}

bool RenderContext::shows(const Bounds& box) const {
    const Point at[4] = {{box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMin, box.yMax}, {box.xMax, box.yMax}};
    return shows(at);
}

// Tests the upright box around the mapped corners. A turned shape may pass although it misses the
// picture, but one that is visible is never dropped. A box that merely touches the edge counts as
// outside.
bool RenderContext::shows(const Point (&at)[4]) const {
    Bounds drawn;
    for (const Point& p : at) drawn.add(map_.apply(p));
    return drawn.xMax > picture_.xMin && drawn.xMin < picture_.xMax && drawn.yMax > picture_.yMin &&
           drawn.yMin < picture_.yMax;
}

void RenderContext::corners(const TextureRef& texture, const Point (&at)[4], const Bounds& uv, const Color& tint,
                            BlendMode blend) {
    const double a = tint.a * alpha_;
    // Left out off the picture: a texture that is never seen is never uploaded.
    if (a <= 0 || !shows(at)) return;
    // Premultiplied: full red at alpha 0.5 is stored as 128 in both red and alpha.
    const Vertex proto{0, 0, 0, 0, toByte(tint.r * a), toByte(tint.g * a), toByte(tint.b * a), toByte(a)};
    const double us[4] = {uv.xMin, uv.xMax, uv.xMin, uv.xMax};
    const double vs[4] = {uv.yMin, uv.yMin, uv.yMax, uv.yMax};
    std::array<Vertex, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        v[i] = proto;
        const Point p = map_.apply(at[i]);
        v[i].x = static_cast<float>(p.x);
        v[i].y = static_cast<float>(p.y);
        v[i].u = static_cast<float>(us[i]);
        v[i].v = static_cast<float>(vs[i]);
    }
    // Two triangles that share the diagonal from v[1] to v[2].
    const std::array<Vertex, 6> triangles{v[0], v[1], v[2], v[1], v[3], v[2]};
    renderer_.submit(texture, blend, masks_, triangles.data(), triangles.size());
}

double RenderContext::pixelsPerUnit() const {
    // The root of the area scale, so uneven scales give their geometric mean: 2 by 8 yields 4. The
    // absolute value keeps mirrored maps from giving a negative root.
    return std::sqrt(std::abs(map_.a * map_.d - map_.b * map_.c));
}

bool RenderContext::axisAligned() const {
    constexpr double eps = 1e-9;
    // The second case is a quarter turn, where x and y swap. The tolerance absorbs rounding, as
    // the cosine of 90 degrees comes out near 6e-17 instead of 0.
    return (std::abs(map_.b) < eps && std::abs(map_.c) < eps) || (std::abs(map_.a) < eps && std::abs(map_.d) < eps);
}

void RenderContext::triangles(const std::vector<Point>& points, const Color& color,
                              const std::vector<float>* coverage) {
    if (points.size() < 3) return;
    const double a = color.a * alpha_;
    if (a <= 0) return;
    const Vertex proto{0, 0, 0.5f, 0.5f, toByte(color.r * a), toByte(color.g * a), toByte(color.b * a), toByte(a)};
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vertex v = proto;
        // Points beyond the end of a shorter coverage list keep the full colour.
        if (coverage != nullptr && i < coverage->size()) {
            // Coverage scales alpha and colour together, which keeps the vertex premultiplied.
            const double c = std::clamp(static_cast<double>((*coverage)[i]), 0.0, 1.0) * a;
            v.r = toByte(color.r * c), v.g = toByte(color.g * c), v.b = toByte(color.b * c), v.a = toByte(c);
        }
        const Point q = map_.apply(points[i]);
        v.x = static_cast<float>(q.x);
        v.y = static_cast<float>(q.y);
        vertices.push_back(v);
    }
    // Only whole triangles are sent: 8 points give 8 / 3 * 3 = 6 vertices, and the last two are
    // left out.
    renderer_.submit(nullptr, blend_, masks_, vertices.data(), vertices.size() / 3 * 3);
}

}  // namespace platform
