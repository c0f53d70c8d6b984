/*
 * Runs the dragging code of `common::Touch` in a world without gravity and checks the state in
 * `DragHooks`, the physics body and the order in which hooks are called. A piece dragged by
 * physics hangs on a joint and trails the finger, so those tests let frames pass before they read
 * its position; the plain drag sets the position at once. Touches go through the engine's input,
 * or straight to `onTouchDrag` where a test needs an exact position or an event that input would
 * not deliver to the piece. Hooks wired by `record` append to one shared list, which makes their
 * order part of what is tested.
 */
#include <cmath>
#include <string>
#include <vector>

#include "common/geometry.hpp"
#include "helpers_fixture.hpp"
#include "platform/display/group.hpp"

namespace {

using common::DragHooks;
using platform::DisplayObject;
using platform::Point;
using platform::TouchEvent;
using platform::TouchPhase;

class TouchTest : public testing_support::HelpersTest {
  protected:
    TouchTest() {
        // Without gravity a piece that is not held stays put, so a change of position can be put
        // down to the drag.
        engine->physics().setGravity({0, 0});
        engine->physics().start();
    }

    // A 100 x 100 box with a body and slots, dragged by the physics drag.
    platform::Rect* piece(double x, double y, common::DragParams params = {}) {
        auto* r = rect(x, y);
        slots.initTransitions(*r);
        touch.addPhBody({.obj = r});
        // `params` is captured by copy because the listener runs long after `piece` has returned.
        r->attached<common::ListenerObject>().touch = [this, params](const TouchEvent& e) {
            return touch.onTouchDrag(e, params);
        };
        // Only the object is passed here; the function to call is the one stored in its
        // `ListenerObject` above.
        listeners.addTouchListener(r);
        return r;
    }
    // Holds the finger still until the body has caught up with it.
    void settle(int n = 45) { frames(n); }

