/*
 * Covers how handlers are registered and removed on display objects, how cleanup releases what an
 * object owns, and how a sound with a single slot is restarted. Handlers are stored on the object
 * as attached data, and the listeners helper switches them on and off there, so the tests check
 * both the flags and the events that arrive. The cleanup tests hang timers, joints and bodies on
 * objects, release them, and look at copied handles or at a list of removed joints. Where events
 * must not pass, a listener on the stage root counts those that got through.
 */
#include <string>
#include <vector>

#include "helpers_fixture.hpp"
#include "platform/display/group.hpp"
#include "platform/system/native_ui.hpp"

namespace {

using common::ListenerObject;
using platform::DisplayObject;
using platform::TouchEvent;

class ListenersTest : public testing_support::HelpersTest {
  protected:
    // A touch handler that counts what it hears.
    platform::Rect* counted(int& count) {
        // The counter is captured by reference and has to outlive the touches. Only the began
        // phase counts, so a press and its release add one, and returning true consumes the event.
        auto* r = rect(300, 300);
        r->attached<ListenerObject>().touch = [&count](const TouchEvent& e) {
            if (e.phase == platform::TouchPhase::began) ++count;
            return true;
        };
        return r;
    }
    void tapAt(double x, double y) {
        down(x, y);
        up(x, y);
    }
};

TEST_F(ListenersTest, RegistrationIsOnceAndARemoveWithKeptHandlersCanBeUndone) {
    int heard = 0;
    auto* r = counted(heard);
    listeners.addTouchListener(r);
    // A second registration must not make the handler run twice for one touch; a single tap is
    // expected to count 1.
    listeners.addTouchListener(r);
    tapAt(300, 300);
    EXPECT_EQ(heard, 1);

    // The second argument keeps the stored handler while the object stops listening, which is what
    // lets the later add work without setting the handler again.
    listeners.removeTouchListener(r, true);
    EXPECT_FALSE(r->attached<ListenerObject>().hasTL);
    tapAt(300, 300);
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(r->attached<ListenerObject>().touch);

    listeners.addTouchListener(r);  // the same handler is live again
    tapAt(300, 300);
    EXPECT_EQ(heard, 2);

    r->attached<common::DragHooks>().touchMoved = [](DisplayObject&) {};
    // Without that argument, removal also clears the stored touch handler and the drag hook that
    // goes with it.
    listeners.removeTouchListener(r);
    EXPECT_FALSE(r->attached<ListenerObject>().touch);
    EXPECT_FALSE(r->attached<common::DragHooks>().touchMoved);
}

TEST_F(ListenersTest, RemovingWhatWasNeverAddedKeepsTheHandlersAndAbsentObjectsAreReported) {
    auto* r = rect();
    auto& l = r->attached<ListenerObject>();
    l.tap = [](const platform::TapEvent&) { return true; };
    l.collision = [](const platform::CollisionEvent&) {};
    // The handlers were stored but not registered. Removal acts on what is registered, so both
    // survive.
    listeners.removeTapListener(r);
    listeners.removeCollisionListener(r);
    EXPECT_TRUE(l.tap);
    EXPECT_TRUE(l.collision);

    listeners.removeTapListener(nullptr);
    listeners.removeTouchTapListener(nullptr);
    // Adding a video listener to no object is silent: three calls on null, but two lines in the
    // log.
    listeners.addVideoListener(nullptr);
    EXPECT_EQ(takeLog(), "removeTapListener has no obj\nremoveTouchTapListener has no obj\n");
}

TEST_F(ListenersTest, ABlockerOfTapsLeavesTheTouchAsItWas) {
    int heard = 0;
    auto* r = counted(heard);
    listeners.addDummyTouchTap(*r, common::DummyKind::tap);
    EXPECT_FALSE(r->attached<ListenerObject>().hasTL);
    EXPECT_TRUE(r->attached<ListenerObject>().hasTapL);
    // The blocker filled in the tap side alone, so the touch handler stored by counted() is the
    // one that gets registered here.
    listeners.addTouchListener(r);
    tapAt(300, 300);
    EXPECT_EQ(heard, 1);  // still its own handler
}

TEST_F(ListenersTest, TheScreenBlockerSwallowsTouchesAndTapsOverTheWholeScreen) {
    int below = 0, tapsBelow = 0;
    // The root hears what no object above it has consumed. The comma expression counts the event
    // and then returns false, leaving it unconsumed.
    engine->stage().root().setTouchListener([&](const TouchEvent&) { return ++below, false; });
    engine->stage().root().setTapListener([&](const platform::TapEvent&) { return ++tapsBelow, false; });
    auto* blocker = listeners.createDummyTouchBut();
    EXPECT_DOUBLE_EQ(blocker->width(), screen.screenW);
    // Fully transparent, yet it still has to catch touches, as the tap near the lower left corner
    // shows.
    EXPECT_DOUBLE_EQ(blocker->alpha(), 0);
    tapAt(10, 2000);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(tapsBelow, 0);
}

TEST_F(ListenersTest, TheTapButtonOpensItsLinkOrRunsItsActionAndLetsTheTapThrough) {
    // The cast is to a reference, so it throws if the engine runs with another kind of native
    // interface.
    auto& ui = dynamic_cast<platform::RecordingNativeUi&>(engine->nativeUi());
    int actions = 0, tapsBelow = 0;
    bool allowed = true;
    engine->stage().root().setTapListener([&](const platform::TapEvent&) { return ++tapsBelow, false; });
    listeners.createButton({.x = 100,
                            .y = 100,
                            .link = "https://example.org/",
                            .tapAction = [&] { ++actions; },
                            .actionCondition = [&](platform::Rect&) { return allowed; }});
    tapAt(150, 100);
    frames(1);
    auto events = ui.takeEvents();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].kind, "url");
    EXPECT_EQ(actions, 0);  // the link wins
    EXPECT_EQ(tapsBelow, 1);

    // The condition is asked at each tap, not when the button is made. When refused, neither link
    // nor action runs, but the tap still reaches the root.
    allowed = false;
    tapAt(150, 100);
    EXPECT_TRUE(ui.takeEvents().empty());
    EXPECT_EQ(tapsBelow, 2);

    auto* plain = listeners.createButton({.x = 500, .y = 500, .tapAction = [&] { ++actions; }});
    tapAt(550, 500);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(plain->fill(), (platform::Color{0.8, 0.8, 0.8, 1}));
}

