/*
 * Turns an AnimatorParams record into platform transitions, either one at a time or as loops. The
 * public methods work out targets and duration and pass a Leg to run(), which starts the
 * transition and stores its handle through the slot keeper. A loop has no timer of its own: when a
 * leg completes, its callback decides whether to call the loop method again with the same shared
 * record. That record therefore carries the state between legs, and the callbacks' copies of the
 * pointer keep it alive. Most endings go through finish(), which empties the slot and then calls
 * func.
 */
#include "common/animators.hpp"

#include <algorithm>
#include <cmath>

#include "common/geometry.hpp"
#include "common/log.hpp"
#include "common/screen_metrics.hpp"
#include "platform/system/random.hpp"
#include "platform/time/transitions.hpp"

namespace common {

using platform::Ease;
using platform::Prop;
using platform::PropTarget;

double setDuration(std::optional<double> x1, std::optional<double> y1, std::optional<double> x2,
                   std::optional<double> y2, std::optional<double> spd, const Log& log) {
    // A speed of 0 (or less) is treated as missing: it must never divide.
    if (!x1 || !y1 || !x2 || !y2 || !spd || *spd <= 0) {
        log.out("In setDuration some values are missing. Duration will be 0.");
        return 0;
    }
    // Flooring means a distance below 1 takes no time, so callers with small values such as alpha
    // or scale multiply them first. From (0, 0) to (30, 40) at speed 10 the distance is 50, which
    // gives 500 ms.
    const double distance = std::floor(std::hypot(*x2 - *x1, *y2 - *y1));
    return distance * 100 / *spd;
}

ValueStep animateValue(double value, double low, double high, double step, Direction direction) {
    // The value turns one step short of each bound, and the turning call changes only the
    // direction. With bounds 0 and 10 and step 2, going up from 6 gives 8, then 8 again with decr,
    // then 6, 4, 2, then 2 again with incr.
    if (value > low + step) {
        if (direction == Direction::decr) return {value - step, direction};
        if (value < high - step) return {value + step, direction};
        return {value, Direction::decr};
    }
    if (direction == Direction::decr) return {value, Direction::incr};
    return {value + step, direction};
}

Animators::Animators(platform::Transitions& transitions, const SlotKeeper& slots, const Log& log,
                     platform::Random& random, const ScreenMetrics& screen)
    : transitions_(transitions), slots_(slots), log_(log), random_(random), screen_(screen) {}

// The loops come through here again before each new leg, so a loop whose object has gone stops at
// this check.
bool Animators::startable(const char* name, const AnimatorParams& p, bool report) const {
    if (p.obj) return true;
    if (report) log_.out(std::string(name) + ": object is nil");
    return false;
}

void Animators::run(const AnimatorParams& p, Leg leg) const {
    platform::DisplayObject* object = p.obj.get();
    if (object == nullptr) return;
    const platform::Ref<platform::DisplayObject> ref = p.obj;
    // Both callbacks check the reference again when they fire, because the object may have gone
    // since the leg started. In that case neither start nor onDone runs, and a loop simply goes no
    // further.
    platform::TransitionSpec plan{
        .time = std::max(0.0, leg.dur),
        .delay = leg.del,
        .ease = leg.ease,
        .targets = std::move(leg.targets),
        .onStart =
            [ref, start = std::move(leg.onStart)] {
                if (ref && start) start();
            },
        .onComplete =
            [ref, done = std::move(leg.onDone)] {
                if (ref && done) done();
            },
    };
    const platform::TransitionHandle handle = transitions_.to(*object, std::move(plan));
    // The handle exists only once the transition has been started, so storing comes second. The
    // slot and parent level come from the record, not from the leg.
    slots_.store(leg.name, *object, p.transIndex, p.parentLvl, handle, leg.withName);
}

void Animators::finish(const AnimatorParams& p) const {
    // The slot is emptied before func runs, so that func can start a new transition in the same
    // slot without having it cancelled here.
    if (p.transIndex) {
        if (auto* owner = slots_.objToStoreTrans(p.obj.get(), p.parentLvl)) slots_.cancelTrans(owner, *p.transIndex);
    }
    if (p.func) p.func();
}

// ---- single transitions ----

void Animators::gradualAlpha(AnimatorParams p) const {
    if (!startable("gradualAlpha", p, false)) return;
    const double current = p.obj->alpha();
    // Without v1 the target is the current alpha, so nothing visibly changes but func still runs
    // at the end.
    const double target = std::clamp(p.v1.value_or(current), 0.0, 1.0);
    // Alpha is multiplied by 10 to survive the flooring in setDuration(): 1 to 0.5 counts as 5
    // units, which is 500 ms at speed 1. A change smaller than 0.1 still floors to 0 ms.
    const double dur = p.dur ? *p.dur : setDuration(current * 10, 0, target * 10, 0, p.spd, log_);
    const Ease ease = p.ease.value_or(Ease::linear);
    auto start = p.start;
    run(p, {"gradualAlpha",
            {{Prop::alpha, target}},
            dur,
            p.del.value_or(0),
            ease,
            start,
            [this, p] { finish(p); },
            false});
}

void Animators::gradualColor(AnimatorParams p) const {
    if (!startable("gradualColor", p, false)) return;
    // White is the fallback when the colour is missing, has fewer than three parts, or has one of
    // its first three outside 0 to 1. Parts after the third are ignored.
    std::array<double, 3> rgb{1, 1, 1};
    if (p.color && p.color->size() >= 3 &&
        std::all_of(p.color->begin(), p.color->begin() + 3, [](double c) { return c >= 0 && c <= 1; })) {
        rgb = {(*p.color)[0], (*p.color)[1], (*p.color)[2]};
    }
    const double dur = p.dur.value_or(250);
    run(p, {"gradualColor",
            {{Prop::fillR, rgb[0]}, {Prop::fillG, rgb[1]}, {Prop::fillB, rgb[2]}},
            dur,
            p.del.value_or(0),
            p.ease.value_or(Ease::linear),
            p.start,
            [this, p] { finish(p); },
            false});
}

void Animators::scaleObj(AnimatorParams p) const {
    if (!startable("scaleObj", p, false)) return;
    // With no scale given there is no transition, so neither start nor func is called.
    if (!p.sc && !p.xSc && !p.ySc) return;
    const platform::DisplayObject& object = *p.obj;
    // sc sets both axes and overrides xSc and ySc. An axis without a value gets no target and
    // keeps its scale.
    const std::optional<double> tx = p.sc ? p.sc : p.xSc;
    const std::optional<double> ty = p.sc ? p.sc : p.ySc;
    std::vector<PropTarget> targets;
    if (tx) targets.push_back({Prop::xScale, *tx});
    if (ty) targets.push_back({Prop::yScale, *ty});
    double dur = 300;
    if (p.dur) {
        dur = *p.dur;
    } else if (p.spd) {
        // When only one axis changes, the other is passed as 0 on both sides and adds no distance.
        // Scaling x from 1 to 2 at speed 5 is 10 units, so 200 ms.
        const double x0 = object.xScale() * 10, y0 = object.yScale() * 10;
        if (tx && ty)
            dur = setDuration(x0, y0, *tx * 10, *ty * 10, p.spd, log_);
        else if (tx)
            dur = setDuration(x0, 0, *tx * 10, 0, p.spd, log_);
        else
            dur = setDuration(0, y0, 0, *ty * 10, p.spd, log_);
    }
    run(p, {"scaleObj", std::move(targets), dur, p.del.value_or(0), p.ease.value_or(Ease::linear), p.start,
            [this, p] { finish(p); }});
}

void Animators::moveXY(AnimatorParams p) const {
    if (!startable("moveXY", p, true)) return;
    const platform::DisplayObject& object = *p.obj;
    std::vector<PropTarget> targets;
    if (p.x) targets.push_back({Prop::x, *p.x});
    if (p.y) targets.push_back({Prop::y, *p.y});
    double dur = 500;
    if (p.dur) {
        dur = *p.dur;
    } else if (p.spd) {
        const double x0 = object.x(), y0 = object.y();
        // A missing coordinate is replaced by the current one, so the speed applies to the
        // distance really travelled.
        dur = setDuration(x0, y0, p.x.value_or(x0), p.y.value_or(y0), p.spd, log_);
    }
    run(p, {"moveXY", std::move(targets), dur, p.del.value_or(0), p.ease.value_or(Ease::linear), p.start,
            [this, p] { finish(p); }});
}

void Animators::rotateObj(AnimatorParams p) const {
    if (!startable("rotateObj", p, true)) return;
    const double current = p.obj->rotation();
    std::vector<PropTarget> targets;
    if (p.v1) targets.push_back({Prop::rotation, *p.v1});
    // There is no default time here: with neither dur nor spd, setDuration() logs and the turn
    // takes 0 ms.
    const double dur = p.dur ? *p.dur : setDuration(current, 0, p.v1.value_or(current), 0, p.spd, log_);
    run(p, {"rotateObj", std::move(targets), dur, p.del.value_or(0), p.ease.value_or(Ease::linear), p.start,
            [this, p] { finish(p); }});
}

// ---- loops ----

namespace {

// The end a leg goes to: the one asked for first, then the farther one (a tie goes to v2).
double pickEnd(AnimatorParams& p, double current) {
    const double v1 = p.v1.value_or(0), v2 = p.v2.value_or(0);
    // The request is cleared as it is read, so it steers one leg and the distance rule takes over
    // afterwards.
    const std::optional<int> asked = std::exchange(p.startValue, std::nullopt);
    if (asked == 1) return v1;
    if (asked == 2) return v2;
    // This is what makes a loop go back and forth. With v1 = 0 and v2 = 100, an object at 0 goes
    // to 100, and at 100 the farther end is 0 again.
    return std::abs(v1 - current) > std::abs(v2 - current) ? v1 : v2;
}

// First-leg bookkeeping shared by the loops: the delay and start callback belong to the first
// leg only, and the run counter starts at 0 when runs are counted.
struct FirstLeg {
    double del;
    std::function<void()> start;
};

FirstLeg takeFirstLeg(AnimatorParams& p, bool keepStart) {
    // With keepStart the callback stays in the record and is used again for later legs; otherwise
    // it is taken out here.
    FirstLeg first{p.del.value_or(0), keepStart ? p.start : std::exchange(p.start, nullptr)};
    p.del = 0;
    // A currentRun set beforehand is kept, so counting goes on from that number.
    if (p.times && !p.currentRun) p.currentRun = 0;
    return first;
}

// After a leg: counts it, asks `loopFunc`, and tells whether another leg follows.
enum class AfterLeg { next, end, exit };

AfterLeg afterLeg(AnimatorParams& p) {
    // Counting comes before loopFunc, so the callback sees the number of the leg that has just
    // ended.
    if (p.times) p.currentRun = p.currentRun.value_or(0) + 1;
    if (p.loopFunc && p.loopFunc() == LoopStep::exitLoop) return AfterLeg::exit;
    // Without times the loop goes on until loopFunc ends it or its transition is stopped. With
    // times = 2 the count is 1 after the first leg, so another follows, and 2 after the second,
    // which ends it.
    if (!p.times || *p.times > p.currentRun.value_or(0)) return AfterLeg::next;
    return AfterLeg::end;
}

}  // namespace

void Animators::loopEnded(const LoopParams& p, const char* name, std::optional<PropTarget> restore,
                          double restoreDur) const {
    if (!restore) {
        finish(*p);
        return;
    }
    // The way back is a transition like any other leg, so finish(), and with it func, waits until
    // the object has arrived.
    run(*p, {name, {*restore}, restoreDur, 0, Ease::linear, nullptr, [this, p] { finish(*p); }});
}

void Animators::axisLoop(const LoopParams& p, char axis) const {
    const char* name = axis == 'x' ? "moveXLoop" : "moveYLoop";
    if (!startable(name, *p, true)) return;
    const Prop prop = axis == 'x' ? Prop::x : Prop::y;
    const FirstLeg first = takeFirstLeg(*p, false);
    const double current = p->obj->get(prop);
    const double target = pickEnd(*p, current);
    // An explicit dur wins over spd, and 300 ms applies when both are missing. The speed form
    // measures from the current position, so a first leg from between the ends is shorter than the
    // later ones.
    const double dur = p->dur ? *p->dur : p->spd ? setDuration(current, 0, target, 0, p->spd, log_) : 300;
    if (!p->ease) p->ease = Ease::linear;
    run(*p, {name, {{prop, target}}, dur, first.del, *p->ease, first.start, [this, p, axis, name, prop] {
                 if (afterLeg(*p) == AfterLeg::next) {
                     axisLoop(p, axis);
                     return;
                 }
                 // Both the end by count and exitLoop come here, so a restore position is honoured
                 // either way.
                 const std::optional<double> restoreTo = axis == 'x' ? p->restoreToX : p->restoreToY;
                 if (!restoreTo) {
                     finish(*p);
                     return;
                 }
                 const double now = p->obj->get(prop);
                 // The glide back uses the loop's speed, or 10 when only dur was given; 50 units
                 // then take 500 ms.
                 const double glide = setDuration(now, 0, *restoreTo, 0, p->spd.value_or(10), log_);
                 loopEnded(p, name, PropTarget{prop, *restoreTo}, glide);
             }});
}

void Animators::alphaLoop(const LoopParams& p) const {
    if (!startable("alphaLoop", *p, true)) return;
    // The clamped ends are written back into the record. A missing end counts as 0, fully
    // transparent.
    p->v1 = std::clamp(p->v1.value_or(0), 0.0, 1.0);
    p->v2 = std::clamp(p->v2.value_or(0), 0.0, 1.0);
    const FirstLeg first = takeFirstLeg(*p, false);
    const double current = p->obj->alpha();
    const double target = pickEnd(*p, current);
    const double dur = p->dur ? *p->dur : p->spd ? setDuration(current * 10, 0, target * 10, 0, p->spd, log_) : 300;
    run(*p, {"alphaLoop", {{Prop::alpha, target}}, dur, first.del, Ease::linear, first.start, [this, p] {
                 if (afterLeg(*p) == AfterLeg::next)
                     alphaLoop(p);
                 else
                     finish(*p);
             }});
}

void Animators::rotateLoop(const LoopParams& p) const {
    if (!startable("rotateLoop", *p, true)) return;
    const FirstLeg first = takeFirstLeg(*p, false);
    const double current = p->obj->rotation();
    const double target = pickEnd(*p, current);
    const double dur = p->dur ? *p->dur : p->spd ? setDuration(current, 0, target, 0, p->spd, log_) : 300;
    if (!p->ease) p->ease = Ease::linear;
    run(*p, {"rotateLoop", {{Prop::rotation, target}}, dur, first.del, *p->ease, first.start, [this, p] {
                 // Unlike the axis loops, the restore angle is set at once without a transition.
                 // The object is checked again because loopFunc may have run since the leg ended.
                 auto restore = [this, p] {
                     if (p->restoreToRot && p->obj) p->obj->setRotation(*p->restoreToRot);
                     finish(*p);
                 };
                 // count tells which leg of a back-and-forth pair has ended: 1 for the first, 2
                 // for the second, then it is reset. The ends saved on the first leg show which
                 // one was lower before they are narrowed.
                 if (++p->count == 1) {
                     p->initv1 = p->v1;
                     p->initv2 = p->v2;
                 }
                 const bool narrowing = p->decr && *p->decr > 0;
                 // A positive decr makes the swing shrink until its ends cross. Legs are not
                 // counted then, so times has no say in when it stops.
                 if (!narrowing && p->times) p->currentRun = p->currentRun.value_or(0) + 1;
                 // Leaving through loopFunc skips the restore angle; the object stays where the
                 // leg left it.
                 if (p->loopFunc && p->loopFunc() == LoopStep::exitLoop) {
                     finish(*p);
                     return;
                 }
                 if (!narrowing) {
                     if (p->count > 1) p->count = 0;
                     if (p->times && *p->times <= p->currentRun.value_or(0))
                         restore();
                     else
                         rotateLoop(p);
                     return;
                 }
                 if (p->count > 1) {
                     // The ends move toward each other by decr after each pair. With v1 = -10, v2
                     // = 10 and decr = 3 they become -7 and 7, -4 and 4, -1 and 1; the next step
                     // gives 2 and -2, which have crossed, so the loop ends.
                     const bool rising = p->initv1.value_or(0) < p->initv2.value_or(0);
                     const double d = *p->decr;
                     p->v1 = p->v1.value_or(0) + (rising ? d : -d);
                     p->v2 = p->v2.value_or(0) + (rising ? -d : d);
                     const bool crossed = rising ? *p->v1 > *p->v2 : *p->v2 > *p->v1;
                     if (crossed) {
                         restore();
                         return;
                     }
                     p->count = 0;
                 }
                 rotateLoop(p);
             }});
}

void Animators::scaleLoop(const LoopParams& p) const {
    if (!startable("scaleLoop", *p, true)) return;
    // Here start is kept, so it is called for each leg and not just the first.
    const FirstLeg first = takeFirstLeg(*p, true);
    const bool onlyY = p->scaleAxis == 'y';
    const bool onlyX = p->scaleAxis == 'x';
    // One axis stands for both when picking the end and the duration: x, unless only y is scaled.
    const double current = onlyY ? p->obj->yScale() : p->obj->xScale();
    const double target = pickEnd(*p, current);
    // Scale is multiplied by 100 here, not by 10 as in scaleObj(), so the same spd gives a longer
    // time: 1 to 1.5 at speed 10 is 50 units, or 500 ms.
    const double dur = p->dur ? *p->dur : p->spd ? setDuration(current * 100, 0, target * 100, 0, p->spd, log_) : 300;
    std::vector<PropTarget> targets;
    if (!onlyY) targets.push_back({Prop::xScale, target});
    if (!onlyX) targets.push_back({Prop::yScale, target});
    if (!p->ease) p->ease = Ease::linear;
    run(*p, {"scaleLoop", std::move(targets), dur, first.del, *p->ease, first.start, [this, p] {
                 if (afterLeg(*p) == AfterLeg::next) {
                     scaleLoop(p);
                     return;
                 }
                 // Restoring comes before the dontCancelTransAtEnd choice, so that flag matters
                 // only when no restore scale is given. An axis without a restore value is sent to
                 // its current scale.
                 if (p->restoreToScaleX || p->restoreToScaleY) {
                     const auto& o = *p->obj;
                     run(*p, {"scaleLoop",
                              {{Prop::xScale, p->restoreToScaleX.value_or(o.xScale())},
                               {Prop::yScale, p->restoreToScaleY.value_or(o.yScale())}},
                              150,
                              0,
                              Ease::linear,
                              nullptr,
                              [this, p] { finish(*p); }});
                 } else if (p->dontCancelTransAtEnd) {
                     if (p->func) p->func();
                 } else {
                     finish(*p);
                 }
             }});
}

void Animators::swingLoop(const LoopParams& p) const {
    if (!startable("swingLoop", *p, true)) return;
    // Both defaults are stored in the record, so later swings reuse them. With only v1 = 20 given,
    // v2 becomes -20 and the center 0.
    if (!p->v2) p->v2 = -p->v1.value_or(0);
    if (!p->center) p->center = (p->v1.value_or(0) + *p->v2) / 2;
    // A swing is counted as it begins, not as it ends: with times = 2 the count is already 2
    // during the second swing, and the check after its fourth quarter stops there.
    if (p->times) p->currentRun = p->currentRun.value_or(0) + 1;
    // loopFunc is called here and again after the second quarter; its answer is not read in either
    // place.
    if (p->loopFunc) p->loopFunc();
    swingQuarter(p, 1);
}

void Animators::swingQuarter(const LoopParams& p, int quarter) const {
    if (!p->obj) return;
    // outQuad slows the object toward an end and inQuad speeds it up toward the center, which
    // gives a pendulum's motion. The order must match the targets below.
    static constexpr Ease curves[] = {Ease::outQuad, Ease::inQuad, Ease::outQuad, Ease::inQuad};
    const double targets[] = {p->v1.value_or(0), *p->center, *p->v2, *p->center};
    // The delay is taken out of the record by the first quarter, so later swings start without a
    // pause.
    const double del = quarter == 1 ? std::exchange(p->del, 0).value_or(0) : 0;
    run(*p, {"rotateObj",
             {{Prop::rotation, targets[quarter - 1]}},
             p->dur.value_or(400),
             del,
             curves[quarter - 1],
             nullptr,
             [this, p, quarter] {
                 // finish() would also call func, which must wait for the last swing, so only the
                 // slot is emptied between quarters.
                 if (p->transIndex) {
                     if (auto* owner = slots_.objToStoreTrans(p->obj.get(), p->parentLvl))
                         slots_.cancelTrans(owner, *p->transIndex);
                 }
                 if (quarter == 2 && p->loopFunc) p->loopFunc();
                 if (quarter < 4) {
                     swingQuarter(p, quarter + 1);
                 } else if (!p->times || p->currentRun.value_or(0) < *p->times) {
                     swingLoop(p);
                 } else if (p->func) {
                     p->func();
                 }
             }});
}

void Animators::rotateInfinitely(const LoopParams& p) const {
    if (!startable("rotateInfinitely", *p, true)) return;
    double del = 0;
    // The flag limits the delay to the first turn, since del itself stays in the record.
    if (p->del && !p->started) {
        del = *p->del;
        p->started = true;
    }
    const double current = p->obj->rotation();
    // The target is relative to the current angle, so the rotation value keeps growing or falling
    // by 360 a turn. Any dir other than incr, including none, turns toward smaller values.
    const double target = current + (p->dir == Direction::incr ? 360 : -360);
    const double dur = p->dur ? *p->dur : setDuration(0, 0, 360, 0, p->spd, log_);
    run(*p, {"rotateInfinitely", {{Prop::rotation, target}}, dur, del, Ease::linear, nullptr, [this, p] {
                 rotateInfinitely(p);
             }});
}

void Animators::moveXAndReappearLoop(const LoopParams& p) const {
    if (!startable("moveXAndReappearLoop", *p, true)) return;
    platform::DisplayObject& object = *p->obj;
    const bool leftward = p->dir == Direction::decr;
    const double half = object.width() / 2;
    const double offset = anchorToRef(object, Axis::x);
    // The target lies past the screen edge by half the object's width, so that the jump to the
    // other side happens out of sight.
    const double target = leftward ? screen_.leftEdge - half + offset - 20 : screen_.rightEdge + half + offset;
    double dur = setDuration(object.x(), 0, target, 0, p->spd1, log_);
    // Two different speeds give a random time between their durations, drawn anew for each pass.
    // For 1000 units, speeds 10 and 20 give 10000 and 5000 ms; min and max put them in order for
    // the draw.
    if (p->spd2 && p->spd2 != p->spd1) {
        const double other = setDuration(object.x(), 0, target, 0, p->spd2, log_);
        dur = static_cast<double>(
            random_.between(static_cast<long>(std::min(dur, other)), static_cast<long>(std::max(dur, other))));
    }
    run(*p,
        {"moveXAndReappearLoop", {{Prop::x, target}}, dur, 0, Ease::linear, nullptr, [this, p, leftward, half, offset] {
             platform::DisplayObject& o = *p->obj;
             double extra = 0;
             if (p->x1 && p->x2)
                 extra = static_cast<double>(random_.between(static_cast<long>(*p->x1), static_cast<long>(*p->x2)));
             else if (p->x1)
                 extra = *p->x1;
             // extra moves the new starting point farther off screen, which delays the return. The
             // next pass measures its time from this x, so the added distance lengthens it.
             o.setX(leftward ? screen_.rightEdge + half + offset + extra : screen_.leftEdge - half + offset - extra);
             if (p->y1) {
                 o.setY(p->y2
                            ? static_cast<double>(random_.between(static_cast<long>(*p->y1), static_cast<long>(*p->y2)))
                            : *p->y1);
             }
             if (p->randFlip && random_.between(2) == 1) o.setXScale(-o.xScale());
             // loopFunc is asked after the object has been moved to its new place, so on exitLoop
             // it stays there. times is not looked at in this loop.
             if (p->loopFunc && p->loopFunc() == LoopStep::exitLoop) {
                 finish(*p);
                 return;
             }
             moveXAndReappearLoop(p);
         }});
}

}  // namespace common