    std::vector<std::string> calls;
    void record(DragHooks& hooks) {
        hooks.touchBegan = [this](DisplayObject&, Point) { calls.push_back("began"); };
        // The optional has three readings: true for the first release in a region, false for a
        // later one, and empty for a stop without a placement. The list keeps them apart as "end
        // first", "end again" and "end".
        hooks.touchEnd = [this](DisplayObject&, std::optional<bool> first) {
            calls.push_back(first ? (*first ? "end first" : "end again") : "end");
        };
        hooks.enterValidArea = [this](DisplayObject&) { calls.push_back("enter"); };
        hooks.exitValidArea = [this](DisplayObject&, int i) { calls.push_back("exit " + std::to_string(i)); };
    }
    static TouchEvent event(DisplayObject& target, TouchPhase phase, double x, double y) {
        return {.phase = phase, .id = 1, .x = x, .y = y, .target = &target};
    }
};

TEST_F(TouchTest, AGrabPullsThePieceAndAReleaseIntoASlotPlacesItOnce) {
    auto* p = piece(300, 300);
    auto& hooks = p->attached<DragHooks>();
    record(hooks);
    auto* strip = engine->stage().create<platform::Group>(nullptr);
    strip->setPosition(600, 0);
    // `valRegs` is optional and starts out empty here, so it must be filled before a region can be
    // added to it.
    hooks.valRegs.emplace();
    // The bounds are in the strip's own coordinates. With the strip at x 600, 100..300 becomes
    // 700..900 on the stage, so a piece brought to 800 is inside.
    common::Touch::addValidRegion(*hooks.valRegs, {.x1 = 100, .y1 = 200, .x2 = 300, .y2 = 400, .relativeGr = strip});

    down(300, 300);
    EXPECT_TRUE(hooks.isFocus);
    ASSERT_TRUE(hooks.tempJoint.has_value());
    EXPECT_EQ(engine->input().focus(1), p);
    slide({300, 300}, {800, 300}, 10);
    settle();
    EXPECT_NEAR(p->x(), 800, 15);
    EXPECT_EQ(hooks.validPos, 0);  // regions are looked at on moves: the body arrived after the last
    move(801, 300);
    EXPECT_EQ(hooks.validPos, 1);
    up(801, 300);

    EXPECT_EQ(calls, (std::vector<std::string>{"began", "enter", "end first"}));
    EXPECT_TRUE(hooks.corrPos);
    EXPECT_FALSE(hooks.isFocus);
    EXPECT_FALSE(hooks.tempJoint.has_value());
    EXPECT_EQ(engine->input().focus(1), nullptr);
    // Placing the piece puts its body to sleep; an active one could still be moved by the world.
    EXPECT_FALSE(engine->physics().bodyOf(*p)->active());
    const double placedX = p->x();
    frames(10);
    EXPECT_DOUBLE_EQ(p->x(), placedX);  // the owner moves it into place, not the world

    // A second grab wakes the body and clears the placement; a second placement is not the first.
    calls.clear();
    // The piece already lies in the region, so the press itself reports "enter" without a move.
    down(p->x(), 300);
    EXPECT_TRUE(engine->physics().bodyOf(*p)->active());
    EXPECT_FALSE(hooks.corrPos);
    up(p->x(), 300);
    EXPECT_EQ(calls, (std::vector<std::string>{"began", "enter", "end again"}));
}

TEST_F(TouchTest, OnlyAnExactFalseFromTheConditionRefusesTheGrab) {
    auto* p = piece(300, 300);
    auto& hooks = p->attached<DragHooks>();
    record(hooks);
    std::optional<bool> answer = false;
    // The hook reads `answer` by reference at each press, so changing the variable below changes
    // the outcome for the same piece.
    hooks.touchBeganCondition = [&] { return answer; };

    down(300, 300);
    EXPECT_FALSE(hooks.isFocus);
    EXPECT_FALSE(hooks.tempJoint.has_value());
    EXPECT_EQ(engine->input().focus(1), nullptr);
    // A refused press must leave no hold behind: these moves may not pull the piece.
    slide({300, 300}, {600, 300}, 5);
    settle(10);
    EXPECT_NEAR(p->x(), 300, 1e-3);
    up(600, 300);
    EXPECT_TRUE(calls.empty());

    answer.reset();  // no answer lets the touch through
    down(300, 300);
    EXPECT_TRUE(hooks.isFocus);
    EXPECT_EQ(calls, std::vector<std::string>{"began"});
}

TEST_F(TouchTest, AForcedStopEndsTheHoldAndLaterMovesNoLongerPull) {
    auto* p = piece(300, 300);
    auto& hooks = p->attached<DragHooks>();
    record(hooks);
    down(300, 300);
    slide({300, 300}, {400, 300}, 4);
    touch.forceStopTouch(p, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"began", "end"}));
    EXPECT_FALSE(hooks.isFocus);
    EXPECT_FALSE(hooks.tempJoint.has_value());
    EXPECT_EQ(engine->input().focus(1), nullptr);
    // The speed gained during the slide is cleared too, or the piece would drift on after the hold
    // ends.
    EXPECT_EQ(engine->physics().bodyOf(*p)->linearVelocity(), (Point{0, 0}));

    const double stoppedX = p->x();
    slide({400, 300}, {900, 300}, 5);
    settle(10);
    EXPECT_NEAR(p->x(), stoppedX, 1);
    up(900, 300);
    touch.forceStopTouch(p, true);  // no longer held: nothing
    EXPECT_EQ(calls.size(), 2U);
}

TEST_F(TouchTest, AGrabTurnsThePieceUprightInItsOwnTurn) {
    // Each pair is a start angle and the upright angle it turns to, by the shorter way: 200 goes
    // up 160 to 360, 179 goes back to 0. At exactly 180 both ways are equal and the turn goes up
    // to 360.
    const std::vector<std::pair<double, double>> cases{{200, 360}, {179, 0}, {180, 360}, {-170, 0}};
    for (auto [from, to] : cases) {
        auto* p = piece(300, 300);
        p->setRotation(from);
        down(300, 300);
        frames(4);
        // After four frames the turn is still under way; it is a movement, not a jump.
        EXPECT_NE(p->rotation(), to) << from;
        frames(6);
        EXPECT_NEAR(p->rotation(), to, 1e-3) << from;  // the body keeps single precision
        EXPECT_TRUE(engine->physics().bodyOf(*p)->fixedRotation());
        up(300, 300);
        EXPECT_TRUE(engine->physics().bodyOf(*p)->fixedRotation());  // fixRot, by default true
        // Removed so that the next piece, made at the same spot, is the one that receives the
        // press.
        p->removeSelf();
    }
}

