#include <gtest/gtest.h>

#include <map>

#include "creature/clip_authoring.hpp"
#include "creature/clip_playback.hpp"
#include "creature/clip_sequencer.hpp"
#include "rig_fixture.hpp"

using namespace creature;
using namespace creature::authoring;

namespace {

// A creature of real rows, a sequencer over one test clip, and the step the play scene runs.
class PlaybackTest : public testing_support::RigTest {
  protected:
    void SetUp() override {
        // The rig asks the running clip whether it lets the eyes follow.
        build(rowsAt(5), {.getCurAnim = [this]() -> std::optional<RunningClip> {
                  const CurAnim* cur = seq.getCurAnim();
                  if (cur == nullptr) return std::nullopt;
                  return RunningClip{
                      .id = cur->id, .soft = cur->soft, .flexEyes = cur->flexEyes, .state = ClipState::run};
              }});
        settle();
        seq.init({.loadClip =
                      [this](std::string_view name) {
                          const auto it = named.find(std::string(name));
                          return std::make_shared<const AnimClip>(it != named.end() ? it->second : clip);
                      },
                  .random = &engine->random(),
                  .calcShadowScRatioFromAnim =
                      [this](std::string_view id, const ShadowRatioEvent& e) {
                          playback.player().calcShadowScRatioFromAnim(id, e);
                      },
                  .getCharX = [this] { return rig.getChar("x"); }});
    }
    // One display frame: the creature's step, then the engine's.
    void frame() {
        playback.checkFrame();
        frames(1);
    }

    AnimClip clip;
    std::map<std::string, AnimClip> named;  // clips by name; any other name gets `clip`
    Animations seq;
    std::vector<MouthCue> cues;
    std::vector<std::string> soundsHeard;
    ClipPlayback playback{rig,
                          seq,
                          animators,
                          slots,
                          {.hasMouth = [] { return true; },
                           .animateMouth = [this](const MouthCue& c) { cues.push_back(c); },
                           .checkAnimSounds =
                               [this](const BodySound* s) {
                                   if (s != nullptr) soundsHeard.push_back(s->ids.front());
                               }}};
};

AnimClip lean(int length) {
    Motion m(length);
    m.pose(1, Pose(restPose()).root(765, 0, 10).body(-1, 5).neck(4));
    m.pose(length, Pose(restPose()).root(865, 0, 0));
    return makeClip(m, {.name = "test", .sounds = sounds({{2, "slip"}}), .mouth = [](const ClipMouthParams&) {
                            return MouthCues{{1, MouthCue{.expr = "chew", .seq = "openMouth_seq"}}};
                        }});
}

}  // namespace

TEST_F(PlaybackTest, TheOpeningTweensToTheFirstPoseBeforeFrameOneRuns) {
    clip = lean(20);
    CurAnim* rec = seq.initAnim("test");
    frame();  // starts the 150 ms opening
    EXPECT_EQ(rec->state, ClipState::waitForTrans);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(rec->state, ClipState::waitForTrans);
    EXPECT_TRUE(cues.empty());  // no cue and no sound during the opening
    for (int i = 0; i < 4 && rec->state != ClipState::run; ++i) frame();
    EXPECT_EQ(rec->state, ClipState::run);
    EXPECT_EQ(rec->frame, 1);
    EXPECT_NEAR(rig.getChar()->rotation(), 10, 0.01);
    EXPECT_NEAR(rig.headNeckGr()->rotation(), 4, 0.01);
    ASSERT_EQ(cues.size(), 1U);
    EXPECT_EQ(cues[0].seq, "openMouth_seq");
    frame();
    EXPECT_EQ(soundsHeard, std::vector<std::string>{"slip"});
}

// An entrance from far off, and a clip that holds the creature at its resting place with keys at
// its first frame, as the drag reactions and the chewing do (and one at its last, to last a while).
TEST_F(PlaybackTest, AClipThatReplacesAnOpeningStopsItsMotion) {
    Motion far(20);
    far.pose(1, Pose(restPose()).root(-758, -5, 0).leg(1, 40, -30, 0));
    far.pose(20, Pose(restPose()).root(765, 0, 0));
    named["walkFromFarLeftRun"] = makeClip(far, {.name = "walkFromFarLeftRun"});
    Motion still(30);
    still.path(Ch::rootX, "765 at 1, 765 at 30").path(Ch::rootY, "0 at 1").path(Ch::rootRot, "0 at 1");
    still.path(leg(1, Joint::whole), "0 at 1");
    named["moveHeadLeft"] = makeClip(still, {.name = "moveHeadLeft", .everyFrame = false});
    for (bool opens : {false, true}) {
        seq.initAnim("walkFromFarLeftRun", {.stopsAll = true});
        frame();  // the entrance's opening starts
        seq.initAnim("moveHeadLeft", {.stopsAll = true, .skipTransition = !opens});
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_EQ(seq.getCurAnim()->id, "moveHeadLeft");
        EXPECT_NEAR(rig.getChar()->x(), 765, 0.01) << "opens " << opens;
        EXPECT_NEAR(rig.getChar()->y(), 0, 0.01) << "opens " << opens;
        EXPECT_NEAR(rig.curParts().legs->slots[0].obj->rotation(), 0, 0.01) << "opens " << opens;
    }
}

