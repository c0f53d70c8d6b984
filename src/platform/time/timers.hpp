#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/lifetime.hpp"

namespace platform {

struct TimerEvent {
    int count = 1;  // ticks from 1
};

struct TimerSpec {
    double delay = 0;    // ms between ticks
    int iterations = 1;  // 0 or less: without end
    std::function<void(const TimerEvent&)> onTick;
};

// A checked handle to a timer; harmless once the timer has ended.
class TimerHandle {
  public:
    TimerHandle() = default;
    void cancel() const;
    void pause() const;
    void resume() const;
    [[nodiscard]] bool running() const;  // started, not ended (paused counts)
    explicit operator bool() const { return running(); }

  private:
    friend class Timers;
    struct State;
    explicit TimerHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
};

// Millisecond timers on the engine clock. A timer's delay counts from the clock of the frame it is
// started in, whatever starts it. Each fires at most once a frame; callbacks may start, cancel or
// pause any timer, their own included. Every timer has an owner and dies with it.
class Timers {
  public:
    explicit Timers(std::function<double()> clock);
    ~Timers();
    TimerHandle start(LifeToken owner, TimerSpec plan);
    // Called once a frame, after the clock has moved to the frame.
    void advance();
    void cancelAll();
    [[nodiscard]] std::size_t count() const;

  private:
    std::function<double()> clock_;
    std::vector<std::shared_ptr<TimerHandle::State>> timers_;
};

}  // namespace platform
