#pragma once

#include <functional>

#include "platform/display/stage.hpp"
#include "platform/render/renderer.hpp"

namespace platform {

// Captures drawn by a renderer into framebuffer objects of its own context. `makeCurrent` is
// called before each capture (a window's context, or an offscreen one).
class GlPainter : public Painter {
  public:
    GlPainter(Renderer& renderer, std::function<void()> makeCurrent)
        : renderer_(renderer), makeCurrent_(std::move(makeCurrent)) {}

    TextureRef captureScreen(Stage& stage) override;
    TextureRef captureObject(Stage& stage, const DisplayObject& object) override;

  private:
    Renderer& renderer_;
    std::function<void()> makeCurrent_;
};

}  // namespace platform