// ---- cleanup ----

class CleanupTest : public testing_support::HelpersTest {
  protected:
    // A stand-in joint that tells when it was removed and whether its body still stood.
    struct FakeJoint {
        // Notes its name in the test's list when removed, with a suffix if the object has no body
        // at that moment. The order of the list and the absence of suffixes then show the order of
        // release. Both pointers are borrowed, so the object must still be readable when remove()
        // runs.
        CleanupTest* test;
        std::string name;
        const DisplayObject* object;
        void remove() const {
            test->removed.push_back(name + (test->engine->physics().bodyOf(*object) ? "" : " (no body)"));
        }
    };
    DisplayObject* owner(platform::Group* parent, const std::string& name) {
        // The cast gives the two branches a common type, since a group and a rectangle pointer do
        // not convert to each other.
        DisplayObject* o = parent == nullptr
                               ? static_cast<DisplayObject*>(engine->stage().create<platform::Group>(nullptr))
                               : engine->stage().create<platform::Rect>(parent, 10, 10);
        touch.addPhBody({.obj = o, .bodyShape = std::vector<double>{-5, -5, 5, -5, 5, 5, -5, 5}, .isStatic = true});
        o->attached<common::OwnedResources>().myJoint = FakeJoint{this, name, o};
        return o;
    }
    platform::Group* group(platform::Group* parent, const std::string& name) {
        auto* g = engine->stage().create<platform::Group>(parent);
        touch.addPhBody({.obj = g, .bodyShape = std::vector<double>{-5, -5, 5, -5, 5, 5, -5, 5}, .isStatic = true});
        g->attached<common::OwnedResources>().myJoint = FakeJoint{this, name, g};
        return g;
    }
    platform::TimerHandle timer() {
        // Far longer than the frames these tests step, so a timer that is not running was
        // cancelled and did not run out. It belongs to the fixture's token and not to a display
        // object, so removing an object does not end it.
        return engine->timers().start(timerOwner.token(),
                                      {.delay = 10000, .iterations = 1, .onTick = [](const platform::TimerEvent&) {}});
    }
    std::vector<std::string> removed;
    platform::Lifetime timerOwner;
};

