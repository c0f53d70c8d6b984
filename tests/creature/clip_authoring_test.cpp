#include <gtest/gtest.h>

#include "creature/clip_authoring.hpp"
#include "creature/clip_format.hpp"

using namespace creature;
using namespace creature::authoring;

namespace {

std::vector<int> valuesOf(const Motion& m, Ch c) {
    return *m.values(c);
}

}  // namespace

TEST(ClipAuthoring, PointsHoldTheirRangesAndMoveOneWayBetween) {
    Motion m(30);
    m.path(Ch::rootX, {at(0, 1), at(100, 10, 14, platform::Ease::outQuad), at(40, 20), at(40, 25)});
    const auto v = valuesOf(m, Ch::rootX);
    EXPECT_EQ(v[1], 0);
    for (int f = 10; f <= 14; ++f) EXPECT_EQ(v[static_cast<std::size_t>(f)], 100) << f;
    for (int f = 2; f <= 10; ++f) EXPECT_GT(v[static_cast<std::size_t>(f)], v[static_cast<std::size_t>(f - 1)]) << f;
    // Slowing: the first step is the largest.
    EXPECT_GT(v[2] - v[1], v[10] - v[9]);
    for (int f = 15; f <= 20; ++f) EXPECT_LT(v[static_cast<std::size_t>(f)], v[static_cast<std::size_t>(f - 1)]) << f;
    EXPECT_EQ(v[30], 40);  // held after the last point
}

TEST(ClipAuthoring, AnEasedStretchReachesItsPointOnThePointsOwnFrame) {
    // Rounding would reach 9 at 24 and 1 at 3 already.
    Motion m(30);
    m.path(Ch::head, "5 at 1..20, 9 at 25, 9 at 30");
    m.path(Ch::neck, "0 at 1, 1 at 5 outQuad");
    const auto head = valuesOf(m, Ch::head);
    EXPECT_EQ(head[24], 8);
    EXPECT_EQ(head[25], 9);
    const auto neck = valuesOf(m, Ch::neck);
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(neck[static_cast<std::size_t>(f)], 0) << f;
    EXPECT_EQ(neck[5], 1);
}

TEST(ClipAuthoring, SparseTracksKeyOnlyChangesPointsAndFrameOne) {
    Motion m(40);
    m.path(Ch::neck, {at(5, 1, 10), at(9, 14), at(9, 40)});
    m.path(Ch::head, {at(0, 1)});
    const ClipTracks sparse = m.tracks(false);
    std::vector<int> frames;
    for (const auto& [f, k] : *sparse.headNeckGr) frames.push_back(f);
    EXPECT_EQ(frames, (std::vector<int>{1, 11, 12, 13, 14, 40}));  // no key where the hold at 1..10 ends
    EXPECT_EQ(sparse.headGr->size(), 1U);
    EXPECT_FALSE(sparse.bodyGr);  // a channel never set gives no track
    const ClipTracks baked = m.tracks(true);
    EXPECT_EQ(baked.headGr->size(), 40U);
    EXPECT_EQ(baked.headNeckGr->at(25).rot, 9);
}

TEST(ClipAuthoring, KeysWrittenAnotherTurnKeepTheirFrames) {
    // The turned span begins inside a hold: writing it must add no key there, nor move a planned one.
    auto keys = [](bool turned, bool planned) {
        Motion m(20);
        m.path(ear(2), "0 at 1, -20 at 5..12, 0 at 20");
        if (turned) m.turned(ear(2), 8, 20, 1);
        const ClipTracks t = m.tracks(false, planned ? keyPlans("ears[2] 9 20") : std::vector<KeyPlan>{});
        return *t.ears[1];
    };
    for (bool planned : {false, true}) {
        const Track plain = keys(false, planned);
        const Track written = keys(true, planned);
        ASSERT_EQ(written.size(), plain.size()) << planned;
        for (const auto& [f, k] : plain) {
            ASSERT_TRUE(written.contains(f)) << planned << " frame " << f;
            EXPECT_EQ(*written.at(f).rot, *k.rot + (f >= 8 ? 360 : 0)) << planned << " frame " << f;
        }
    }
}
TEST(ClipAuthoring, PosesShareChannelsAndLagShiftsTheTrailingOnes) {
    const Pose rest = restPose();
    Motion m(30);
    m.pose(1, rest);
    m.pose(10, Pose(rest).neck(10).head(10));
    m.pose(30, rest);
    m.lag({Ch::head}, 3);
    const auto neck = valuesOf(m, Ch::neck);
    const auto head = valuesOf(m, Ch::head);
    EXPECT_EQ(neck[10], 10);
    EXPECT_LT(head[10], 10);
    EXPECT_EQ(head[13], 10);
    EXPECT_EQ(head[1], 0);
    // Every joint of the rest pose comes out as a track.
    const ClipTracks t = m.tracks(true);
    int present = 0;
    forEachTrack(t, [&](const std::optional<Track>& tr) { present += tr ? 1 : 0; });
    EXPECT_EQ(present, requiredTrackCount);
}

