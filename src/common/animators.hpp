#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/transition_slots.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/object.hpp"
#include "platform/time/easing.hpp"

namespace platform {
class Random;
class Transitions;
}  // namespace platform

namespace common {

class Log;
struct ScreenMetrics;

enum class LoopStep { goOn, exitLoop };

// Which way a loop turns, moves or steps: toward larger values or smaller.
enum class Direction { incr, decr };

// The one record every animator takes. The loops write into it while they run (`del`, `start`
// and `startValue` are cleared after the first leg; the counters grow), so a loop is handed a
// shared record that its caller may keep and read.
struct AnimatorParams {
    platform::Ref<platform::DisplayObject> obj;
    std::optional<double> v1, v2;
    std::optional<double> x, y;
    std::optional<double> sc, xSc, ySc;
    std::optional<std::vector<double>> color;
    std::optional<double> dur;
    std::optional<double> spd;  // distance units per 100 ms
    std::optional<double> del;
    std::optional<platform::Ease> ease;
    std::function<void()> start;
    std::function<void()> func;
    std::optional<Slot> transIndex;
    std::optional<int> parentLvl;
    // Loops.
    std::optional<int> times;
    std::function<LoopStep()> loopFunc;
    std::optional<int> startValue;  // 1 or 2
    std::optional<double> restoreToX, restoreToY, restoreToRot, restoreToScaleX, restoreToScaleY;
    std::optional<double> decr;
    std::optional<char> scaleAxis;  // 'x' or 'y'
    bool dontCancelTransAtEnd = false;
    std::optional<double> center;
    std::optional<Direction> dir;
    std::optional<double> spd1, spd2, x1, x2, y1, y2;
    bool randFlip = false;
    // Written by the loops.
    std::optional<int> currentRun;
    int count = 0;
    std::optional<double> initv1, initv2;
    bool started = false;
};

using LoopParams = std::shared_ptr<AnimatorParams>;

struct ValueStep {
    double value;
    Direction direction;
};

// Milliseconds to cover the straight distance at `spd` units per 100 ms (fraction of the
// distance dropped); 0 with a report when a value is missing.
double setDuration(std::optional<double> x1, std::optional<double> y1, std::optional<double> x2,
                   std::optional<double> y2, std::optional<double> spd, const Log& log);

// One step of a value bouncing between two bounds.
ValueStep animateValue(double value, double low, double high, double step, Direction direction);

// Fade, colour fade, scale, move and turn, and the loops built from them. Each starts a
// platform transition, keeps it in the chosen slot of its owner and empties the slot when it ends.
class Animators {
  public:
    Animators(platform::Transitions& transitions, const SlotKeeper& slots, const Log& log, platform::Random& random,
              const ScreenMetrics& screen);

    void gradualAlpha(AnimatorParams p) const;
    void gradualColor(AnimatorParams p) const;
    void scaleObj(AnimatorParams p) const;
    void moveXY(AnimatorParams p) const;
    void rotateObj(AnimatorParams p) const;

    void alphaLoop(const LoopParams& p) const;
    void moveXLoop(const LoopParams& p) const { axisLoop(p, 'x'); }
    void moveYLoop(const LoopParams& p) const { axisLoop(p, 'y'); }
    void rotateLoop(const LoopParams& p) const;
    void scaleLoop(const LoopParams& p) const;
    void swingLoop(const LoopParams& p) const;
    void rotateInfinitely(const LoopParams& p) const;
    void moveXAndReappearLoop(const LoopParams& p) const;

  private:
    struct Leg {
        const char* name;
        std::vector<platform::PropTarget> targets;
        double dur;
        double del;
        platform::Ease ease;
        std::function<void()> onStart;
        std::function<void()> onDone;  // on a live object
        bool withName = true;
    };
    // Starts one transition and stores it by the storing rule.
    void run(const AnimatorParams& p, Leg leg) const;
    // Empties the record's slot (when it names one) and calls `func`.
    void finish(const AnimatorParams& p) const;
    bool startable(const char* name, const AnimatorParams& p, bool report) const;
    void axisLoop(const LoopParams& p, char axis) const;
    void loopEnded(const LoopParams& p, const char* name, std::optional<platform::PropTarget> restore,
                   double restoreDur) const;
    void swingQuarter(const LoopParams& p, int quarter) const;

    platform::Transitions& transitions_;
    const SlotKeeper& slots_;
    const Log& log_;
    platform::Random& random_;
    const ScreenMetrics& screen_;
};

}  // namespace common
