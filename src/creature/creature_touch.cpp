/*
 * Turns touch events into animation starts and mutation calls. Taps go through onPartTouch, which
 * keeps the start in the part's own record and shares only the time of the last accepted start
 * between parts. Drags go through onBodyDrag, whose last position and trigger flag are reset by
 * each touch start. On both paths a running toy is asked before the creature reacts.
 */
#include "creature/creature_touch.hpp"

#include <cmath>

#include "creature/clip_sequencer.hpp"

namespace creature {

namespace {

// With a start accepted at 1000 ms, one at 1020 is still passed over and one at 1021 counts, so a
// single finger-down reported to several parts focuses just the first.
constexpr double sameTouchMs = 20;
constexpr double tapLimit = 80;

struct DragThresholds {
    double distance, step, hardStep;
};
constexpr DragThresholds solved{40, 5, 33};
constexpr DragThresholds unsolved{10, 2, 18};

}  // namespace

CreatureTouch::CreatureTouch(Animations& seq, CreatureTouchHooks hooks) : seq_(seq), h_(std::move(hooks)) {
    touchTime_ = h_.nowMs ? h_.nowMs() : 0;
}

bool CreatureTouch::onPartTouch(PartTouchState& part, const CreatureTouchEvent& e) {
    if (e.phase == TouchPhase::began) {
        if (h_.interCharTouch && h_.interCharTouch(e)) return true;
        if (const CurAnim* cur = seq_.getCurAnim(); cur != nullptr && cur->id == "snore") {
            seq_.initAnim("wakeUp", {.stopsAll = true});
            return true;
        }
    }
    // An unset option also differs from true, so it stops here; waking and the toy's turn come
    // earlier and do not depend on the setting.
    if (h_.mutateOnTouch != true) return false;
    const double now = h_.nowMs ? h_.nowMs() : 0;
    if (e.phase == TouchPhase::began) {
        if (now - touchTime_ > sameTouchMs) {
            part.isFocus = true;
            part.touchPoint = {e.x, e.y};
            touchTime_ = now;
        }
    } else if ((e.phase == TouchPhase::ended || e.phase == TouchPhase::cancelled) && part.isFocus) {
        part.isFocus = false;
        if (part.touchPoint && std::abs(e.x - part.touchPoint->first) < tapLimit &&
            std::abs(e.y - part.touchPoint->second) < tapLimit) {
            part.touchPoint.reset();
            if (h_.randMutate) h_.randMutate(part.bpName);
        }
    }
    return false;
}

bool CreatureTouch::onBodyDrag(DragGroup group, const CreatureTouchEvent& e) {
    if (e.phase == TouchPhase::began) {
        last_ = {e.x, e.y};
        triggered_ = false;
        return false;
    }
    if (e.phase != TouchPhase::moved || triggered_) return false;
    const double dx = e.x - e.xStart, dy = e.y - e.yStart;
    const DragThresholds t = h_.getPuzzleComplete && h_.getPuzzleComplete("torso") ? solved : unsolved;
    const auto [lastX, lastY] = last_.value_or(std::pair{e.xStart, e.yStart});
    // Steps are measured from the previous event and dx, dy from the touch start. A drag far from
    // its start but creeping along by small steps triggers nothing.
    const double stepX = std::abs(lastX - e.x), stepY = std::abs(lastY - e.y);
    std::string clip;
    AnimOptions o;
    // Solved torso, start at 100, previous x 120, now 155: dx 55 passes 40 and the step 35 passes
    // 33, giving moveRightHard.
    if (stepX > t.step && (dx > t.distance || dx < -t.distance)) {
        const bool right = dx > 0;
        if (group == DragGroup::headNeck) {
            clip = right ? "moveHeadRight" : "moveHeadLeft";
        } else if (stepX > t.hardStep) {
            clip = right ? "moveRightHard" : "moveLeftHard";
            o.endFr = 30;
        } else {
            clip = right ? "moveRightSoft" : "moveLeftSoft";
        }
    }
    // A vertical choice wins the name and keeps the options.
    if (stepY > t.step) {
        if (dy > t.distance)
            clip = "pushDown";
        else if (dy < -t.distance)
            clip = "pullUp";
    }
    if (!clip.empty()) {
        // Set before the toy is asked, so a drag the toy takes also uses up this touch's one
        // reaction.
        triggered_ = true;
        if (!(h_.interCharDrag && h_.interCharDrag(clip))) {
            const double x = h_.getCharX ? h_.getCharX().value_or(h_.halfW) : h_.halfW;
            o.charOffsetX = static_cast<int>(std::lround(x - h_.halfW));
            seq_.initAnim(clip, std::move(o));
        }
    }
    last_ = {e.x, e.y};
    return false;
}

}  // namespace creature
