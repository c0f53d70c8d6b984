/*
 * Drives the tween engine frame by frame and checks the moved property, the callbacks and the
 * state of the returned handle. A tween is handed over with to() or from(), advances on the
 * engine's frame events and reads the time from engine->now(). A step lasts a thirtieth of a
 * second, so 15 frames make 500 ms, and the expected values are worked out from that.
 */
#include "common/improved_trans.hpp"

#include "engine_fixture.hpp"
#include "platform/time/transitions.hpp"

namespace {

using common::TweenOptions;
using common::TweenProp;

class TweenTest : public testing_support::EngineTest {
  protected:
    common::TweenEngine tweens{engine->frameEvents(), [this] { return engine->now(); }};
};

TEST_F(TweenTest, ReachesItsEndAndCallsBackInOrder) {
    auto* r = rect(0, 0);
    std::vector<std::string> calls;
    tweens.to(*r, {.values = {{TweenProp::x, 300}},
                   .time = 300,
                   .onStart = [&](auto&) { calls.push_back("start"); },
                   .onComplete = [&](auto&) { calls.push_back("complete"); },
                   .onFrac = TweenOptions::Frac{0.5, [&](auto&) { calls.push_back("half"); }}});
    // The end at 300 ms is not reached before the tenth frame, so the six frames further down are
    // enough to finish.
    frames(5);  // 167 ms: past half time
    EXPECT_GT(r->x(), 100);
    EXPECT_LT(r->x(), 300);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "half"}));
    frames(6);
    EXPECT_DOUBLE_EQ(r->x(), 300);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "half", "complete"}));
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, ZeroTimeCompletesOnTheFirstFrameAfterItsDelay) {
    auto* r = rect();
    int completed = 0;
    tweens.to(*r, {.values = {{TweenProp::alpha, 0}}, .time = 0, .onComplete = [&](auto&) { ++completed; }});
    // Even with no duration, to() returns before the completion callback has run; the work is left
    // to the next frame.
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_DOUBLE_EQ(r->alpha(), 0);
}

TEST_F(TweenTest, PausedTimeIsNeverCounted) {
    auto* r = rect();
    const common::Tween t = tweens.to(*r, {.values = {{TweenProp::x, 100}}, .time = 1000});
    frames(15);  // 500 ms
    tweens.pause(t);
    frames(90);  // 3 s paused
    const double held = r->x();
    tweens.resume(t);
    // 500 ms had run before the pause, and 14 frames bring it to 967, just short of 1000. Two more
    // pass the end, and x lands on 100 exactly. Had the three paused seconds counted, the tween
    // would have ended at once.
    frames(14);
    EXPECT_TRUE(t.running());
    EXPECT_DOUBLE_EQ(held, 50);
    frames(2);
    EXPECT_FALSE(t.running());
    EXPECT_DOUBLE_EQ(r->x(), 100);
}

TEST_F(TweenTest, FromSetsAtOnceAndRewritesTheOptions) {
    auto* r = rect(10, 0);
    // Kept in a variable because from() changes it. The object jumps to 10 + 100 = 110 and the
    // stored delta becomes -100, the way back to 10.
    TweenOptions options{.values = {{TweenProp::x, 100}}, .delta = true, .time = 100};
    tweens.from(*r, options);
    EXPECT_DOUBLE_EQ(r->x(), 110);
    EXPECT_DOUBLE_EQ(options.values[0].value, -100);
    frames(5);
    EXPECT_DOUBLE_EQ(r->x(), 10);
}

TEST_F(TweenTest, ARemovedObjectStopsItsTweenAndCancelIgnoresStrangers) {
    auto* r = rect();
    int completed = 0;
    const common::Tween t = tweens.to(*r, {.values = {{TweenProp::x, 100}}, .onComplete = [&](auto&) { ++completed; }});
    r->removeSelf();
    // The handle outlives both object and tween and can still be asked, but completion is not
    // reported for an object that was removed.
    frames(30);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(completed, 0);
    tweens.cancel(t);  // an ended tween: nothing happens
    tweens.cancel(common::Tween{});
}

TEST_F(TweenTest, WithoutAnEasingATweenRunsLinear) {
    auto* r = rect();
    tweens.to(*r, {.values = {{TweenProp::x, 100}}, .time = 1000});
    frames(15);
    // The tolerance absorbs rounding in the summed frame times.
    EXPECT_NEAR(r->x(), 50, 1e-9);
}

}  // namespace
