#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/slot.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/object.hpp"
#include "platform/time/easing.hpp"

namespace platform {
class FrameEvents;
}

namespace common {

// The thirteen values a tween can drive.
enum class TweenProp {
    x,
    y,
    width,
    height,
    xScale,
    yScale,
    alpha,
    rotation,
    maskX,
    maskY,
    maskScaleX,
    maskScaleY,
    maskRotation
};

struct TweenValue {
    TweenProp prop;
    double value;  // the target, or with `delta` an offset
};

struct TweenOptions {
    std::vector<TweenValue> values;
    bool delta = false;
    platform::Ease transition = platform::Ease::linear;
    double time = 500;
    double delay = 0;
    std::function<void(platform::DisplayObject&)> onStart;
    std::function<void(platform::DisplayObject&)> onComplete;
    struct Frac {
        double fraction;
        std::function<void(platform::DisplayObject&)> listener;
    };
    std::optional<Frac> onFrac;
};

class TweenEngine;

// A handle to one tween; harmless once the tween has ended.
class Tween {
  public:
    Tween() = default;
    [[nodiscard]] bool running() const { return !state_.expired(); }
    // The pace of the tween's own clock; 1 at creation, 0 holds it.
    void setTimeScale(double scale) const;
    [[nodiscard]] double timeScale() const;
    friend bool operator==(const Tween& a, const Tween& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

  private:
    friend class TweenEngine;
    struct State;
    explicit Tween(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
};

// Per-frame tweens with their own pausable, scalable clocks, beside the platform's transitions.
// Start values are taken at the call. A tween whose object has been removed stops with a warning
// that is printed in every build.
class TweenEngine {
  public:
    TweenEngine(platform::FrameEvents& frames, std::function<double()> clock);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    Tween to(platform::DisplayObject& object, TweenOptions options);
    // Sets the given values at once and tweens back to the values the object had; the options
    // are rewritten to hold the way back, as the caller may read them afterwards.
    Tween from(platform::DisplayObject& object, TweenOptions& options);
    // Stops a tween without callbacks; anything that is not a running tween is ignored.
    void cancel(const Tween& tween);
    void pause(const Tween& tween);
    void resume(const Tween& tween);
    void cancelAll();
    void pauseAll();
    void resumeAll();
    [[nodiscard]] std::size_t count() const { return running_.size(); }

  private:
    void update(double now);
    void step(const std::shared_ptr<Tween::State>& tween, double now);
    void remove(const Tween::State* tween);

    platform::FrameEvents& frames_;
    std::function<double()> clock_;
    std::vector<std::shared_ptr<Tween::State>> running_;
    platform::Lifetime lifetime_;  // of the frame listener
};

double getTweenProp(const platform::DisplayObject& object, TweenProp prop);
void setTweenProp(platform::DisplayObject& object, TweenProp prop, double value);

}  // namespace common
