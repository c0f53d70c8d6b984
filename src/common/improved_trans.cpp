/*
 * Moves numeric properties of display objects from a start to an end value, one step per frame.
 * `to` and `from` turn the options into a shared state that `running_` owns; the returned handle
 * merely watches it, so leaving the list ends the tween. The frame listener calls `update`, which
 * hands the tweens still listed to `step`, where the tween's clock advances, callbacks run and
 * values are written. The constructor's clock must share the frame event's time base, because
 * `step` subtracts one from the other.
 */
#include "common/improved_trans.hpp"

#include <algorithm>
#include <iostream>

#include "platform/time/transitions.hpp"

namespace common {

// `timePassed` is the tween's own clock and includes the delay: with delay 100 and time 500 the
// values start to move after 100 and the tween completes at 600.
struct Tween::State {
    platform::Ref<platform::DisplayObject> object;
    struct Channel {
        TweenProp prop;
        double start;
        double end;
        double change;
    };
    std::vector<Channel> channels;
    platform::Ease curve = platform::Ease::linear;
    double time = 500;
    double delay = 0;
    std::function<void(platform::DisplayObject&)> onStart;
    std::function<void(platform::DisplayObject&)> onComplete;
    std::optional<TweenOptions::Frac> onFrac;
    double timeScale = 1;
    double prevTime = 0;
    double timePassed = 0;
    bool active = true;
};

void Tween::setTimeScale(double scale) const {
    if (auto state = state_.lock()) state->timeScale = scale;
}

double Tween::timeScale() const {
    auto state = state_.lock();
    return state ? state->timeScale : 0;
}

// Without a mask the mask properties read as neutral values, 0 for position and rotation and 1 for
// scale; `setTweenProp` ignores them then, so such a channel has no effect.
double getTweenProp(const platform::DisplayObject& object, TweenProp prop) {
    const auto& mask = object.mask();
    switch (prop) {
        case TweenProp::x:
            return object.x();
        case TweenProp::y:
            return object.y();
        case TweenProp::width:
            return object.width();
        case TweenProp::height:
            return object.height();
        case TweenProp::xScale:
            return object.xScale();
        case TweenProp::yScale:
            return object.yScale();
        case TweenProp::alpha:
            return object.alpha();
        case TweenProp::rotation:
            return object.rotation();
        case TweenProp::maskX:
            return mask ? mask->x : 0;
        case TweenProp::maskY:
            return mask ? mask->y : 0;
        case TweenProp::maskScaleX:
            return mask ? mask->xScale : 1;
        case TweenProp::maskScaleY:
            return mask ? mask->yScale : 1;
        case TweenProp::maskRotation:
            return mask ? mask->rotation : 0;
    }
    return 0;
}

void setTweenProp(platform::DisplayObject& object, TweenProp prop, double value) {
    platform::Mask* mask = object.maskOrNull();
    switch (prop) {
        case TweenProp::x:
            object.translate(value - object.x(), 0);
            break;
        case TweenProp::y:
            object.translate(0, value - object.y());
            break;
        case TweenProp::width:
            object.setSize(value, object.height());
            break;
        case TweenProp::height:
            object.setSize(object.width(), value);
            break;
        case TweenProp::xScale:
            object.setXScale(value);
            break;
        case TweenProp::yScale:
            object.setYScale(value);
            break;
        case TweenProp::alpha:
            object.setAlpha(value);
            break;
        case TweenProp::rotation:
            object.rotate(value - object.rotation());
            break;
        case TweenProp::maskX:
            if (mask) mask->x = value;
            break;
        case TweenProp::maskY:
            if (mask) mask->y = value;
            break;
        case TweenProp::maskScaleX:
            if (mask) mask->xScale = value;
            break;
        case TweenProp::maskScaleY:
            if (mask) mask->yScale = value;
            break;
        case TweenProp::maskRotation:
            if (mask) mask->rotation = value;
            break;
    }
}

TweenEngine::TweenEngine(platform::FrameEvents& frames, std::function<double()> clock)
    : frames_(frames), clock_(std::move(clock)) {
    frames_.add(lifetime_.token(), [this](double now) { update(now); });
}

// `lifetime_` is declared last and therefore destroyed first, so the frame listener's token goes
// before the list that the listener works on.
TweenEngine::~TweenEngine() = default;

Tween TweenEngine::to(platform::DisplayObject& object, TweenOptions options) {
    auto state = std::make_shared<Tween::State>();
    state->object = &object;
    for (const auto& [prop, value] : options.values) {
        const double start = getTweenProp(object, prop);
        // With `delta`, start 10 and value 5 give end 15; without it they give end 5 and change
        // -5.
        const double end = options.delta ? start + value : value;
        state->channels.push_back({prop, start, end, end - start});
    }
    state->curve = options.transition;
    state->time = options.time;
    state->delay = options.delay;
    state->onStart = std::move(options.onStart);
    state->onComplete = std::move(options.onComplete);
    state->onFrac = std::move(options.onFrac);
    state->prevTime = clock_();
    running_.push_back(state);
    return Tween(state);
}

// Each current value is read before it is overwritten, and `to` then takes the values just set as
// its starts. From x 10 with value 30 the object jumps to 30 and the option becomes 10; with
// `delta` and value 5 it jumps to 15 and the option becomes -5, which leads back to 10.
Tween TweenEngine::from(platform::DisplayObject& object, TweenOptions& options) {
    for (auto& [prop, value] : options.values) {
        const double current = getTweenProp(object, prop);
        if (options.delta) {
            setTweenProp(object, prop, current + value);
            value = -value;
        } else {
            setTweenProp(object, prop, value);
            value = current;
        }
    }
    return to(object, options);
}

void TweenEngine::remove(const Tween::State* tween) {
    // Newest first: a holder usually cancels what it started last.
    for (auto it = running_.rbegin(); it != running_.rend(); ++it) {
        if (it->get() == tween) {
            // `base()` of a reverse iterator points one past its element, so the iterator steps on
            // before it is converted.
            running_.erase(std::next(it).base());
            return;
        }
    }
}

void TweenEngine::cancel(const Tween& tween) {
    if (auto state = tween.state_.lock()) remove(state.get());
}

void TweenEngine::pause(const Tween& tween) {
    if (auto state = tween.state_.lock()) state->active = false;
}

void TweenEngine::resume(const Tween& tween) {
    if (auto state = tween.state_.lock()) state->active = true;
}

void TweenEngine::cancelAll() {
    running_.clear();
}

void TweenEngine::pauseAll() {
    for (auto& tween : running_) tween->active = false;
}

void TweenEngine::resumeAll() {
    for (auto& tween : running_) tween->active = true;
}

void TweenEngine::update(double now) {
    // A snapshot: callbacks may start or cancel tweens, the current one included.
    const auto snapshot = running_;
    for (const auto& tween : snapshot) {
        // Skips a tween that an earlier callback cancelled in this same frame. Tweens started by
        // callbacks are not in the snapshot and take their first step on a later frame.
        if (std::find(running_.begin(), running_.end(), tween) == running_.end()) continue;
        step(tween, now);
    }
}

// The caller's snapshot shares ownership of the state, so `remove` in here does not destroy it
// while it is still in use.
void TweenEngine::step(const std::shared_ptr<Tween::State>& tween, double now) {
    if (tween->active) {
        // The scale applies to the delay too: at scale 2 a delay of 100 is over after 50.
        tween->timePassed += (now - tween->prevTime) * tween->timeScale;
        platform::DisplayObject* object = tween->object.get();
        if (object == nullptr) {
            std::cerr << "Transition Warning: Object Missing. Cancelling transition.\n";
            remove(tween.get());
            return;
        }
        const double t = tween->timePassed - tween->delay;
        if (t > 0) {
            if (auto onStart = std::exchange(tween->onStart, nullptr)) onStart(*object);
            if (!tween->object) return;
            // Tested before the division further down, so a time of 0 completes here and is never
            // a divisor.
            if (t >= tween->time) {
                for (const auto& c : tween->channels) setTweenProp(*object, c.prop, c.end);
                // Catches a fraction that no earlier frame reached, such as 1, or one skipped by a
                // long frame. A fraction above 1 never fires, since t / time stays below 1 until
                // completion.
                if (tween->onFrac && tween->onFrac->fraction <= 1) {
                    auto listener = std::move(tween->onFrac->listener);
                    tween->onFrac.reset();
                    if (listener) listener(*object);
                }
                auto onComplete = std::move(tween->onComplete);
                remove(tween.get());
                if (onComplete && tween->object) onComplete(*object);
                return;
            }
            // With time 500 and fraction 0.5 this fires on the first frame where t is at least
            // 250, before that frame's values are written.
            if (tween->onFrac && t / tween->time >= tween->onFrac->fraction) {
                auto listener = std::move(tween->onFrac->listener);
                tween->onFrac.reset();
                if (listener) listener(*object);
                if (!tween->object) return;
            }
            for (const auto& c : tween->channels)
                setTweenProp(*object, c.prop, platform::ease(tween->curve, t, c.start, c.change, tween->time));
        }
    }
    // Moved on even while paused; otherwise the first step after resuming would add the whole
    // pause at once.
    tween->prevTime = now;
}

}  // namespace common