TEST_F(TouchTest, AGrabPointIsPulledUnderTheFingerAndAnAxisLockHoldsTheOtherCoordinate) {
    auto* held = piece(300, 300);
    held->attached<DragHooks>().grabPoint = common::GrabPoint{.y = -50};  // the top edge, x following the touch
    down(320, 300);
    slide({320, 300}, {320, 330}, 3);
    settle();
    // The press was 20 right of the centre and the finger stays at x 320, so the centre stays at
    // 300. For y the grab point is 50 above the centre: the finger's 330 plus 50 gives 380.
    EXPECT_NEAR(held->x(), 300, 2);
    EXPECT_NEAR(held->y(), 380, 2);  // its top edge under the finger
    up(320, 330);

    auto* rail = piece(300, 800, {.axis = common::DragAxis::x});
    down(300, 800);
    slide({300, 800}, {600, 1100}, 6);
    settle();
    EXPECT_NEAR(rail->x(), 600, 2);
    EXPECT_NEAR(rail->y(), 800, 1);
    // The y at the time of the grab is remembered, and the lock holds the piece to it although the
    // finger goes down to 1100.
    EXPECT_DOUBLE_EQ(*rail->attached<DragHooks>().tempJointInitY, 800);
}

TEST_F(TouchTest, InAMovedGroupTheGrabPointStillLandsUnderTheFinger) {
    auto* tray = engine->stage().create<platform::Group>(nullptr);
    tray->setPosition(200, 100);
    auto* held = piece(300, 300);
    tray->insert(*held);
    held->attached<DragHooks>().grabPoint = common::GrabPoint{.y = -50};
    // The piece's own (300, 300) plus the tray's (200, 100) is (500, 400) on the stage. The
    // finger's final 430 is 330 inside the tray, and the 50 from top edge to centre makes 380.
    down(500, 400);
    slide({500, 400}, {500, 430}, 3);
    settle();
    EXPECT_NEAR(held->x(), 300, 2);
    EXPECT_NEAR(held->y(), 380, 2);  // in the tray: its top edge at the finger's 430
}

TEST_F(TouchTest, ASecondFingerOnAHeldPieceTakesTheDragOver) {
    auto* p = piece(300, 300);
    auto& hooks = p->attached<DragHooks>();
    down(300, 300);
    engine->input().touchDown(2, {320, 320});
    frames(1);
    EXPECT_TRUE(hooks.isFocus);
    EXPECT_EQ(engine->input().focus(2), p);
    EXPECT_EQ(engine->input().focus(1), nullptr);
    engine->input().touchMove(2, {600, 320});
    frames(1);
    settle();
    // The second finger landed 20 right of the centre and keeps that distance: 600 - 20 = 580.
    EXPECT_NEAR(p->x(), 580, 2);
    engine->input().touchUp(2, {600, 320});
    frames(1);
    EXPECT_FALSE(hooks.isFocus);
}

TEST_F(TouchTest, SecondFingerOutsideAHeldPieceEndsTheDrag) {
    auto* p = piece(300, 300);
    auto& hooks = p->attached<DragHooks>();
    record(hooks);
    down(300, 300);
    // The point is far outside the box, so the event is handed to the drag directly. It ends the
    // hold of finger 1 and does not start one for finger 2.
    EXPECT_FALSE(touch.onTouchDrag({.phase = TouchPhase::began, .id = 2, .x = 900, .y = 900, .target = p}));
    EXPECT_FALSE(hooks.isFocus);
    EXPECT_EQ(engine->input().focus(1), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"began"});  // no touchEnd from this stop
}

