#include "platform/time/transitions.hpp"

#include <algorithm>

namespace platform {
namespace {
// Clock values are sums of a frame's length; a transition due "now" must not wait a frame more.
constexpr double clockSlackMs = 1e-6;
}  // namespace

struct TransitionHandle::State {
    Ref<DisplayObject> object;
    TransitionSpec plan;
    const std::function<double()>* clock = nullptr;  // the owning Transitions' clock; the state never outlives it
    double begin = 0;                                // engine ms when it was asked for; the delay counts from here
    double pausedAt = 0;
    std::vector<double> from;  // read when the delay ends
    bool started = false;
    bool paused = false;
    bool ended = false;

    [[nodiscard]] bool dead() const { return ended || !object; }
};

void TransitionHandle::cancel() const {
    if (auto s = state_.lock()) s->ended = true;
}

void TransitionHandle::pause() const {
    auto s = state_.lock();
    if (!s || s->dead() || s->paused) return;
    s->paused = true;
    s->pausedAt = (*s->clock)();
}

void TransitionHandle::resume() const {
    auto s = state_.lock();
    if (!s || s->dead() || !s->paused) return;
    s->paused = false;
    s->begin += (*s->clock)() - s->pausedAt;
}

bool TransitionHandle::running() const {
    auto s = state_.lock();
    return s && !s->dead();
}

Transitions::Transitions(std::function<double()> clock) : clock_(std::move(clock)) {}
Transitions::~Transitions() = default;

TransitionHandle Transitions::to(DisplayObject& object, TransitionSpec plan) {
    auto state = std::make_shared<TransitionHandle::State>();
    state->object = Ref<DisplayObject>(&object);
    state->clock = &clock_;
    state->begin = clock_();
    state->plan = std::move(plan);
    running_.push_back(state);
    return TransitionHandle(state);
}

namespace {

// One frame of one transition: start values and onStart when the delay ends, then the eased
// values, and the end values and onComplete once its time has run.
template <typename State>
void step(State& t, double nowMs) {
    const TransitionSpec& plan = t.plan;
    const double elapsed = nowMs - t.begin - std::max(0.0, plan.delay);
    if (elapsed + clockSlackMs < 0) return;
    DisplayObject* object = t.object.get();
    if (!t.started) {
        t.started = true;
        t.from.clear();
        for (const auto& target : plan.targets) t.from.push_back(object->get(target.prop));
        // onStart may cancel the transition or remove its object; either silences the rest.
        if (auto onStart = plan.onStart) onStart();
        object = t.object.get();
        if (t.ended || object == nullptr) return;
    }
    const bool done = elapsed + clockSlackMs >= plan.time;
    for (std::size_t i = 0; i < plan.targets.size(); ++i) {
        const auto& target = plan.targets[i];
        const double value = done ? target.to : ease(plan.ease, elapsed, t.from[i], target.to - t.from[i], plan.time);
        object->set(target.prop, value);
    }
    if (!done) return;
    t.ended = true;
    if (auto onComplete = plan.onComplete) onComplete();
}

}  // namespace

void Transitions::advance() {
    const double nowMs = clock_();
    // Transitions asked for by a callback begin on the next frame.
    const auto current = running_;
    for (const auto& transition : current) {
        if (transition->dead() || transition->paused) continue;
        step(*transition, nowMs);
    }
    std::erase_if(running_, [](const auto& t) { return t->dead(); });
}

void Transitions::cancelAll(const DisplayObject& object) {
    for (const auto& t : running_) {
        if (t->object.get() == &object) t->ended = true;
    }
}

void Transitions::cancelAll() {
    for (const auto& t : running_) t->ended = true;
    running_.clear();
}

std::size_t Transitions::count() const {
    return static_cast<std::size_t>(std::ranges::count_if(running_, [](const auto& t) { return !t->dead(); }));
}

}  // namespace platform
