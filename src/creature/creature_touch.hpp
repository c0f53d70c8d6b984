#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace creature {

class Animations;

enum class TouchPhase { began, moved, ended, cancelled };

// One touch event as the creature's handlers see it: where the finger is, and where this touch began.
struct CreatureTouchEvent {
    TouchPhase phase = TouchPhase::began;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;
};

// What the touch reactions borrow: the running toy's hand-offs (empty when no toy runs or it has
// none), the DNA editor's mutation and puzzle state, the clock and the creature's x.
struct CreatureTouchHooks {
    // True: the toy took the touch start.
    std::function<bool(const CreatureTouchEvent&)> interCharTouch;
    // True: the toy took the drag that would have played `defaultAnim`.
    std::function<bool(std::string_view defaultAnim)> interCharDrag;
    std::function<void(std::string_view bpName)> randMutate;
    std::function<bool(std::string_view part)> getPuzzleComplete;
    std::function<double()> nowMs;
    std::function<std::optional<double>()> getCharX;
    // The user's setting: taps mutate only when it is exactly true.
    std::optional<bool> mutateOnTouch;
    double halfW = 768;
};

// The touch state of one part object: which global part it answers for, whether it took the start
// of the current touch and where that touch began.
struct PartTouchState {
    std::string bpName;
    bool isFocus = false;
    std::optional<std::pair<double, double>> touchPoint;
};

enum class DragGroup { body, headNeck };

// The creature's answers to the child's touches: a tap on a part mutates it, a drag across the body
// or the head plays the lean, jump or duck it is pushed into, at most one per touch; a touch wakes a
// snoring creature; a running toy that wants the touch comes first.
class CreatureTouch {
  public:
    CreatureTouch(Animations& seq, CreatureTouchHooks hooks);

    // The handler of a part object; true when the touch start was taken (a toy's, or waking up).
    bool onPartTouch(PartTouchState& part, const CreatureTouchEvent& e);
    // The handler of the body group and the head-and-neck group; never takes the touch.
    bool onBodyDrag(DragGroup group, const CreatureTouchEvent& e);

  private:
    Animations& seq_;
    CreatureTouchHooks h_;
    double touchTime_ = 0;  // the last accepted touch start on any part
    std::optional<std::pair<double, double>> last_;
    bool triggered_ = false;
};

}  // namespace creature