// Region hooks, with the piece placed by hand and the events sent straight to the drag.
class RegionTest : public TouchTest {
  protected:
    // Runs after the `TouchTest` constructor, so gravity is already off. `hooks` points into data
    // attached to `p` and is valid only as long as the piece is.
    void SetUp() override {
        p = piece(0, 0);
        hooks = &p->attached<DragHooks>();
        record(*hooks);
        hooks->valRegs.emplace();
    }
    // Regions are numbered from 1 in the order they are added, which is what `validPos` and "exit
    // n" show; `id` is separate from that number. The y range is the same for each, and `at` keeps
    // y at 0, so x alone decides.
    void region(double x1, double x2, bool sticks, std::optional<int> id = {}, bool forceRelease = false) {
        common::Touch::addValidRegion(*hooks->valRegs, {.x1 = x1,
                                                        .y1 = -50,
                                                        .x2 = x2,
                                                        .y2 = 50,
                                                        .relativeGr = &engine->stage().root(),
                                                        .sticks = sticks,
                                                        .valPosID = id,
                                                        .forceRelease = forceRelease});
    }
    void at(double x, TouchPhase phase) {
        // The position is set before the event because the drag tests where the piece is, not
        // where the finger is. No frames run in between, so the joint cannot pull it away.
        p->setPosition(x, 0);
        touch.onTouchDrag(event(*p, phase, x, 0));
    }
    platform::Rect* p = nullptr;
    DragHooks* hooks = nullptr;
};

TEST_F(RegionTest, MovesBetweenRegionsTellTheHooksUnlessTheyShareAnId) {
    region(100, 200, false, 7);
    region(201, 300, false, 7);
    region(301, 400, false);
    at(0, TouchPhase::began);
    at(150, TouchPhase::moved);
    at(250, TouchPhase::moved);  // same id: still inside
    at(350, TouchPhase::moved);
    at(500, TouchPhase::moved);
    // The piece entered through region 1 but leaves with "exit 2": the silent step between the two
    // regions that share id 7 still updated the current number. Leaving is reported before the
    // next entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"began", "enter", "exit 2", "enter", "exit 3"}));
}

TEST_F(RegionTest, TheFirstOfOverlappingRegionsHoldsAndEdgesCountAsInside) {
    region(100, 200, true);
    region(150, 300, true);
    // This point is on the right edge of region 1 and on the lower edge of both, so it lies in
    // both and the one added first is returned.
    p->setPosition(200, 50);
    EXPECT_EQ(touch.checkObjValidPos(*p), 1);
    p->setPosition(250, 0);
    EXPECT_EQ(touch.checkObjValidPos(*p), 2);
    // The check also stores its result in `validPos`, even when no touch is going on.
    EXPECT_EQ(hooks->validPos, 2);
    p->setPosition(250, 51);
    EXPECT_EQ(touch.checkObjValidPos(*p), 0);
}

TEST_F(RegionTest, EnteringAForceReleaseRegionDropsThePieceBeforeTheEnterHook) {
    region(-10, 10, false, {}, true);
    region(100, 200, false, {}, true);
    at(0, TouchPhase::began);  // a grab inside does not release
    EXPECT_TRUE(hooks->isFocus);
    at(50, TouchPhase::moved);
    // Entering region 2 releases the piece at once. It is a region that does not stick, so the
    // release reports "exit 2" and then the end, and only afterwards comes "enter". An enter hook
    // therefore finds the piece already dropped.
    at(150, TouchPhase::moved);
    EXPECT_FALSE(hooks->isFocus);
    EXPECT_EQ(calls, (std::vector<std::string>{"began", "enter", "exit 1", "exit 2", "end first", "enter"}));
}

TEST_F(RegionTest, ReleasesOutsideAndInsidePassingRegionsCallTheExitHook) {
    region(100, 200, false);
    int validPosAtEnd = -1;
    // Replaces the recorded hook to catch `validPos` as it is during the call; the other recorded
    // hooks stay in place.
    hooks->touchEnd = [&](DisplayObject&, std::optional<bool>) {
        validPosAtEnd = hooks->validPos;
        calls.push_back("end");
    };
    at(0, TouchPhase::began);
    at(150, TouchPhase::moved);
    at(150, TouchPhase::ended);
    EXPECT_EQ(validPosAtEnd, 1);
    // The release was inside the region, but a region that does not stick never counts as a
    // correct position.
    EXPECT_FALSE(hooks->corrPos);

    calls.clear();
    at(150, TouchPhase::began);
    p->setPosition(500, 0);  // carried out without a move event
    // The release looks at the position again, so the exit is reported, before the end, although
    // no move event showed the piece leaving.
    touch.onTouchDrag(event(*p, TouchPhase::ended, 500, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"began", "enter", "exit 1", "end"}));
}