TEST(ClipAuthoring, ABlinkShutsTheLidsButNeverOpensThemWider) {
    Motion m(20);
    m.pose(1, restPose());
    m.hold(1, 20, Pose().lidsTop(-30));
    m.blink(5);
    const auto lid = valuesOf(m, eye(1, EyeField::lidTY));
    EXPECT_EQ(lid[4], -30);
    EXPECT_EQ(lid[6], lidTopShut);
    EXPECT_EQ(lid[5], -30);  // the blink's first frame (-40) is more open than the clip
    EXPECT_EQ(lid[12], -30);
}

TEST(ClipAuthoring, MirroringSwapsSidesAndTurnsAnglesTheOtherWay) {
    Pose p = restPose();
    p.root(800, 10, 4).body(-1, 6).neck(-3).arm(1, 60, -20, 5).leg(4, -12, 3, 2).ears(10, -2).iris(1, 9, 4);
    const Pose q = mirrored(p);
    EXPECT_EQ(q.get(Ch::rootX), 2 * restCharX - 800);
    EXPECT_EQ(q.get(Ch::rootY), 10);
    EXPECT_EQ(q.get(Ch::rootRot), -4);
    EXPECT_EQ(q.get(Ch::bodyRot), -6);
    EXPECT_EQ(q.get(Ch::neck), 3);
    // The top joint turns sign, the inner ones keep theirs, since they turn inside a mirrored limb.
    EXPECT_EQ(q.get(arm(2, Joint::whole)), -60);
    EXPECT_EQ(q.get(arm(2, Joint::bot)), -20);
    EXPECT_EQ(q.get(arm(2, Joint::end)), 5);
    EXPECT_EQ(q.get(leg(3, Joint::whole)), 12);
    EXPECT_EQ(q.get(ear(1)), 2);
    EXPECT_EQ(q.get(ear(2)), -10);
    EXPECT_EQ(q.get(eye(2, EyeField::irisX)), -9);
    EXPECT_EQ(q.get(eye(2, EyeField::irisY)), 4);
    EXPECT_EQ(mirrored(q).v, p.v);

    // A clip mirrors the same way as its poses.
    Motion m(5);
    m.pose(1, p);
    const AnimClip clip = makeClip(m, {.name = "a"});
    const AnimClip back = mirroredClip(clip);
    Motion mm(5);
    mm.pose(1, q);
    EXPECT_EQ(back.tracks.arms[1].whole, mm.tracks(true).arms[1].whole);
    EXPECT_EQ(back.tracks.eyes[1].iris, mm.tracks(true).eyes[1].iris);
    EXPECT_EQ(back.tracks.root, mm.tracks(true).root);
}

TEST(ClipFormat, LengthComesFromBodyTracksOnlyAndKeysAreLookedUpBackwards) {
    AnimClip clip;
    clip.tracks.root = Track{{1, {.x = 765, .y = 0, .rot = 0}}, {30, {.x = 770}}};
    clip.tracks.eyes[1].lidT = Track{{1, {.y = -57}}, {51, {.y = -19}}};
    clip.sounds[80] = BodySound{.ids = {"slip"}};
    clip.properties.events[90] = {GrowEyesEvent{}};
    EXPECT_EQ(clipLength(clip), 51);
    EXPECT_EQ(keyAtOrBefore(*clip.tracks.root, 29)->x, 765);
    EXPECT_EQ(keyAtOrBefore(*clip.tracks.root, 31)->x, 770);
    EXPECT_EQ(keyAtOrBefore(Track{{5, {}}}, 4), nullptr);
    // Without a mouth of its own, a clip shows the resting cue at frame 1.
    const MouthCues cues = clipMouth(clip, {});
    ASSERT_EQ(cues.size(), 1U);
    EXPECT_EQ(cues.at(1).seq, "sadIdle_seq");
}
