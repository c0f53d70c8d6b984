#include "platform/time/timers.hpp"

#include <algorithm>

namespace platform {
namespace {
// Clock values are sums of a frame's length, so a tick due "now" may be a hair later in floating
// point; this keeps a 1000 ms timer on frame 30 rather than 31.
constexpr double clockSlackMs = 1e-6;
}  // namespace

struct TimerHandle::State {
    TimerSpec plan;
    LifeToken owner;
    const std::function<double()>* clock = nullptr;  // the owning Timers' clock; the state never outlives it
    double due = 0;                                  // engine ms of the next tick
    double remaining = 0;                            // ms to the next tick while paused
    int count = 0;
    bool paused = false;
    bool ended = false;

    [[nodiscard]] bool dead() const { return ended || !owner.alive(); }
};

void TimerHandle::cancel() const {
    if (auto s = state_.lock()) s->ended = true;
}

void TimerHandle::pause() const {
    auto s = state_.lock();
    if (!s || s->dead() || s->paused) return;
    s->paused = true;
    s->remaining = std::max(0.0, s->due - (*s->clock)());
}

void TimerHandle::resume() const {
    auto s = state_.lock();
    if (!s || s->dead() || !s->paused) return;
    s->paused = false;
    s->due = (*s->clock)() + s->remaining;
}

bool TimerHandle::running() const {
    auto s = state_.lock();
    return s && !s->dead();
}

Timers::Timers(std::function<double()> clock) : clock_(std::move(clock)) {}
Timers::~Timers() = default;

TimerHandle Timers::start(LifeToken owner, TimerSpec plan) {
    auto state = std::make_shared<TimerHandle::State>();
    state->clock = &clock_;
    state->due = clock_() + std::max(0.0, plan.delay);
    state->plan = std::move(plan);
    state->owner = std::move(owner);
    timers_.push_back(state);
    return TimerHandle(state);
}

void Timers::advance() {
    const double nowMs = clock_();
    // Timers started by a callback wait for the next frame; ended ones are skipped as met.
    const auto due = timers_;
    for (const auto& timer : due) {
        if (timer->dead() || timer->paused || nowMs + clockSlackMs < timer->due) continue;
        timer->count += 1;
        const int iterations = timer->plan.iterations;
        if (iterations > 0 && timer->count >= iterations) timer->ended = true;
        // At most one tick a frame: a short delay does not make up for the frame's length.
        timer->due = std::max(timer->due + std::max(0.0, timer->plan.delay), nowMs);
        // The callback may cancel this timer or clear every timer, so it runs from a copy.
        auto onTick = timer->plan.onTick;
        if (onTick) onTick(TimerEvent{timer->count});
    }
    std::erase_if(timers_, [](const auto& timer) { return timer->dead(); });
}

void Timers::cancelAll() {
    for (const auto& timer : timers_) timer->ended = true;
    timers_.clear();
}

std::size_t Timers::count() const {
    return static_cast<std::size_t>(std::ranges::count_if(timers_, [](const auto& t) { return !t->dead(); }));
}

}  // namespace platform
