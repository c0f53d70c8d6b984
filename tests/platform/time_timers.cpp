/*
 * Drives Timers from a frame counter instead of a real clock, so each due time is an exact frame
 * number and the results don't depend on the machine's speed. Clock::run raises the counter and
 * then calls advance(), and the callbacks run from there. The tests log the frame or the order of
 * the ticks and then ask the handle and count() whether the timer is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.hpp"
#include "platform/time/timers.hpp"

namespace platform {
namespace {

// Runs the timers over frames of the engine clock, for an owner that stands throughout.
struct Clock {
    long frame = 0;
    // The function reads the frame through this Clock's address, so a Clock has to stay where it
    // was made and must not be copied or moved.
    Timers timers{[this] { return static_cast<double>(frame) * frameMs; }};
    // Declared after the timers, so it is destroyed before them.
    Lifetime owner;
    void run(long frames) {
        for (long i = 0; i < frames; ++i) {
            // The counter goes up before advance(), so the first pass already sees one frame of
            // elapsed time.
            ++frame;
            timers.advance();
        }
    }
};

TEST(Timers, TicksCountFromOneOnTheirDueFrames) {
    Clock clock;
    std::vector<std::pair<long, int>> ticks;
    auto handle =
        clock.timers.start(clock.owner.token(), {.delay = 1000, .iterations = 3, .onTick = [&](const TimerEvent& e) {
                                                     ticks.emplace_back(clock.frame, e.count);
                                                 }});
    clock.run(100);
    // 1000 ms is exactly 30 frames, although 30 x (1000 / 30) is not exactly 1000 in floating point.
    EXPECT_EQ(ticks, (std::vector<std::pair<long, int>>{{30, 1}, {60, 2}, {90, 3}}));
    // The third tick on frame 90 used up the iterations, so the timer is gone well before frame
    // 100.
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(clock.timers.count(), 0u);
}

TEST(Timers, ShortDelaysFireAtMostOnceAFrame) {
    Clock clock;
    int ticks = 0;
    // Zero iterations means ticking on without end. Some 33 delays of 1 ms fit in a frame, yet the
    // missed ones are not made up.
    clock.timers.start(clock.owner.token(),
                       {.delay = 1, .iterations = 0, .onTick = [&](const TimerEvent&) { ++ticks; }});
    clock.run(10);
    EXPECT_EQ(ticks, 10);
}

TEST(Timers, PauseHoldsTheRemainingTime) {
    Clock clock;
    std::vector<long> ticks;
    auto handle = clock.timers.start(
        clock.owner.token(), {.delay = 500, .onTick = [&](const TimerEvent&) { ticks.push_back(clock.frame); }});
    clock.run(5);  // 167 ms gone, 333 to go
    handle.pause();
    clock.run(30);
    EXPECT_TRUE(ticks.empty());
    // A paused timer still counts as running; that ends with its last tick, a cancel or its owner.
    EXPECT_TRUE(handle.running());
    handle.resume();
    clock.run(10);
    EXPECT_EQ(ticks, (std::vector<long>{45}));  // ten frames after resuming on frame 35
}

TEST(Timers, CallbacksCancelThemselvesAndOthersAndStartNewOnes) {
    Clock clock;
    std::vector<std::string> log;
    // Both handles exist before the timers start, because the first callback reaches them by
    // reference and cancels through them.
    TimerHandle self;
    TimerHandle other;
    self = clock.timers.start(clock.owner.token(),
                              {.delay = 0, .iterations = 0, .onTick = [&](const TimerEvent& e) {
                                   log.push_back("self " + std::to_string(e.count));
                                   if (e.count == 2) {
                                       self.cancel();
                                       other.cancel();
                                       // Started with the default delay and iterations: it ticks
                                       // on frame 3 and not again on frame 4.
                                       clock.timers.start(clock.owner.token(),
                                                          {.onTick = [&](const TimerEvent&) { log.push_back("new"); }});
                                   }
                               }});
    other =
        clock.timers.start(clock.owner.token(),
                           {.delay = 0, .iterations = 0, .onTick = [&](const TimerEvent&) { log.push_back("other"); }});
    clock.run(4);
    // "other" was cancelled before its turn in the second frame; "new" waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"self 1", "other", "self 2", "new"}));
}

TEST(Timers, DieWithTheirOwner) {
    Clock clock;
    int ticks = 0;
    auto owner = std::make_unique<Lifetime>();
    auto handle = clock.timers.start(owner->token(), {.delay = 100, .onTick = [&](const TimerEvent&) { ++ticks; }});
    EXPECT_EQ(clock.timers.count(), 1u);
    // The timer goes with its owner at once: the handle and the count show it before another
    // advance().
    owner.reset();
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(clock.timers.count(), 0u);
    clock.run(10);
    EXPECT_EQ(ticks, 0);
    handle.pause();  // harmless once ended

    // An owner that ends from the timer's own callback silences the rest of its ticks.
    auto selfEnding = std::make_unique<Lifetime>();
    clock.timers.start(selfEnding->token(), {.delay = 0, .iterations = 0, .onTick = [&](const TimerEvent& e) {
                                                 ++ticks;
                                                 if (e.count == 2) selfEnding->end();
                                             }});
    clock.run(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(clock.timers.count(), 0u);
}

}  // namespace
}  // namespace platform
