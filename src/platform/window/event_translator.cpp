/*
 * Turns SDL events into calls on Input and keeps the state needed between them. Mouse and touch
 * positions are first brought to drawable pixels, then touch() decides whether the finger counts
 * and hands its position on in content coordinates. A finger is in down_ only from an accepted
 * press to its release or a loss of focus, so moves and releases of other fingers are dropped.
 * Window changes are kept as flags for the caller to read after translating.
 */
#include "platform/window/event_translator.hpp"

#include <algorithm>

#include "platform/display/stage.hpp"
#include "platform/input/input.hpp"
#include "platform/window/key_names.hpp"

namespace platform {

namespace {
constexpr int mouseFinger = 0;
}  // namespace

bool EventTranslator::takeResized() {
    const bool was = resized_;
    resized_ = false;
    return was;
}

Point EventTranslator::toPixels(double x, double y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // A window 800 points wide with a drawable of 1600 pixels takes x = 100 to 200; the floor of 1
    // avoids dividing by a zero size.
    return {x * pw / std::max(1, ww), y * ph / std::max(1, wh)};
}

Point EventTranslator::fingerToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // SDL gives finger positions as shares of the window, 0 to 1, so they become window points
    // first.
    return toPixels(x * static_cast<float>(ww), y * static_cast<float>(wh));
}

void EventTranslator::touch(Input& input, int finger, Phase phase, Point pixel, const Viewport& viewport) {
    const Bounds screen = viewport.screenPixels();
    if (phase == Phase::down) {
        if (pixel.x < screen.xMin || pixel.x >= screen.xMax || pixel.y < screen.yMin || pixel.y >= screen.yMax) return;
        down_.insert(finger);
        input.touchDown(finger, viewport.pixelToContent(pixel));
        return;
    }
    if (!down_.contains(finger)) return;
    // With a screen from x = 100 to 900, a finger dragged to 950 is reported at 900.
    const Point held = viewport.pixelToContent(
        {std::clamp(pixel.x, screen.xMin, screen.xMax), std::clamp(pixel.y, screen.yMin, screen.yMax)});
    if (phase == Phase::move) {
        input.touchMove(finger, held);
    } else {
        down_.erase(finger);
        input.touchUp(finger, held);
    }
}

int EventTranslator::fingerId(SDL_FingerID id) {
    auto [it, added] = fingers_.try_emplace(id, nextFinger_);
    // A number is used up once given: a finger that lifts and returns gets a new one, even if SDL
    // repeats its id.
    if (added) ++nextFinger_;
    return it->second;
}

void EventTranslator::translate(const SDL_Event& e, Input& input, const Viewport& viewport) {
    // Touch screens also send mouse events of their own; their fingers come separately.
    auto mouse = [](Uint32 which) { return which != SDL_TOUCH_MOUSEID; };
    switch (e.type) {
        case SDL_QUIT:
            input.app(AppEvent::exit);
            closing_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (mouse(e.button.which) && e.button.button == SDL_BUTTON_LEFT) {
                touch(input, mouseFinger, e.type == SDL_MOUSEBUTTONDOWN ? Phase::down : Phase::up,
                      toPixels(e.button.x, e.button.y), viewport);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouse(e.motion.which) && (e.motion.state & SDL_BUTTON_LMASK) != 0) {
                touch(input, mouseFinger, Phase::move, toPixels(e.motion.x, e.motion.y), viewport);
            }
            break;
        case SDL_FINGERDOWN:
            touch(input, fingerId(e.tfinger.fingerId), Phase::down, fingerToPixels(e.tfinger.x, e.tfinger.y), viewport);
            break;
        case SDL_FINGERMOTION:
            touch(input, fingerId(e.tfinger.fingerId), Phase::move, fingerToPixels(e.tfinger.x, e.tfinger.y), viewport);
            break;
        case SDL_FINGERUP:
            touch(input, fingerId(e.tfinger.fingerId), Phase::up, fingerToPixels(e.tfinger.x, e.tfinger.y), viewport);
            // After touch(), which needs the number the finger had while down.
            fingers_.erase(e.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat == 0) {
                input.key({keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up});
            }
            break;
        case SDL_TEXTINPUT:
            input.text(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            translateWindow(e.window, input);
            break;
        default:
            break;
    }
}

void EventTranslator::translateWindow(const SDL_WindowEvent& e, Input& input) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            resized_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Suspend and resume go out only on a change of minimised_, so a repeated event, or a
            // window shown without having been minimised, sends nothing.
            if (!minimised_) input.app(AppEvent::suspend);
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) input.app(AppEvent::resume);
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Later moves and releases of these fingers are then dropped, so Input hears no more
            // of a cancelled touch until a new press.
            down_.clear();
            input.cancelTouches();
            break;
        default:
            break;
    }
}

}  // namespace platform
