/*
 * Strokes each outline the physics world reports, as an overlay.
 */
#include "platform/physics/body_outlines.hpp"

#include "platform/display/shape.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/render_context.hpp"

namespace platform {

void BodyOutlines::renderOverlay(RenderContext& context, double alpha) const {
    constexpr double widthInPixels = 2;
    // Keeps lines equally thick on screen: at 4 pixels a unit the width is 0.5 units.
    const double width = widthInPixels / context.pixelsPerUnit();
    const Color colour{1, 0.35, 0.1, 0.85 * alpha};
    for (const auto& outline : physics_.outlines()) context.triangles(strokeTriangles(outline, width, true), colour);
}

}  // namespace platform
