/*
 * Steps the clip sequencer by hand, with no rig: a fixture holds small clips in a map, hands the
 * sequencer a loader and recording callbacks, and calls checkFrame once per display frame. Tests
 * start a clip, step it until another replaces it, then read the current record and what the
 * callbacks collected. Clip lengths are chosen so that the frame counts can be worked out by hand.
 * The random source has a fixed seed, so the tests that draw idles or ways back repeat exactly.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "creature/clip_authoring.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/system/random.hpp"

using namespace creature;
using namespace creature::authoring;

namespace {

// Small clips of known lengths, by name, and a sequencer over them with a creature whose x the
// test sets.
class SequencerTest : public ::testing::Test {
  protected:
    // The second point sits on the last frame because a clip's length comes from its body keys;
    // events and sounds would not extend it.
    static AnimClip clipOf(std::string name, int length, ClipProperties props = {}) {
        Motion m(length);
        m.path(Ch::rootX, {at(765, 1), at(765 + length, length, platform::Ease::linear)});
        return makeClip(m, {.name = std::move(name), .properties = std::move(props), .everyFrame = false});
    }

    void SetUp() override {
        // Soft clips give way to a plain request; chew and angry keep the default and yield only
        // to stopsAll.
        ClipProperties soft;
        soft.soft = true;
        for (const char* idle : {"idle1", "idle2", "idle3", "idle4", "idle5", "idleSmile", "pullUp", "pushDown"})
            clips[idle] = clipOf(idle, 40, soft);
        clips["chew"] = clipOf("chew", 51);
        clips["angry"] = clipOf("angry", 10);
        ClipProperties returning = soft;
        returning.animOnComplete = {.kind = ClipFollowUp::Kind::returnToCenter, .clip = {}};
        clips["moveRightHard"] = clipOf("moveRightHard", 5, returning);
        clips["jumpBackLeft"] = clipOf("jumpBackLeft", 5, soft);
        // A walk whose root keys run 1400, 1380, ... 1100, 1070 (every 20, then a step of 30).
        Motion walk(18);
        std::vector<Point> xs;
        // Frame f stands at 1400 - 20 * (f - 1), so frame 15 is at 1120 and frame 16 at 1100.
        // Every frame has its own x and therefore its own key, which the closest-x start can pick.
        for (int f = 1; f <= 16; ++f) xs.push_back(at(1400 - 20 * (f - 1), f, platform::Ease::linear));
        xs.push_back(at(1070, 17, platform::Ease::linear));
        xs.push_back(at(765, 18, platform::Ease::linear));
        walk.path(Ch::rootX, xs);
        clips["walkToCenterFromRight"] =
            makeClip(walk, {.name = "walkToCenterFromRight", .properties = soft, .everyFrame = false});
        ClipProperties shadowed;
        shadowed.events[1] = {ShadowRatioEvent{.force = "max"}};
        shadowed.loops = -1;
        clips["snore"] = clipOf("snore", 4, shadowed);

        // The loader copies the clip out of the map, so a change to the map reaches only clips
        // loaded afterwards. A name not in the map gives null, which is how the tests produce an
        // unknown clip.
        seq.init({.loadClip = [this](std::string_view n) -> ClipHandle {
                      loaded.emplace_back(n);
                      auto it = clips.find(std::string(n));
                      if (it == clips.end()) return nullptr;
                      return std::make_shared<const AnimClip>(it->second);
                  },
                  .random = &random,
                  .calcShadowScRatioFromAnim = [this](std::string_view,
                                                      const ShadowRatioEvent& e) { shadowCalls.push_back(e); },
                  .growEyes = {},
                  .getCharX = [this] { return charX; },
                  .stopVoice = [this] { ++voiceFades; },
                  .getVoiceType = [] { return std::string("2"); },
                  .getCurInterId = [this] { return toy; },
                  .report = [this](std::string_view t) { reports.emplace_back(t); },
                  .unknownClip = [this](std::string_view n) { unknown.emplace_back(n); }});
    }

    // Runs the record as the pose player does: a clip without a transition goes straight on.
    CurAnim* start(std::string_view name, AnimOptions o = {}) {
        // No pose player runs here to move the record out of startTrans, so the helper does it. A
        // dropped request returns the record already running, and the state check leaves that one
        // as it is.
        o.skipTransition = true;
        CurAnim* r = seq.initAnim(name, std::move(o));
        if (r != nullptr && r->state == ClipState::startTrans) r->state = ClipState::endTrans;
        return r;
    }
    // Steps until the running clip is another one (or none); the frames it showed.
    int runOut(const CurAnim* r) {
        // The serial is copied first, so r is not read again once its clip has been replaced. The
        // count includes the step that completes the clip, and the limit of 1000 ends the loop for
        // a clip that repeats forever.
        const int serial = r->serial;
        int frames = 0;
        while (seq.getCurAnim() != nullptr && seq.getCurAnim()->serial == serial && frames < 1000) {
            seq.checkFrame();
            ++frames;
        }
        return frames;
    }

    std::map<std::string, AnimClip> clips;
    std::vector<std::string> loaded;
    std::vector<ShadowRatioEvent> shadowCalls;
    std::vector<std::string> reports, unknown;
    std::optional<double> charX = 768;
    std::optional<std::string> toy;
    int voiceFades = 0;
    // Declared before the sequencer, which keeps a pointer to it: members are destroyed in reverse
    // order, so the sequencer goes first.
    platform::Random random{9};
    Animations seq;
};

}  // namespace

TEST_F(SequencerTest, ANonSoftClipDropsPlainRequestsAndAdvancesAFrameForEach) {
    CurAnim* chew = start("chew");
    seq.checkFrame();
    seq.checkFrame();
    ASSERT_EQ(chew->frame, 2);
    // A dropped request still returns a record, the running one, so a non-null result does not
    // mean that the requested clip began. The call also costs chew a frame, from 2 to 3.
    EXPECT_EQ(seq.initAnim("idle1"), chew);  // dropped
    EXPECT_EQ(chew->frame, 3);
    CurAnim* angry = start("angry", {.stopsAll = true});
    EXPECT_NE(angry, nullptr);
    EXPECT_EQ(angry->id, "angry");
}

TEST_F(SequencerTest, AReplacedClipNeverCompletes) {
    int done = 0;
    start("idle1", {.animOnCompleteCust = [&](const ClipCompletion&) { ++done; }});
    // No stopsAll is needed, since idle1 is soft.
    CurAnim* angry = start("angry");
    EXPECT_EQ(runOut(angry), 11);  // ten frames, then the step that completes it
    EXPECT_EQ(done, 0);
    EXPECT_EQ(voiceFades, 1);
    ASSERT_NE(seq.getCurAnim(), nullptr);
    EXPECT_TRUE(seq.getCurAnim()->isIdle);  // the random idle followed
}

TEST_F(SequencerTest, FrameRangesLoopsAndTheUnknownName) {
    // 22 frames shown and one completing step. The idle that follows is soft, so the next plain
    // start of chew is accepted; after that chew itself is running and stopsAll is required.
    EXPECT_EQ(runOut(start("chew", {.endFr = 22})), 23);
    EXPECT_EQ(start("chew", {.startFr = 40})->startFr, 40);
    EXPECT_EQ(start("chew", {.stopsAll = true, .startFr = 90})->startFr, 51);  // lowered to the end
    // Drops anything the earlier starts reported, so the single report below belongs to the
    // unknown name.
    reports.clear();
    EXPECT_EQ(start("sadIdle", {.stopsAll = true})->id, "idle5");
    EXPECT_EQ(unknown, std::vector<std::string>{"sadIdle"});
    EXPECT_EQ(reports.size(), 1U);
    int passes = 0;
    CurAnim* three =
        start("angry", {.stopsAll = true, .loops = 3, .animOnCompleteCust = [&](const ClipCompletion&) { ++passes; }});
    // Three passes of ten frames and one completing step: going round again costs no extra step,
    // and the callback runs after each pass, not just the last.
    EXPECT_EQ(runOut(three), 31);
    EXPECT_EQ(passes, 3);
    CurAnim* snore = start("snore", {.stopsAll = true});
    for (int i = 0; i < 40; ++i) seq.checkFrame();
    EXPECT_EQ(seq.getCurAnim(), snore);  // repeats until replaced
    EXPECT_GT(snore->playedTimes, 5);
}

TEST_F(SequencerTest, EventsFireClipsFirstThenCustomInTheirOrder) {
    std::vector<std::string> order;
    // Must be set before the start, because loading copies the clip.
    clips["angry"].properties.events[3] = {GrowEyesEvent{}};
    seq.init(
        {.loadClip = [this](std::string_view n) { return std::make_shared<const AnimClip>(clips.at(std::string(n))); },
         .random = &random,
         .growEyes = [&](const GrowEyesEvent&) { order.emplace_back("clip"); }});
    CurAnim* r = start("angry");
    seq.addCustomEvent(3, [&] { order.emplace_back("first"); });
    seq.addCustomEvent(3, [&] { order.emplace_back("second"); });
    // An event without a frame is refused. This init set no report callback, so the refusal must
    // get by without one.
    seq.addCustomEvent(std::nullopt, [] {});
    for (int i = 0; i < 3; ++i) seq.checkFrame();
    EXPECT_EQ(r->frame, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"clip", "first", "second"}));
}

TEST_F(SequencerTest, TheShadowIsResetUnlessTheStartFrameSetsIt) {
    start("idle1");
    // The reset comes with the start itself, before any step, whereas snore's own event waits
    // until its frame 1 is stepped.
    ASSERT_EQ(shadowCalls.size(), 1U);
    EXPECT_EQ(shadowCalls[0].forceValue, 1.0);
    start("snore");
    for (int i = 0; i < 2; ++i) seq.checkFrame();
    ASSERT_EQ(shadowCalls.size(), 2U);
    EXPECT_EQ(shadowCalls[1].force, "max");  // its own event, no reset
    seq.addCustomEvent(std::nullopt, [] {});
    EXPECT_EQ(reports, std::vector<std::string>{"In animations/addCustomEvent: frame and/or action is invalid!"});
}

TEST_F(SequencerTest, TheWayBackChoosesByWhereTheCreatureStands) {
    struct Case {
        double x;
        std::vector<std::string> allowed;
    };
    const std::vector<Case> cases{
        {775, {}},                                          // within 10 of the centre: nothing
        {1100, {"jumpBackLeft", "walkToCenterFromRight"}},  // either, one in two
        {1400, {"walkToCenterFromRight"}},
    };
    for (const auto& c : cases) {
        std::set<std::string> seen;
        // With two equally likely ways back, 30 rounds miss one of them about twice in a billion.
        for (int i = 0; i < 30; ++i) {
            charX = c.x;
            CurAnim* shove = start("moveRightHard", {.stopsAll = true});
            runOut(shove);
            const std::string now = seq.getCurAnim() != nullptr ? seq.getCurAnim()->id : "";
            // Random idles are left out, so at 775 the set stays empty even when an idle follows
            // the shove.
            if (seq.getCurAnim() != nullptr && !seq.getCurAnim()->isIdle) seen.insert(now);
        }
        EXPECT_EQ(seen, std::set<std::string>(c.allowed.begin(), c.allowed.end())) << c.x;
    }
    // The walk starts at the key nearest the creature: 1104 lies 4 from 1100 (frame 16).
    charX = 1104;
    EXPECT_EQ(start("walkToCenterFromRight", {.stopsAll = true, .startAtClosestX = true})->startFr, 16);
    charX = 1090;  // 10 from 1100 and 20 from 1070
    EXPECT_EQ(start("walkToCenterFromRight", {.stopsAll = true, .startAtClosestX = true})->startFr, 16);
    charX = 1110;  // as near 1120 (frame 15) as 1100: the lower frame wins
    EXPECT_EQ(start("walkToCenterFromRight", {.stopsAll = true, .startAtClosestX = true})->startFr, 15);
}

TEST_F(SequencerTest, TheRandomIdleKeepsItsPoolAndTheLampRule) {
    toy = "light";
    std::map<std::string, int> counts;
    int shortIdle4 = 0, idle4 = 0;
    for (int i = 0; i < 2000; ++i) {
        seq.init({.loadClip =
                      [this](std::string_view n) { return std::make_shared<const AnimClip>(clips.at(std::string(n))); },
                  .random = &random,
                  .getCurInterId = [this] { return toy; }});
        seq.doRandomIdleAnim();
        const CurAnim* r = seq.getCurAnim();
        ++counts[r->id];
        EXPECT_TRUE(r->isIdle);
        // An idle4 cut to end at 30 instead of its full 40 counts as short; about two in three
        // should be.
        if (r->id == "idle4") ++idle4, shortIdle4 += r->endFr == 30;
        if (r->id == "pushDown") {
            EXPECT_TRUE(r->skipSounds);
        }
    }
    EXPECT_EQ(counts.count("pullUp"), 0U);
    // Over 2000 draws a share of 0.2 has a standard deviation of about 0.009, so 0.04 leaves more
    // than four of them.
    EXPECT_NEAR(counts["idle1"] / 2000.0, 0.2, 0.04);  // its own tenth and the lamp's pullUp
    EXPECT_NEAR(counts["idle5"] / 2000.0, 0.2, 0.04);
    EXPECT_NEAR(static_cast<double>(shortIdle4) / idle4, 2.0 / 3.0, 0.08);
}

TEST_F(SequencerTest, NothingStartsWhileLeavingOrAfterDestroy) {
    CurAnim* idle = start("idle1");
    seq.gameExiting = true;
    // While leaving, even stopsAll starts nothing and the running record comes back; after destroy
    // there is no record to return, hence null.
    EXPECT_EQ(seq.initAnim("chew", {.stopsAll = true}), idle);
    runOut(idle);
    EXPECT_EQ(seq.getCurAnim(), nullptr);  // completed into nothing
    seq.destroy();
    EXPECT_EQ(seq.initAnim("chew"), nullptr);
    EXPECT_EQ(seq.checkFrame(), nullptr);
}