TEST_F(RegionTest, ARegionWithoutItsGroupIsReportedAndTestedInTheObjectsOwnFrame) {
    auto* gone = engine->stage().create<platform::Group>(nullptr);
    common::Touch::addValidRegion(*hooks->valRegs, {.x1 = 0, .y1 = 0, .x2 = 10, .y2 = 10, .relativeGr = gone});
    // Removed only after the region was added, which leaves the region naming a group that is
    // gone. The bounds are then compared with the piece's own x and y, so (5, 5) is still found in
    // 0..10, and the log gets an error.
    gone->removeSelf();
    p->setPosition(5, 5);
    EXPECT_EQ(touch.checkObjValidPos(*p), 1);
    EXPECT_NE(takeLog().find("Error: In checkObjValidPos relativeGr is a nil object!"), std::string::npos);
}

TEST_F(TouchTest, TouchLimitsCountIncludeEdgesInAndExcludeEdgesOut) {
    auto* include = rect(100, 100);  // 50..150
    auto* exclude = rect(400, 100);  // 350..450
    const std::vector<platform::Ref<DisplayObject>> in{include}, out{exclude};
    EXPECT_TRUE(common::Touch::touchableArea(150, 150, &in, nullptr));
    EXPECT_FALSE(common::Touch::touchableArea(151, 100, &in, nullptr));
    // An edge counts as part of an include area but not of an exclude area: 350 may be touched,
    // 351 may not.
    EXPECT_TRUE(common::Touch::touchableArea(350, 100, nullptr, &out));
    EXPECT_FALSE(common::Touch::touchableArea(351, 100, nullptr, &out));
    EXPECT_TRUE(common::Touch::touchableArea(100, 100, &in, &out));  // with an include list the other is not read

    auto* p = piece(400, 100);
    p->attached<DragHooks>().excludeRects = out;
    // The press lies within the piece but also within the excluded 350..450, so no drag starts.
    down(420, 100);
    EXPECT_FALSE(p->attached<DragHooks>().isFocus);
}

TEST_F(TouchTest, ThePlainDragFollowsTheFingerWithinItsLimits) {
    auto* r = rect(300, 300);
    slots.initTransitions(*r);
    auto& hooks = r->attached<DragHooks>();
    common::TouchLimits limits{.axis = common::DragAxis::x, .xMin = 100, .xMax = 600};
    // `limits` is captured by reference, so assigning to it further down changes the rules for the
    // next drag without a new listener.
    r->attached<common::ListenerObject>().touch = [&](const TouchEvent& e) {
        return touch.onTouchDragSimple(e, {.touchParams = limits});
    };
    listeners.addTouchListener(r);
    int ended = 0;
    hooks.touchEnd = [&](DisplayObject&, std::optional<bool> second) {
        EXPECT_FALSE(second.has_value());
        ++ended;
    };

    down(320, 300);
    move(420, 500);
    // The press was 20 right of the centre and that distance is kept, so the finger's 420 puts the
    // piece at 400, a movement of 100.
    EXPECT_DOUBLE_EQ(r->x(), 400);
    EXPECT_DOUBLE_EQ(r->y(), 300);  // the locked axis stays
    EXPECT_DOUBLE_EQ(*hooks.dragMoveX, 100);
    EXPECT_FALSE(hooks.dragMoveY.has_value());
    move(900, 300);
    // Without limits the piece would be at 900 - 20 = 880; `xMax` holds it at 600.
    EXPECT_DOUBLE_EQ(r->x(), 600);
    up(900, 300);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(hooks.isFocus);

    limits = {.xMin = 100, .xMax = 50};  // a maximum below the minimum wins
    down(600, 300);
    // The finger asks for x 0, the minimum for 100 and the maximum for 50, and the maximum
    // decides. The new limits have no axis lock, so y now follows to 0.
    move(0, 0);
    EXPECT_DOUBLE_EQ(r->x(), 50);
    EXPECT_DOUBLE_EQ(r->y(), 0);
}