TEST_F(PlaybackTest, ResetStopsTheOpeningOfTheRoot) {
    Motion far(20);
    far.pose(1, Pose(restPose()).root(-758, -5, 10));
    clip = makeClip(far, {.name = "test"});
    seq.initAnim("test", {.stopsAll = true});
    frame();
    rig.resetPos();
    const double offScreen = rig.getChar()->x(), turned = rig.getChar()->rotation();
    frames(10);
    EXPECT_DOUBLE_EQ(rig.getChar()->x(), offScreen);
    EXPECT_DOUBLE_EQ(rig.getChar()->rotation(), turned);
}

TEST_F(PlaybackTest, ALateStartWithoutOpeningTakesTheLastKeysBeforeIt) {
    Motion m(40);
    m.path(Ch::rootX, "765 at 1, 800 at 10");
    m.path(Ch::head, "0 at 1, 12 at 5");
    m.path(Ch::neck, "0 at 1, 7 at 30");
    clip = makeClip(m, {.name = "test", .everyFrame = false});
    seq.initAnim("test", {.startFr = 25, .skipTransition = true});
    frame();  // the record leaves its opening at once
    frame();  // frame 25
    EXPECT_EQ(seq.getCurAnim()->frame, 25);
    EXPECT_NEAR(rig.getChar()->x(), 800, 0.01);
    EXPECT_NEAR(rig.headGr()->rotation(), 12, 0.01);
    EXPECT_NEAR(rig.headNeckGr()->rotation(), 5, 1.0);  // on its way to 7 at 30
}

TEST_F(PlaybackTest, TheShadowFollowsTheRiseAndTheLean) {
    Motion m(3);
    m.pose(1, Pose(restPose()).root(765, -100, 0).body(-1, 10));
    clip = makeClip(m, {.name = "test"});
    platform::DisplayObject& image = *rig.shadow().image;
    platform::Group& group = *rig.shadow().group;
    const double torsoWidth = image.xScale();
    seq.initAnim("test", {.skipTransition = true});
    frame();
    frame();
    frame();  // the shadow reads the pose of the frame before
    EXPECT_NEAR(group.x(), rig.getChar()->x() + 30, 0.01);
    EXPECT_NEAR(group.alpha(), 0.6, 0.01);
    EXPECT_NEAR(group.xScale(), 0.88 * 0.8, 0.01);
    // The image keeps the width that the torso and the creature's size gave it.
    EXPECT_DOUBLE_EQ(image.xScale(), torsoWidth);
    EXPECT_DOUBLE_EQ(image.alpha(), 1);
    // However wide the image is, the shadow stays within its widest.
    image.setXScale(3);
    frame();
    EXPECT_NEAR(image.width() * 3 * group.xScale(), rig.shadow().maxW, 0.01);
}

TEST_F(PlaybackTest, AFollowThatLooksTakesTheHeadFromAClipThatLetsIt) {
    Motion m(30);
    m.pose(1, Pose(restPose()).head(20));
    clip = makeClip(m, {.name = "test"});
    auto* target = engine->stage().create<platform::Group>(nullptr);
    target->setPosition(100, 300);
    struct Case {
        bool flexEyes;
        bool skipHead;
        bool clipHasHead;
    };
    for (const auto& c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        rig.setFollowData(FollowRequest{.obj = target, .skipHead = c.skipHead});
        rig.headGr()->setRotation(0);
        seq.initAnim("test", {.stopsAll = true, .flexEyes = c.flexEyes, .skipTransition = true});
        frame();
        frame();
        EXPECT_EQ(std::abs(rig.headGr()->rotation() - 20) < 0.01, c.clipHasHead)
            << c.flexEyes << c.skipHead << " head " << rig.headGr()->rotation();
    }
    rig.setFollowData(std::nullopt);
}

TEST(HeldRotation, ANewLimbTakesTheRunningPoseWithArmOneForMissingArms) {
    Motion m(20);
    m.path(arm(1, Joint::bot), "-30 at 1, 10 at 10");
    m.path(leg(2, Joint::end), "370 at 1");
    m.path(ear(2), "5 at 1, 12 at 15");
    CurAnim rec;
    rec.clip = std::make_shared<const AnimClip>(makeClip(m, {.name = "test", .everyFrame = false}));
    rec.frame = 12;
    for (ClipState before : {ClipState::startTrans, ClipState::endTrans}) {
        rec.state = before;
        EXPECT_EQ(heldRotation(&rec, "ears", 2, ""), std::nullopt);
    }
    rec.state = ClipState::run;
    EXPECT_EQ(heldRotation(&rec, "arms", 3, "botGr"), 10.0);  // arm 3 has none of its own
    EXPECT_EQ(heldRotation(&rec, "legs", 2, "foot"), 10.0);   // another turn of the same angle
    EXPECT_EQ(heldRotation(&rec, "ears", 2, ""), 11.0);       // on its way to 12
    EXPECT_EQ(heldRotation(&rec, "legs", 1, "whole"), std::nullopt);
    EXPECT_EQ(heldRotation(nullptr, "arms", 1, "whole"), std::nullopt);
    rec.state = ClipState::waitForTrans;
    EXPECT_EQ(heldRotation(&rec, "ears", 2, ""), 11.0);
}