TEST_F(CleanupTest, ATreeIsReleasedDepthFirstWithJointsBeforeTheirBodies) {
    auto* top = group(nullptr, "top");
    auto* a = group(top, "a");
    owner(a, "a1");
    owner(a, "a2");
    auto* empty = group(top, "empty");
    owner(top, "b");
    cleanup.cleanUpDisplayObjects(top);
    // Children go before their parent and in the order they were added: a1 and a2, then a, and top
    // at the very end. No name carries the suffix, so each joint was removed while its body still
    // stood.
    EXPECT_EQ(removed, (std::vector<std::string>{"a1", "a2", "a", "empty", "b", "top"}));
    EXPECT_FALSE(top->alive());
    EXPECT_FALSE(empty->alive());
    EXPECT_EQ(engine->physics().bodyCount(), 0U);
}

TEST_F(CleanupTest, KeepingTheGroupEmptiesItAndCancelsOnlyItsTransitions) {
    auto* scene = engine->stage().create<platform::Group>(nullptr);
    slots.initTransitions(*scene);
    auto& l = scene->attached<ListenerObject>();
    l.tap = [](const platform::TapEvent&) { return true; };
    listeners.addTapListener(scene);
    scene->attached<common::OwnedResources>().myTimer = timer();
    bool moved = false;
    animators.moveXY(
        {.obj = scene, .x = 100, .dur = 100, .func = [&] { moved = true; }, .transIndex = common::Slot::move});
    // Held through a Ref because it is checked ten frames after the removal, by when a plain
    // pointer could not be relied on.
    const platform::Ref<DisplayObject> child(engine->stage().create<platform::Rect>(scene, 10, 10));

    cleanup.cleanUpDisplayObjects(scene, true);
    // About 333 ms, well past the 100 ms of the move, so its callback would have run had the
    // transition not been cancelled.
    frames(10);
    EXPECT_TRUE(scene->alive());
    EXPECT_EQ(scene->numChildren(), 0U);
    EXPECT_FALSE(child);
    EXPECT_FALSE(moved);
    EXPECT_TRUE(scene->findAttached<common::TransitionSlots>()->slots.empty());
    // With the group kept, its own listener and timer stay in force; the children and the
    // transitions are what goes.
    EXPECT_TRUE(l.hasTapL);
    EXPECT_TRUE(scene->attached<common::OwnedResources>().myTimer->running());
}

TEST_F(CleanupTest, ASingleObjectReleasesItsOwnFieldsOnlyAndRemovesItsChildrenUnreleased) {
    auto* g = engine->stage().create<platform::Group>(nullptr);
    auto* child = engine->stage().create<platform::Rect>(g, 10, 10);
    auto& own = g->attached<common::OwnedResources>();
    own.myTimer = timer();
    // The empty handle in the middle must not stop the loop from reaching the third timer.
    own.myTimers = {timer(), {}, timer()};
    own.soundsTable = std::make_unique<common::SoundsTable>();
    child->attached<common::OwnedResources>().myTimer = timer();
    // Handles are copied out first: cleanup empties the group's list, and the child is removed
    // along with the group.
    const platform::TimerHandle childTimer = *child->attached<common::OwnedResources>().myTimer;
    const platform::TimerHandle kept = own.myTimers[0];
    auto& hooks = g->attached<common::DragHooks>();
    hooks.includeRects.emplace();
    hooks.excludeRects.emplace();

    cleanup.cleanUpDisplaySingleObject(g);
    EXPECT_FALSE(g->alive());
    EXPECT_FALSE(child->alive());
    EXPECT_FALSE(kept.running());
    EXPECT_TRUE(own.myTimers.empty());
    EXPECT_FALSE(own.soundsTable);
    // The child disappears with its parent, but nothing it owned is released. A tree whose
    // children own resources needs cleanUpDisplayObjects.
    EXPECT_TRUE(childTimer.running());
    EXPECT_FALSE(hooks.includeRects.has_value());
    EXPECT_TRUE(hooks.excludeRects.has_value());  // only the list in use is dropped

    cleanup.cleanUpDisplaySingleObject(g);  // removed: silently nothing
    cleanup.cleanUpDisplayObjects(nullptr);
    // One line only, from the null call; repeating the single cleanup on a removed object logged
    // nothing.
    EXPECT_EQ(takeLog(), "ERROR!! cleanUpDisplayObjects was called wil nil obj\n");
}

