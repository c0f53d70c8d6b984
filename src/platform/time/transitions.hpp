#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/display/object.hpp"
#include "platform/time/easing.hpp"

namespace platform {

struct PropTarget {
    Prop prop;
    double to;
};

struct TransitionSpec {
    double time = 500;  // ms
    double delay = 0;   // ms
    Ease ease = Ease::linear;
    std::vector<PropTarget> targets;
    std::function<void()> onStart;     // when the delay ends, as start values are read
    std::function<void()> onComplete;  // after the full time, even when nothing changed
};

class TransitionHandle {
  public:
    TransitionHandle() = default;
    void cancel() const;  // silent: no callback runs
    void pause() const;
    void resume() const;
    [[nodiscard]] bool running() const;
    explicit operator bool() const { return running(); }
    friend bool operator==(const TransitionHandle& a, const TransitionHandle& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

  private:
    friend class Transitions;
    struct State;
    explicit TransitionHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
};

// Value transitions of display objects on the engine clock. A delay counts from the clock of the
// frame the transition is asked for in, whatever asks for it. Start values are read when the
// delay ends. A transition runs its full time and completes even when nothing changes; a 0 ms
// one completes on a later frame, never inside the call. A transition dies silently with its
// object. Callbacks may start, cancel or remove anything, their own object included.
class Transitions {
  public:
    explicit Transitions(std::function<double()> clock);
    ~Transitions();
    TransitionHandle to(DisplayObject& object, TransitionSpec plan);
    // Called once a frame, after the clock has moved to the frame.
    void advance();
    void cancelAll(const DisplayObject& object);
    void cancelAll();
    [[nodiscard]] std::size_t count() const;

  private:
    std::function<double()> clock_;
    std::vector<std::shared_ptr<TransitionHandle::State>> running_;
};

// Per-frame listeners, called once a frame with the engine clock in ms.
class FrameEvents {
  public:
    using Listener = std::function<void(double nowMs)>;
    // Returns an id for remove(); the listener dies with its owner.
    int add(LifeToken owner, Listener listener);
    void remove(int id);
    void dispatch(double nowMs);
    [[nodiscard]] std::size_t count() const;

  private:
    struct Entry {
        int id;
        Listener listener;
        LifeToken owner;
    };
    int nextId_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace platform
