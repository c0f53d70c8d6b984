#pragma once

#include "platform/display/object.hpp"
#include "platform/display/stage.hpp"

namespace platform {

class Physics;

// The outlines of every body's shapes, drawn over everything: the physics world's debug drawing.
// It takes no touches and has no bounds of its own.
class BodyOutlines final : public DisplayObject, public Stage::Overlay {
  public:
    BodyOutlines(Stage& stage, const Physics& physics) : DisplayObject(Kind::line, stage), physics_(physics) {}

    [[nodiscard]] Bounds localBounds() const override { return {}; }
    void render(RenderContext& /*context*/) const override {}
    void renderOverlay(RenderContext& context, double alpha) const override;

  private:
    const Physics& physics_;
};

}  // namespace platform