TEST_F(CleanupTest, TimersAndJointsAreReleasedByKind) {
    auto* r = rect();
    auto& own = r->attached<common::OwnedResources>();
    own.myTimer = timer();
    own.myTimers = {timer(), timer()};
    const platform::TimerHandle single = *own.myTimer, first = own.myTimers[0];
    cleanup.cleanTimers(*r, common::TimerKind::myTimers);
    EXPECT_TRUE(single.running());
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(own.myTimers.empty());
    cleanup.cleanTimers(*r, common::TimerKind::myTimer);
    EXPECT_FALSE(single.running());
    EXPECT_FALSE(own.myTimer.has_value());

    own.myJoints = std::vector<common::OwnedJoint>{FakeJoint{this, "j1", r}, FakeJoint{this, "j2", r}};
    own.myJoint = FakeJoint{this, "j", r};
    cleanup.cleanJoints(*r);
    // The single joint goes first, then the list from its last entry to its first. The suffix is
    // expected, because this rectangle was given no body.
    EXPECT_EQ(removed, (std::vector<std::string>{"j (no body)", "j2 (no body)", "j1 (no body)"}));
    EXPECT_FALSE(own.myJoints.has_value());
}

TEST_F(CleanupTest, TheDragJointAndTheBodyGoWithTheObjectAndTheWorldStopsOnce) {
    engine->physics().start();
    auto* r = rect(300, 300);
    slots.initTransitions(*r);
    touch.addPhBody({.obj = r});
    r->attached<ListenerObject>().touch = [this](const TouchEvent& e) { return touch.onTouchDrag(e); };
    listeners.addTouchListener(r);
    down(300, 300);
    // Pressing the object creates the drag joint. The handle is copied because cleanup also clears
    // the field it came from.
    ASSERT_TRUE(r->attached<common::DragHooks>().tempJoint.has_value());
    const platform::TouchJoint joint = *r->attached<common::DragHooks>().tempJoint;

    cleanup.cleanUpDisplayObjects(r);
    EXPECT_FALSE(joint.alive());
    EXPECT_EQ(engine->physics().bodyCount(), 0U);

    int cleared = 0;
    cleanup.clearCommon = [&] { ++cleared; };
    // The world was started directly, so physicsActive is still false and it is left running.
    // clearCommon runs on both calls; the second also stops the world and resets the flag.
    cleanup.destroyCommon();  // never marked active: the world goes on
    EXPECT_TRUE(engine->physics().running());
    cleanup.physicsActive = true;
    cleanup.destroyCommon();
    EXPECT_FALSE(engine->physics().running());
    EXPECT_FALSE(cleanup.physicsActive);
    EXPECT_EQ(cleared, 2);
}

// ---- a one-slot sound restarted ----

using RestartSoundTest = testing_support::HelpersTest;

TEST_F(RestartSoundTest, RestartingAOneSlotSoundAlwaysPlaysIt) {
    // The file has to exist before it is loaded. It lasts a second and the test steps nine frames,
    // about 300 ms, so the sound is still playing at every restart and at the final refusal.
    writeTone("tick.wav", 1000);
    common::SoundsTable table;
    sounds.loadSounds(table, {{.id = "tick", .fileName = "tick.wav", .noEcho = true}}, "");
    auto first = sounds.playSound({.soundsTable = &table, .id = "tick"});
    // A missing channel counts as 0 here, so this fails on a refused sound as well, before
    // anything dereferences the channel.
    ASSERT_GT(first->channel.value_or(0), 0);
    frames(3);
    for (int i = 0; i < 3; ++i) {
        auto again = sounds.playSound({.soundsTable = &table, .id = "tick", .stopCurrent = true});
        ASSERT_GT(again->channel.value_or(0), 0) << i;
        EXPECT_TRUE(engine->audio().isPlaying(*again->channel));
        EXPECT_TRUE(sounds.isSoundPlaying(table, "tick"));
        frames(2);
    }
    auto blocked = sounds.playSound({.soundsTable = &table, .id = "tick"});  // no stop: the one slot is taken
    EXPECT_FALSE(blocked->channel.has_value());
}

}  // namespace
