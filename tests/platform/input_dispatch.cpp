/*
 * Drives Input with made-up fingers, keys and app events on a test stage and checks which
 * listeners hear what, and in which order. Touches are queued by the input calls and delivered
 * when `frame` dispatches them, so a test's calls between two frames form one batch. Listeners
 * append to a log, and their return value decides whether the event goes on to the next one.
 * `Layered` adds overlapping boxes in a group for the tests about hit order, masks and focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/input/input.hpp"
#include "platform/input/tap_rules.hpp"
#include "time_stage.hpp"

namespace platform {
namespace {

struct InputTest : ::testing::Test {
    testing::TestStage world;
    // Declared after `world`, since it is built on that stage and must be destroyed before it.
    Input input{world.stage};
    double now = 0;
    std::vector<std::string> log;

    // Runs one frame: the clock moves first, by a thirtieth of a second unless told otherwise,
    // then the queue is delivered at that time. Removed objects are freed last, so never while
    // listeners are being called.
    void frame(double ms = 1000.0 / 30) {
        now += ms;
        input.dispatch(now);
        world.stage.freeRemoved();
    }
    // Logs every touch the object hears as "name phase", and takes it when `takes`.
    void listen(DisplayObject& object, const std::string& name, bool takes = false) {
        // `name` and `takes` are captured by value because the listener outlives this call.
        // Setting a listener replaces the object's earlier one, which tests use to change its
        // answer midway.
        object.setTouchListener([this, name, takes](const TouchEvent& e) {
            // Indexed by the enum's value, so the order must match TouchPhase.
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + " " + phases[static_cast<int>(e.phase)]);
            return takes;
        });
    }
    void listenTaps(DisplayObject& object, const std::string& name, bool takes = false) {
        object.setTapListener([this, name, takes](const TapEvent& e) {
            log.push_back(name + " tap " + std::to_string(e.numTaps));
            return takes;
        });
    }
};

// Back to front: a group holding `behind` and `front`, both under the point (50, 50), and
// `aside` elsewhere in the same group.
struct Layered : InputTest {
    Group* group = world.stage.create<Group>(nullptr);
    Rect* behind = world.box(50, 50, 100, group);
    Rect* front = world.box(60, 60, 100, group);
    Rect* aside = world.box(500, 500, 100, group);
    void SetUp() override {
        listen(*behind, "behind");
        listen(*front, "front");
        listen(*aside, "aside");
        listen(*group, "group");
        listen(world.stage.root(), "root");
    }
    void touchAt(Point p) {
        input.touchDown(1, p);
        frame();
    }
};

TEST_F(Layered, GoesFrontToBackThenToGroupsUntilTaken) {
    touchAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "behind began", "group began", "root began"}));

    log.clear();
    // The earlier touch was taken by nobody and bound the finger to no object, so its end runs
    // through the same order again and now stops here.
    listen(*behind, "behind", true);
    input.touchUp(1, {50, 50});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"front ended", "behind ended"}));
}

TEST_F(Layered, ARemovedObjectIsSkipped) {
    front->setTouchListener([this](const TouchEvent&) {
        log.push_back("front");
        // `behind` lies under the finger too, but is gone before its turn comes; the group still
        // hears the touch.
        behind->removeSelf();
        return false;
    });
    touchAt({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front", "group began", "root began"}));
}

TEST_F(Layered, HiddenObjectsAreHitOnlyWhenFlagged) {
    front->setVisible(false);
    behind->setAlpha(0);
    touchAt({50, 50});
    // With no child hit, the group hears nothing either: it has no area of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"root began"}));

    log.clear();
    behind->setHitTestable(true);
    // Finger 1 is still down, so each further touch uses a new id.
    input.touchDown(2, {50, 50});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"behind began", "group began", "root began"}));

    // A hidden group shuts off its subtree, flagged children included.
    log.clear();
    group->setVisible(false);
    input.touchDown(3, {50, 50});
    frame();
    // The flag on `behind` is still set, yet its hidden group keeps it from being hit.
    EXPECT_EQ(log, (std::vector<std::string>{"root began"}));
}

TEST_F(Layered, AMaskTakesNoTouchWhereItHides) {
    // A 40 x 20 bitmap, black on its left half, 10 right of the group's origin at (50, 50): it
    // shows the children only at content x 60..80 (its white half), y 40..60.
    Texture bitmap{"mask", 40, 20, std::vector<std::uint8_t>(40 * 20 * 4, 255)};
    for (int y = 0; y < 20; ++y) {
        // Clears only the first of the pixel's four bytes, which is enough for the mask to hide
        // there.
        for (int x = 0; x < 20; ++x) bitmap.pixels[(y * 40 + x) * 4] = 0;
    }
    group->setPosition(50, 50);
    // The bitmap is centred 10 right of the group, at (60, 50). Being 40 x 20 it spans x 40..80
    // and y 40..60, and its white half begins at x 60.
    group->setMask(Mask{.texture = std::make_shared<const Texture>(std::move(bitmap)), .x = 10});
    behind->setPosition(0, 0);
    front->setPosition(10, 0);
    struct Case {
        Point at;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {{70, 55}, {"front began", "behind began", "group began", "root began"}},  // white
        {{55, 55}, {"root began"}},                                                // black
        {{85, 55}, {"root began"}},                                                // beyond the bitmap
    };
    int finger = 1;
    for (const auto& c : cases) {
        log.clear();
        input.touchDown(finger++, c.at);
        frame();
        EXPECT_EQ(log, c.heard) << c.at.x;
    }
}

TEST_F(Layered, FocusHoldsTheFingerBubblesAndDiesWithItsObject) {
    listen(*front, "front");
    front->setTouchListener([this](const TouchEvent& e) {
        // Logs where the touch started, not where it is, so the move to (500, 500) below still
        // reads 50,50.
        log.push_back("front " + std::to_string(e.xStart) + "," + std::to_string(e.yStart));
        // From now on this finger's events go to `front` wherever it moves, then to its parents.
        // `behind`, a sibling, no longer hears them.
        if (e.phase == TouchPhase::began) input.setFocus(front, e.id);
        return false;
    });
    touchAt({50, 50});
    log.clear();
    input.touchMove(1, {500, 500});  // over `aside`, but the finger is held
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"front 50.000000,50.000000", "group moved", "root moved"}));

    log.clear();
    front->removeSelf();
    // The focus ends with the removal itself, before any frame runs. The next move is hit-tested
    // again and finds `aside`.
    EXPECT_EQ(input.focus(1), nullptr);
    input.touchMove(1, {510, 510});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"aside moved", "group moved", "root moved"}));
}

TEST_F(InputTest, MovesAreCoalescedToOneAFrameAtTheNewestPoint) {
    Rect* box = world.box(0, 0, 2000);
    std::vector<Point> moves;
    box->setTouchListener([&](const TouchEvent& e) {
        if (e.phase == TouchPhase::moved) moves.push_back({e.x, e.y});
        return true;
    });
    input.touchDown(1, {0, 0});
    input.touchMove(1, {1, 1});
    input.touchMove(1, {2, 2});
    input.touchDown(2, {5, 5});
    input.touchMove(1, {3, 3});
    input.touchMove(2, {6, 6});
    frame();
    // Moves are merged per finger, even with another finger's events in between: of finger 1's
    // three only (3, 3) is left.
    EXPECT_EQ(moves, (std::vector<Point>{{3, 3}, {6, 6}}));
    // A move queued before the finger's end is delivered before it.
    moves.clear();
    input.touchMove(1, {4, 4});
    input.touchUp(1, {4, 4});
    frame();
    EXPECT_EQ(moves, (std::vector<Point>{{4, 4}}));
    // Finger 2 was never lifted.
    EXPECT_EQ(input.fingersDown(), 1);
}

TEST_F(InputTest, ATapFollowsAShortStillTouchEvenWhenSwallowed) {
    Rect* box = world.box(100, 100);
    listen(*box, "box", true);
    listenTaps(*box, "box");
    listenTaps(world.stage.root(), "root", true);

    input.touchDown(1, {100, 100});
    frame();
    // Half the slop is still within what counts as holding still.
    input.touchMove(1, {100 + tapSlop / 2, 100});
    frame();
    input.touchUp(1, {100 + tapSlop / 2, 100});
    frame();
    // `box` takes the touches, but the tap is an event of its own; its tap listener passes it on,
    // so the root hears it as well.
    EXPECT_EQ(log, (std::vector<std::string>{"box began", "box moved", "box ended", "box tap 1", "root tap 1"}));

    // A second one soon after in the same place counts as a double tap.
    log.clear();
    input.touchDown(1, {100, 100});
    input.touchUp(1, {100, 100});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"box began", "box ended", "box tap 2", "root tap 2"}));
}

TEST_F(InputTest, NoTapAfterADragOrAHoldOrACancel) {
    Rect* box = world.box(100, 100, 400);
    listenTaps(*box, "box");
    // A drag that comes back to where it started.
    input.touchDown(1, {100, 100});
    frame();
    input.touchMove(1, {100 + tapSlop * 2, 100});
    // This frame keeps the two moves apart; queued together they would be merged into the one back
    // at the start. Having strayed too far once, the finger gives no tap although it ends where it
    // began.
    frame();
    input.touchMove(1, {100, 100});
    input.touchUp(1, {100, 100});
    frame();
    // A hold.
    input.touchDown(1, {100, 100});
    frame();
    // One long frame puts the hold beyond the limit, whatever the ordinary frames add.
    frame(tapMaxMs + 1);
    input.touchUp(1, {100, 100});
    frame();
    // Losing the window.
    input.touchDown(1, {100, 100});
    frame();
    input.cancelTouches();
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(input.fingersDown(), 0);
}

TEST_F(InputTest, ARestingFingerNeverBlocksAnother) {
    Rect* left = world.box(100, 100);
    Rect* right = world.box(600, 100);
    left->setTouchListener([&](const TouchEvent& e) {
        // Focus is held per finger: finger 1 stays with `left`, while finger 2 is hit-tested as
        // usual and can even tap.
        if (e.phase == TouchPhase::began) input.setFocus(left, e.id);
        log.push_back("left " + std::to_string(e.id));
        return true;
    });
    listen(*right, "right", true);
    listenTaps(*right, "right");
    input.touchDown(1, {100, 100});
    frame();
    input.touchDown(2, {600, 100});
    input.touchUp(2, {600, 100});
    frame();
    input.cancelTouches();
    frame();
    // The last "left 1" is the cancel, sent to the focused object. `right` hears none, as its
    // finger was already up.
    EXPECT_EQ(log, (std::vector<std::string>{"left 1", "right began", "right ended", "right tap 1", "left 1"}));
}

TEST_F(InputTest, KeysGoNewestFirstUntilTakenAppEventsToAll) {
    std::vector<std::string> heard;
    Lifetime test;
    auto owner = std::make_unique<Lifetime>();
    input.addKeyListener(test.token(), [&](const KeyEvent& e) {
        heard.push_back("old " + e.name);
        return true;
    });
    const int passing = input.addKeyListener(test.token(), [&](const KeyEvent& e) {
        heard.push_back("new " + e.name);
        // Passes on the press and takes the release, so the older listener hears "back" only once.
        return e.phase == KeyPhase::up;
    });
    input.addKeyListener(owner->token(), [&](const KeyEvent&) {
        heard.push_back("owned");
        return true;
    });
    input.addAppListener(test.token(),
                         [&](AppEvent e) { heard.push_back("app " + std::to_string(static_cast<int>(e))); });
    // Ends the owner's lifetime and its listener with it. Being the newest and taking everything,
    // that listener would otherwise keep the keys from the other two.
    owner.reset();
    input.key({"back", KeyPhase::down});
    input.key({"back", KeyPhase::up});
    input.app(AppEvent::suspend);
    frame();
    input.removeListener(passing);
    input.key({"escape", KeyPhase::down});
    frame();
    // After the removal "escape" goes straight to the old listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"new back", "old back", "new back", "app 1", "old escape"}));
}

}  // namespace
}  // namespace platform
