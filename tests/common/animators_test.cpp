/*
 * Checks the animators by starting animations on rects and reading position, alpha, colour or
 * rotation after a set number of frames. Each animation is held in a slot of its owner object,
 * which keeps it until it ends, is cancelled or gives way to a newer one in the same slot. The
 * frame counts carry the timing: a frame is about 33 ms, so three of them make 100 ms. Loops take
 * their parameters by shared pointer and write their progress into them.
 */
#include "common/animators.hpp"

#include "common/screen_metrics.hpp"
#include "engine_fixture.hpp"
#include "platform/system/random.hpp"
#include "platform/time/transitions.hpp"

namespace {

using common::AnimatorParams;

class AnimatorsTest : public testing_support::EngineTest {
  protected:
    // The order of these members matters: they are built from top to bottom, and `slots` needs
    // `tweens`, as `animators` needs `slots` and `screen`.
    common::TweenEngine tweens{engine->frameEvents(), [this] { return engine->now(); }};
    common::SlotKeeper slots{log, tweens};
    common::ScreenMetrics screen;
    common::Animators animators{engine->transitions(), slots, log, engine->random(), screen};

    platform::Rect* animated(double x = 0, double y = 0) {
        auto* r = rect(x, y);
        // Gives the rect the slots its animations are kept in, before any animator is called on
        // it.
        slots.initTransitions(*r);
        return r;
    }
};

TEST_F(AnimatorsTest, ASlotHoldsItsAnimationThroughDelayAndRunAndEmptiesBeforeFunc) {
    auto* r = animated();
    // Starts as true, so the test also fails if func is never called.
    bool activeInFunc = true;
    animators.moveXY({.obj = r,
                      .x = 200,
                      .dur = 100,
                      .del = 100,
                      .func = [&] { activeInFunc = slots.transActive(r, common::Slot::move); },
                      .transIndex = common::Slot::move});
    EXPECT_TRUE(slots.transActive(r, common::Slot::move));
    // These three frames use up the 100 ms delay, and the slot is already taken; five more pass
    // the 200 ms at which delay and run are over.
    frames(3);
    EXPECT_TRUE(slots.transActive(r, common::Slot::move));
    frames(5);
    EXPECT_DOUBLE_EQ(r->x(), 200);
    EXPECT_FALSE(slots.transActive(r, common::Slot::move));
    EXPECT_FALSE(activeInFunc);
}

TEST_F(AnimatorsTest, ANewAnimationInASlotCancelsTheOldOneSilently) {
    auto* r = animated();
    int firstDone = 0;
    animators.moveXY({.obj = r, .x = 500, .dur = 300, .func = [&] { ++firstDone; }, .transIndex = common::Slot::move});
    frames(2);
    animators.moveXY({.obj = r, .y = 100, .dur = 100, .transIndex = common::Slot::move});
    // About 667 ms, longer than the first animation's 300, so it would have reached 500 and called
    // its func had it not been cancelled.
    frames(20);
    EXPECT_EQ(firstDone, 0);
    EXPECT_LT(r->x(), 500);
    EXPECT_DOUBLE_EQ(r->y(), 100);
}

TEST_F(AnimatorsTest, DurationsFollowSpeedAndDefaults) {
    // From (0, 0) to (300, 400) is a distance of 500, and a speed of 50 makes that 1000 ms, or 2
    // ms a unit.
    EXPECT_DOUBLE_EQ(common::setDuration(0, 0, 300, 400, 50, log), 1000);
    EXPECT_DOUBLE_EQ(common::setDuration(0, 0, 0.5, 0, 10, log), 0);  // an alpha step under 0.1: fraction dropped
    EXPECT_DOUBLE_EQ(common::setDuration(0, 0, 1, 1, std::nullopt, log), 0);
    EXPECT_DOUBLE_EQ(common::setDuration(0, 0, 100, 0, 0, log), 0);  // a speed of 0 divides nothing
    EXPECT_NE(logText.str().find("In setDuration some values are missing"), std::string::npos);

    auto* r = animated();
    animators.gradualAlpha({.obj = r, .v1 = -1, .dur = 100, .transIndex = common::Slot::alpha});
    frames(4);
    EXPECT_DOUBLE_EQ(r->alpha(), 0);                                          // clamped
    animators.moveXY({.obj = r, .x = 10, .transIndex = common::Slot::move});  // neither dur nor spd: 500 ms
    // 14 frames are about 467 ms and two more about 533, which puts the default of 500 ms between
    // the two checks.
    frames(14);
    EXPECT_LT(r->x(), 10);
    frames(2);
    EXPECT_DOUBLE_EQ(r->x(), 10);
}

TEST_F(AnimatorsTest, GradualColorFallsBackToWhiteForABadColour) {
    auto* r = animated();
    r->setFill({0.2, 0.2, 0.2, 1});
    // One part out of range spoils the whole colour: 1.5 is not cut to 1 with the others kept, the
    // target becomes white.
    animators.gradualColor(
        {.obj = r, .color = std::vector<double>{0.5, 1.5, 0}, .dur = 50, .transIndex = common::Slot::color});
    frames(3);
    EXPECT_EQ(r->fill(), (platform::Color{1, 1, 1, 1}));
}

TEST_F(AnimatorsTest, LoopWithTimesAndStartValueRunsItsLegsThenFunc) {
    auto* r = animated(0);
    int done = 0;
    // Here `times` counts single legs, so 2 is once there and once back; with a startValue of 2
    // the first leg heads for v2.
    auto p = std::make_shared<AnimatorParams>(AnimatorParams{.obj = r,
                                                             .v1 = 0,
                                                             .v2 = 100,
                                                             .dur = 100,
                                                             .func = [&] { ++done; },
                                                             .transIndex = common::Slot::moveX,
                                                             .times = 2,
                                                             .startValue = 2});
    animators.moveXLoop(p);
    frames(3);  // a 100 ms leg asked for at 0 ends on the frame at 100 ms
    EXPECT_DOUBLE_EQ(r->x(), 100);
    frames(3);
    EXPECT_DOUBLE_EQ(r->x(), 0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(p->currentRun, 2);
    EXPECT_FALSE(slots.transActive(r, common::Slot::moveX));
}

TEST_F(AnimatorsTest, AlphaLoopWithEqualEndsStillPacesLegsAndExitsOnRequest) {
    auto* r = animated();
    int legs = 0;
    bool ended = false;
    // With equal ends there is no change to animate, yet the loop must go through its legs.
    // loopFunc asks to leave at its fifth call, long before the 20 times, and func still runs.
    auto p = std::make_shared<AnimatorParams>(
        AnimatorParams{.obj = r,
                       .v1 = 1,
                       .v2 = 1,
                       .dur = 50,
                       .func = [&] { ended = true; },
                       .transIndex = common::Slot::alpha,
                       .times = 20,
                       .loopFunc = [&] { return ++legs == 5 ? common::LoopStep::exitLoop : common::LoopStep::goOn; }});
    animators.alphaLoop(p);
    frames(30);
    EXPECT_EQ(legs, 5);
    EXPECT_TRUE(ended);
}

TEST_F(AnimatorsTest, SwingLoopWithOneTimeRunsOneWholeSwing) {
    auto* r = animated();
    int done = 0;
    // For a swing, one time is the whole movement: 0 to 10 in 100 ms, over to -10 in 200 ms as the
    // way is twice as long, and back to 0 in 100 ms. func waits for the end of it.
    auto p = std::make_shared<AnimatorParams>(AnimatorParams{
        .obj = r, .v1 = 10, .dur = 100, .func = [&] { ++done; }, .transIndex = common::Slot::rotation, .times = 1});
    animators.swingLoop(p);
    frames(3);
    EXPECT_DOUBLE_EQ(r->rotation(), 10);
    frames(6);
    EXPECT_DOUBLE_EQ(r->rotation(), -10);
    EXPECT_EQ(done, 0);
    frames(3);
    EXPECT_DOUBLE_EQ(r->rotation(), 0);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimatorsTest, CancellingTheSlotStopsALoopWhereItIs) {
    auto* r = animated();
    auto p = std::make_shared<AnimatorParams>(
        AnimatorParams{.obj = r, .v1 = 0, .v2 = 100, .dur = 100, .transIndex = common::Slot::moveX});
    animators.moveXLoop(p);
    frames(2);
    slots.cancelAllTrans(r);
    const double x = r->x();
    // Enough for three more legs, so a loop that started its next leg after the cancel would move
    // the rect.
    frames(10);
    EXPECT_DOUBLE_EQ(r->x(), x);
    EXPECT_EQ(engine->transitions().count(), 0u);
}

TEST_F(AnimatorsTest, ParentLevelsChooseTheOwner) {
    auto* outer = engine->stage().create<platform::Group>(nullptr);
    auto* inner = engine->stage().create<platform::Group>(outer);
    auto* r = engine->stage().create<platform::Rect>(inner, 10, 10);
    EXPECT_EQ(slots.objToStoreTrans(r, std::nullopt), r);
    EXPECT_EQ(slots.objToStoreTrans(r, 2), outer);
    // Four levels up from `inner` leads past the topmost parent, and there is no owner.
    EXPECT_EQ(slots.objToStoreTrans(inner, 4), nullptr);
    // Only `outer` needs slots, because parentLvl 2 keeps the animation of `r` there; asking about
    // it takes the same level.
    slots.initTransitions(*outer);
    animators.moveXY({.obj = r, .x = 50, .dur = 100, .transIndex = common::Slot::move, .parentLvl = 2});
    EXPECT_TRUE(slots.transActive(r, common::Slot::move, 2));
    frames(5);
    EXPECT_FALSE(slots.transActive(r, common::Slot::move, 2));
}

}  // namespace
