#pragma once

#include <SDL.h>

#include <map>
#include <set>

#include "platform/core/geometry.hpp"

namespace platform {

class Input;
struct Viewport;

// SDL's events as the engine's input. The left mouse button is finger 0 and touch fingers get ids
// from 1; Backspace is "deleteBack"; closing the window is "exit", minimising and restoring are
// "suspend" and "resume"; losing the focus cancels every finger. A touch on the bars beside the
// screen reaches nothing; a finger put down on the screen and dragged off it stays at its edge.
class EventTranslator {
  public:
    explicit EventTranslator(SDL_Window* window) : window_(window) {}

    void translate(const SDL_Event& event, Input& input, const Viewport& viewport);

    [[nodiscard]] bool minimised() const { return minimised_; }
    [[nodiscard]] bool closing() const { return closing_; }
    // Whether the window changed size since the last call.
    bool takeResized();

  private:
    void translateWindow(const SDL_WindowEvent& event, Input& input);
    enum class Phase { down, move, up };
    void touch(Input& input, int finger, Phase phase, Point pixel, const Viewport& viewport);
    // Window points to the drawable's pixels (high-DPI screens).
    [[nodiscard]] Point toPixels(double x, double y) const;
    [[nodiscard]] Point fingerToPixels(float x, float y) const;
    int fingerId(SDL_FingerID id);

    SDL_Window* window_;
    std::map<SDL_FingerID, int> fingers_;
    std::set<int> down_;  // the fingers put down on the screen
    int nextFinger_ = 1;
    bool minimised_ = false;
    bool closing_ = false;
    bool resized_ = false;
};

}  // namespace platform
