/*
 * Checks transitions and frame listeners frame by frame, with a hand-raised frame counter as the
 * clock. Each run() step advances the transitions and then frees the objects removed meanwhile,
 * and callbacks made by note() write their name and frame into a shared log. Comparing that log
 * with the object's properties shows both when a callback came and what had been set by then. The
 * last test needs no fixture: it calls FrameEvents::dispatch directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/time/transitions.hpp"
#include "time_stage.hpp"

namespace platform {
namespace {

struct TransitionsTest : ::testing::Test {
    testing::TestStage world;
    long frame = 0;
    Transitions transitions{[this] { return static_cast<double>(frame) * frameMs; }};
    std::vector<std::string> log;

    void run(long frames) {
        for (long i = 0; i < frames; ++i) {
            ++frame;
            transitions.advance();
            // Freed after advance() has returned, so an object that a callback removes isn't
            // deleted while the transitions are still being worked through.
            world.stage.freeRemoved();
        }
    }
    std::function<void()> note(std::string what) {
        // The name is copied into the callback, but the frame is read when it is called, so the
        // log shows when it fired and not when it was made.
        return [this, what] { log.push_back(what + " " + std::to_string(frame)); };
    }
};

TEST_F(TransitionsTest, StartValuesAreReadWhenTheDelayEnds) {
    Rect* box = world.box(0, 0);
    transitions.to(*box, {.time = 300, .delay = 100, .targets = {{Prop::x, 100}}, .onStart = note("start")});
    run(2);
    box->setX(40);  // moved during the delay: the transition sets off from here
    run(1);         // 100 ms: the delay ends
    EXPECT_EQ(log, (std::vector<std::string>{"start 3"}));
    EXPECT_DOUBLE_EQ(box->x(), 40);
    run(3);  // 100 of 300 ms
    // A third of the way from 40 to 100: 40 + 60 / 3 = 60. Had the start been read in the call, it
    // would be 0 + 100 / 3.
    EXPECT_NEAR(box->x(), 60, 1e-9);
    // Frame 12 is the end: 3 frames of delay and 9 of movement.
    run(6);
    EXPECT_DOUBLE_EQ(box->x(), 100);
}

TEST_F(TransitionsTest, RunsItsFullTimeAndCompletesWhenNothingChanges) {
    Rect* box = world.box(0, 0);
    // The target equals the present rotation, so no value changes, but the callback still has to
    // wait for the full time.
    transitions.to(*box, {.time = 200, .targets = {{Prop::rotation, 0}}, .onComplete = note("complete")});
    run(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(transitions.count(), 1u);
    run(1);  // 200 ms is six frames
    EXPECT_EQ(log, (std::vector<std::string>{"complete 6"}));
    EXPECT_EQ(transitions.count(), 0u);
}

TEST_F(TransitionsTest, ZeroTimeCompletesOnTheNextFrameNeverInsideTheCall) {
    Rect* box = world.box(0, 0);
    auto handle = transitions.to(
        *box, {.time = 0, .targets = {{Prop::alpha, 0.5}}, .onStart = note("start"), .onComplete = note("complete")});
    // The caller gets its handle before any callback can come, and the old value stands until the
    // next advance().
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_TRUE(handle.running());
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start 1", "complete 1"}));
    EXPECT_EQ(box->alpha(), 0.5);
    EXPECT_FALSE(handle.running());
}

TEST_F(TransitionsTest, RotationRunsStraightWithoutTheShortWayRound) {
    Rect* box = world.box(0, 0);
    box->setRotation(350);
    transitions.to(*box, {.time = 100, .targets = {{Prop::rotation, 10}}});
    run(1);
    // One frame is a third of 100 ms, so the rotation has gone a third of the way from 350 down to
    // 10. The short way round would have gone up through 360.
    EXPECT_NEAR(box->rotation(), 350 - 340.0 / 3, 1e-9);
}

TEST_F(TransitionsTest, CancelAndDeathAreSilent) {
    Rect* a = world.box(0, 0);
    Rect* b = world.box(0, 0);
    Rect* c = world.box(0, 0);
    // Three ways to end: a is cancelled through its handle, b loses its object while still in its
    // delay, and c is cancelled by object. None of them may call back.
    auto handle = transitions.to(*a, {.time = 100, .targets = {{Prop::x, 9}}, .onComplete = note("a")});
    transitions.to(
        *b, {.time = 100, .delay = 50, .targets = {{Prop::x, 9}}, .onStart = note("b start"), .onComplete = note("b")});
    transitions.to(*c, {.time = 100, .targets = {{Prop::x, 9}}, .onComplete = note("c")});
    run(1);
    handle.cancel();
    b->removeSelf();
    transitions.cancelAll(*c);
    run(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(transitions.count(), 0u);
}

TEST_F(TransitionsTest, CallbacksMayRemoveTheirObjectOrChainAnother) {
    Rect* doomed = world.box(0, 0);
    Rect* chained = world.box(0, 0);
    // Removing the object from onStart ends the transition before any value is set.
    transitions.to(*doomed, {.time = 100,
                             .targets = {{Prop::x, 50}},
                             .onStart = [&] { doomed->removeSelf(); },
                             .onComplete = note("doomed")});
    transitions.to(
        *chained, {.time = 100, .targets = {{Prop::x, 50}}, .onComplete = [&] {
                       // The completion callback starts the next transition on the same object, so
                       // a finished transition has to allow to() from within its own callback.
                       note("first")();
                       transitions.to(
                           *chained,
                           {.time = 100, .targets = {{Prop::x, 0}}, .onStart = note("second start"), .onComplete = [&] {
                                note("second")();
                                chained->removeSelf();
                            }});
                   }});
    run(10);
    // The second begins where the first ended, on the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first 3", "second start 4", "second 6"}));
    // Both objects removed themselves in callbacks, and run() freed them at the end of those
    // frames.
    EXPECT_EQ(world.stage.objectCount(), 0u);
}

TEST_F(TransitionsTest, PauseStretchesTheRun) {
    Rect* box = world.box(0, 0);
    auto handle = transitions.to(*box, {.time = 100, .targets = {{Prop::x, 30}}, .onComplete = note("complete")});
    run(1);
    handle.pause();
    run(5);
    EXPECT_NEAR(box->x(), 10, 1e-9);
    handle.resume();
    run(2);
    // Frame 1 moved a third, frames 2 to 6 stood still, and frames 7 and 8 did the rest.
    EXPECT_EQ(log, (std::vector<std::string>{"complete 8"}));
}

TEST(FrameEvents, ListenersJoinNextFrameLeaveAtOnceAndDieWithTheirOwner) {
    FrameEvents events;
    std::vector<std::string> log;
    Lifetime test;
    auto owner = std::make_unique<Lifetime>();
    int second = 0;
    events.add(test.token(), [&](double) {
        log.push_back("first");
        // Adds once, on the first dispatch; this relies on add() returning an id other than 0. The
        // new listener isn't called in the dispatch that added it.
        if (second == 0) second = events.add(test.token(), [&](double) { log.push_back("added"); });
    });
    const int removed = events.add(test.token(), [&](double) { log.push_back("removed"); });
    events.add(owner->token(), [&](double) { log.push_back("owned"); });
    events.remove(removed);
    events.dispatch(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "owned"}));
    owner.reset();
    log.clear();
    events.dispatch(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    // The two left are "first" and "added"; the removed and the ownerless one are no longer
    // counted.
    EXPECT_EQ(events.count(), 2u);
}

}  // namespace
}  // namespace platform
