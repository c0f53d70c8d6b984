#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/transition_slots.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/text.hpp"
#include "platform/input/events.hpp"
#include "platform/time/timers.hpp"

namespace app {
class App;
}

namespace misc {

struct ParentLockParams {
    platform::Group* groupToInsert = nullptr;  // the top level of the display tree when null
    std::function<void(bool)> returnFunc;      // called once with the gate's result
};

// The grown-ups' gate: press and hold the named one of six numbers for 2.7 s. A complete hold on the right number
// reports true; a wrong number, the exit button, a touch well outside the board or `onExitTouched` report false.
// Each gate reports once. One gate at a time; it lives in the caller's group and goes with it.
class ParentLock {
  public:
    static constexpr int shownCount = 6;
    static constexpr int numberCount = 9;
    static constexpr double holdMs = 2700;
    static constexpr double outsideMargin = 80;
    struct Place {
        double x, y;
    };
    static constexpr Place places[shownCount] = {{-337, 75}, {-5, 75}, {327, 75}, {-337, 297}, {-5, 297}, {327, 297}};

    explicit ParentLock(app::App& app);
    ~ParentLock();
    ParentLock(const ParentLock&) = delete;
    ParentLock& operator=(const ParentLock&) = delete;

    // Opens a gate; false, changing nothing, while one is open.
    bool show(ParentLockParams params);
    // True while a gate stands, also while it fades out.
    [[nodiscard]] bool isOpen() const;
    // Closes the open gate as failed (the device back key, the exit button, the curtain).
    void onExitTouched();

    // What the open gate asks for, for tests: the number to hold, and the numbers in place order.
    [[nodiscard]] int targetNumber() const { return target_; }
    [[nodiscard]] std::vector<int> shownNumbers() const;
    [[nodiscard]] std::string instructionId() const { return "press " + std::to_string(target_); }
    [[nodiscard]] platform::Group* group() const { return group_.get(); }

  private:
    void build(platform::Group* parent);
    bool circleTouch(int place, const platform::TouchEvent& event);
    bool curtainTouch(const platform::TouchEvent& event);
    void shake(int leg);
    void close();
    void clearState();

    app::App& app_;
    platform::Ref<platform::Group> group_;
    platform::Ref<platform::Image> board_;
    platform::Ref<platform::Text> instruction_;
    std::vector<platform::Ref<platform::Image>> circles_;
    std::vector<platform::Ref<platform::Image>> numbers_;  // by id - 1
    std::vector<int> order_;                               // shuffled ids
    std::function<void(bool)> returnFunc_;
    bool result_ = false;
    bool pressing_ = false;
    bool exiting_ = false;
    bool closing_ = false;
    int lastPressed_ = -1;
    int focusFinger_ = -1;
    int correctPlace_ = -1;
    int target_ = 0;
    double myX_ = 0;
    platform::TimerHandle holdTimer_;
};

}  // namespace misc