TEST_F(TouchTest, FeedbackGrowsOnPressAndReturnsWhereverTheFingerLifts) {
    auto* button = rect(300, 300);
    slots.initTransitions(*button);
    int below = 0;
    // Counts the touches that get past the button to the root; the comma expression counts first
    // and then returns false.
    engine->stage().root().setTouchListener([&](const TouchEvent&) { return ++below, false; });
    touch.addTouchFeedback({.obj = button, .dur = 300});

    up(300, 300);  // an ended without a press does nothing
    EXPECT_DOUBLE_EQ(button->xScale(), 1);

    down(300, 300);
    EXPECT_EQ(below, 1);  // the touch travels on
    frames(12);
    EXPECT_NEAR(button->xScale(), 1.3, 1e-9);
    EXPECT_TRUE(button->attached<DragHooks>().touchFeedbackOn);
    // The finger leaves the button before it lifts. The button must still hear of the lift, or it
    // would stay enlarged.
    move(900, 900);
    up(900, 900);
    frames(12);
    EXPECT_NEAR(button->xScale(), 1, 1e-9);
    EXPECT_FALSE(button->attached<DragHooks>().touchFeedbackOn);
}

TEST_F(TouchTest, BodiesRebuildFromWhatIsStoredAndWhatIsPassed) {
    auto* r = rect(300, 300);
    touch.addPhBody({.obj = r,
                     .bodyData = common::BodyData{.shapes = {{-10, -10, 10, -10, 10, 10}}, .density = 2},
                     .density = 5,
                     .isStatic = true});
    // A reference into the attached fields, so after the second `addPhBody` it shows the new
    // values.
    auto& f = r->attached<common::PhysicsFields>();
    EXPECT_DOUBLE_EQ(f.density, 2);  // the record beats the parameter on a first build
    EXPECT_EQ(engine->physics().bodyOf(*r)->type(), platform::BodyType::fixed);
    EXPECT_DOUBLE_EQ(engine->physics().bodyOf(*r)->linearDamping(), 1);

    // Switched off before the rebuild to show that being inactive is carried over to the new body,
    // while being static is not.
    engine->physics().bodyOf(*r)->setActive(false);
    touch.addPhBody({.obj = r, .density = 5, .linDamp = 3});
    EXPECT_DOUBLE_EQ(f.density, 5);  // the parameter beats the stored value on a rebuild
    auto* body = engine->physics().bodyOf(*r);
    EXPECT_EQ(body->type(), platform::BodyType::dynamic);  // no `static`: dynamic again
    EXPECT_FALSE(body->active());
    EXPECT_NEAR(body->linearDamping(), 3, 1e-6);
    EXPECT_NEAR(body->angularDamping(), 0.1, 1e-6);
    // The second call passed no `bodyData`; the stored record survives it and is there for later
    // rebuilds.
    EXPECT_TRUE(f.bodyData.has_value());
}

TEST_F(TouchTest, OffsetsSumTheAncestorsAndTheVisibleAreaTestUsesTheScreen) {
    auto* outer = engine->stage().create<platform::Group>(nullptr);
    auto* inner = engine->stage().create<platform::Group>(outer);
    outer->setPosition(10, 20);
    inner->setPosition(100, 200);
    auto* r = engine->stage().create<platform::Rect>(inner, 10, 10);
    common::Touch::setParentsOffset(*r);
    // The offset is the sum over both groups, 10 + 100 across and 20 + 200 down.
    EXPECT_DOUBLE_EQ(r->attached<DragHooks>().parentsOffsetXForDrag, 110);
    EXPECT_DOUBLE_EQ(r->attached<DragHooks>().parentsOffsetYForDrag, 220);

    EXPECT_TRUE(touch.objOutOfVisibleArea({.xMin = -100, .yMin = 0, .xMax = -1, .yMax = 10}));
    // An area that ends at 0 still touches the screen's edge and counts as visible; one that ends
    // at -1 does not.
    EXPECT_FALSE(touch.objOutOfVisibleArea({.xMin = -100, .yMin = 0, .xMax = 0, .yMax = 10}));
}

}  // namespace
