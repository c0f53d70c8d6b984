/*
 * Feeds made-up touch events to the touch reactions and checks which clip they ask for and which
 * part they mutate. The sequencer is the real one, but its clip loader is a fake that notes each
 * requested name and returns a short clip. The hooks for the clock, the creature's position and
 * the toy read the fixture's fields when called, so a test can change them between events.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "creature/clip_authoring.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/creature_touch.hpp"
#include "platform/system/random.hpp"

using namespace creature;

namespace {

// The touch reactions over a sequencer that records what it was asked to start.
class TouchTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    // Builds a new touch object whose two settings stay fixed until the next reset. The clock, the
    // creature's position, the toy's answers and the list of mutations are kept, so a test that
    // resets again must set or clear them itself.
    void reset(bool torsoSolved = true, std::optional<bool> mutateOnTouch = true) {
        seq.init({.loadClip = [this](std::string_view n) -> ClipHandle {
                      requested.emplace_back(n);
                      // Every name gets the same 60-frame motion, so the checks depend on which
                      // clip was asked for and not on how it moves.
                      authoring::Motion m(60);
                      m.path(authoring::Ch::rootX, {authoring::at(765, 1)});
                      ClipProperties p;
                      p.soft = true;
                      if (n == "snore") p.loops = -1;
                      return std::make_shared<const AnimClip>(
                          authoring::makeClip(m, {.name = std::string(n), .properties = p, .everyFrame = false}));
                  },
                  .random = &random,
                  .getCharX = [this] { return charX; }});
        touch = std::make_unique<CreatureTouch>(
            seq, CreatureTouchHooks{.interCharTouch = [this](const CreatureTouchEvent&) { return toyTakesTouch; },
                                    .interCharDrag = [this](std::string_view) { return toyTakesDrag; },
                                    .randMutate = [this](std::string_view part) { mutated.emplace_back(part); },
                                    .getPuzzleComplete = [torsoSolved](std::string_view) { return torsoSolved; },
                                    .nowMs = [this] { return clock; },
                                    .getCharX = [this] { return charX; },
                                    .mutateOnTouch = mutateOnTouch});
        requested.clear();
    }
    // A drag from (0, 0) through the given points, on one group.
    void drag(DragGroup g, std::vector<std::pair<double, double>> points) {
        // The points are absolute. Since the drag begins at (0, 0), each point is also the total
        // travel, and the difference between neighbours is the step. No end is sent, so the touch
        // stays down.
        touch->onBodyDrag(g, {.phase = TouchPhase::began, .x = 0, .y = 0});
        for (auto [x, y] : points) touch->onBodyDrag(g, {.phase = TouchPhase::moved, .x = x, .y = y});
    }
    std::string lastRequest() const { return requested.empty() ? "" : requested.back(); }

    platform::Random random{4};
    Animations seq;
    std::unique_ptr<CreatureTouch> touch;
    std::vector<std::string> requested, mutated;
    double clock = 1000;
    std::optional<double> charX = 768;
    bool toyTakesTouch = false, toyTakesDrag = false;
};

}  // namespace

TEST_F(TouchTest, DragsChooseTheirClipByGroupDistanceAndStep) {
    struct Case {
        DragGroup group;
        std::vector<std::pair<double, double>> moves;
        bool torsoSolved;
        std::string clip;
    };
    // With the torso solved, the travel must exceed 40, and the size of the last step then chooses
    // between hard and soft. Moving to 20, 30 and 41 ends with a step of 11, so the clip is soft.
    // Before the torso is solved, a travel of 12 is enough.
    const std::vector<Case> cases{
        {DragGroup::body, {{20, 0}, {60, 0}}, true, "moveRightHard"},  // last step 40 > 33
        {DragGroup::body, {{20, 0}, {30, 0}, {41, 0}}, true, "moveRightSoft"},
        {DragGroup::body, {{-20, 0}, {-60, 0}}, true, "moveLeftHard"},
        {DragGroup::body, {{-25, 0}, {-45, 0}}, true, "moveLeftSoft"},
        {DragGroup::headNeck, {{20, 0}, {60, 0}}, true, "moveHeadRight"},
        {DragGroup::headNeck, {{-20, 0}, {-60, 0}}, true, "moveHeadLeft"},
        {DragGroup::body, {{0, 20}, {0, 50}}, true, "pushDown"},
        {DragGroup::headNeck, {{0, -20}, {0, -50}}, true, "pullUp"},
        {DragGroup::body, {{30, 30}, {70, 70}}, true, "pushDown"},     // a diagonal: the vertical wins
        {DragGroup::body, {{6, 0}, {12, 0}}, false, "moveRightSoft"},  // before the torso is solved
        {DragGroup::body,
         {{4, 0}, {8, 0}, {12, 0}, {16, 0}, {20, 0}, {24, 0}, {28, 0}, {32, 0}, {36, 0}, {40, 0}, {44, 0}, {48, 0}},
         true,
         ""},                                             // steps of 4 never start a clip
        {DragGroup::body, {{20, 0}, {40, 0}}, true, ""},  // 40 is not beyond 40
    };
    for (const auto& c : cases) {
        reset(c.torsoSolved);
        drag(c.group, c.moves);
        EXPECT_EQ(lastRequest(), c.clip) << c.clip << " after " << c.moves.size() << " moves";
    }
}

TEST_F(TouchTest, OneClipPerTouchFromWhereTheCreatureStands) {
    charX = 900;
    // The move to 60 starts the clip; the moves to 120 and 200 belong to the same touch and must
    // not start another.
    drag(DragGroup::body, {{20, 0}, {60, 0}, {120, 0}, {200, 0}});
    EXPECT_EQ(requested.size(), 1U);
    ASSERT_NE(seq.getCurAnim(), nullptr);
    // The offset is 900 - 768 = 132, measured from the fixture's default position and not from the
    // 765 at which the clip's path begins.
    EXPECT_EQ(seq.getCurAnim()->charOffsetX, 132);
    EXPECT_EQ(seq.getCurAnim()->endFr, 30);
    // The hard step's end frame stays on a vertical clip chosen in the same move.
    reset();
    drag(DragGroup::body, {{20, 20}, {60, 60}});
    EXPECT_EQ(lastRequest(), "pushDown");
    EXPECT_EQ(seq.getCurAnim()->endFr, 30);
    // A toy that takes the drag gets it instead.
    reset();
    toyTakesDrag = true;
    drag(DragGroup::body, {{20, 0}, {60, 0}});
    EXPECT_TRUE(requested.empty());
}

TEST_F(TouchTest, TapsMutateWithinEightyUnitsAndOncePerTouch) {
    struct Case {
        double endX, endY;
        bool mutates;
    };
    // Each axis is judged by itself: (50, 79) is about 93 units away in a straight line and still
    // mutates, while 80 along one axis is already too far, in either direction.
    for (const auto& c : std::vector<Case>{{50, 79, true}, {80, 0, false}, {0, -80, false}, {-79, 0, true}}) {
        reset();
        PartTouchState arm{.bpName = "arms"};
        // Moves the clock well past the 20 ms in which a touch on another part is ignored.
        clock += 100;
        touch->onPartTouch(arm, {.phase = TouchPhase::began, .x = 100, .y = 100});
        touch->onPartTouch(arm, {.phase = TouchPhase::ended, .x = 100 + c.endX, .y = 100 + c.endY});
        EXPECT_EQ(mutated.size(), c.mutates ? 1U : 0U) << c.endX << "," << c.endY;
        mutated.clear();
    }
    // The same touch reaching a part behind within 20 ms is ignored; a cancelled touch counts as ended.
    PartTouchState front{.bpName = "head"}, back{.bpName = "torso"};
    clock += 100;
    // The head is touched first and the torso 5 ms later, so the torso's end mutates nothing and
    // the cancel on the head mutates the head.
    touch->onPartTouch(front, {.phase = TouchPhase::began, .x = 0, .y = 0});
    clock += 5;
    touch->onPartTouch(back, {.phase = TouchPhase::began, .x = 0, .y = 0});
    touch->onPartTouch(back, {.phase = TouchPhase::ended, .x = 0, .y = 0});
    touch->onPartTouch(front, {.phase = TouchPhase::cancelled, .x = 0, .y = 0});
    EXPECT_EQ(mutated, std::vector<std::string>{"head"});
    // Without the setting, taps never mutate.
    reset(true, std::nullopt);
    mutated.clear();
    PartTouchState eyes{.bpName = "eyes"};
    clock += 100;
    touch->onPartTouch(eyes, {.phase = TouchPhase::began});
    touch->onPartTouch(eyes, {.phase = TouchPhase::ended});
    EXPECT_TRUE(mutated.empty());
}

TEST_F(TouchTest, ASnoringCreatureWakesAndAToyComesFirst) {
    seq.initAnim("snore");
    PartTouchState torso{.bpName = "torso"};
    clock += 100;
    EXPECT_TRUE(touch->onPartTouch(torso, {.phase = TouchPhase::began}));
    EXPECT_EQ(lastRequest(), "wakeUp");
    touch->onPartTouch(torso, {.phase = TouchPhase::ended});
    EXPECT_TRUE(mutated.empty());  // the waking touch mutates nothing
    toyTakesTouch = true;
    requested.clear();
    clock += 100;
    // The toy's answer comes before any reaction of the creature: the touch is reported as handled
    // and no clip is requested.
    EXPECT_TRUE(touch->onPartTouch(torso, {.phase = TouchPhase::began}));
    EXPECT_TRUE(requested.empty());
}
