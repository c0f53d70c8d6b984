/*
 * Loads the chew, sniff and anger clips and pins down keys, track ends, flags and mouth cues that
 * must not drift. Tracks are read through keyAt, which gives the key in force on a frame, so a
 * check on a frame passes whether that frame is keyed or its value is held from earlier. Mouth
 * cues come from cuesOf, which draws them with a seeded generator. Arms, legs, ears and eyes are
 * indexed from 0 here. The angry and angryScream clips are also compared with each other at fixed
 * frame offsets, so moving keys in one of them has to be matched in the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "code_animations/clip_table.hpp"
#include "creature/clip_format.hpp"
#include "platform/system/random.hpp"

// The chewing, sniffing and angry clips: the frames and values their callers and the rig rely on.
using namespace creature;
using code_animations::loadClip;

namespace {

using Pick = std::function<const std::optional<Track>&(const ClipTracks&)>;
using T = const ClipTracks&;

// The caller must pass a track that is present. A frame ahead of the first key gives a default
// ClipKey, so the missing key shows up as a failed comparison and not as a null dereference.
ClipKey keyAt(const std::optional<Track>& track, int frame) {
    const ClipKey* k = keyAtOrBefore(*track, frame);
    return k ? *k : ClipKey{};
}

// Tracks are ordered by frame, so the last element carries the highest one. The track must be
// present and hold at least one key.
int lastKey(const std::optional<Track>& track) {
    return track->rbegin()->first;
}

// The generator is local to the call, so each call starts the seed's sequence afresh and the cues
// of one clip do not depend on what was drawn before.
MouthCues cuesOf(const AnimClip& clip, std::uint64_t seed) {
    platform::Random random(seed);
    return clipMouth(clip, {.voiceType = "1", .random = &random});
}

}  // namespace

TEST(ExpressionClips, StatedKeysAndSpansHold) {
    // A row picks its track with a function and its field with a member pointer, which lets one
    // loop check x, y and rot on tracks of differing kinds.
    struct Case {
        std::string_view clip;
        Pick track;
        int frame;
        std::optional<int> ClipKey::*field;
        int value;
    };
    const std::vector<Case> cases{{"chew", [](T t) -> const auto& {return t.legs[1].whole;
}
, 51, &ClipKey::rot, 360
}
, {"chew", [](T t) -> const auto& {return t.bodyGr;
}
, 32, &ClipKey::y, 11
}
, {"chew", [](T t) -> const auto& {return t.ears[0];
}
, 39, &ClipKey::rot, -24
}
, {"chew", [](T t) -> const auto& {return t.ears[1];
}
, 44, &ClipKey::rot, 335
}
, {"chew", [](T t) -> const auto& {return t.eyes[0].lidT;
}
, 48, &ClipKey::y, -35
}
, {"chew", [](T t) -> const auto& {return t.eyes[1].iris;
}
, 7, &ClipKey::y, -12
}
, {"smell_left", [](T t) -> const auto& {return t.headNeckGr;
}
, 13, &ClipKey::rot, -37
}
, {"smell_left", [](T t) -> const auto& {return t.bodyGr;
}
, 24, &ClipKey::rot, -13
}
, {"smell_left", [](T t) -> const auto& {return t.legs[3].whole;
}
, 7, &ClipKey::rot, -16
}
, {"smell_left", [](T t) -> const auto& {return t.eyes[0].lidT;
}
, 35, &ClipKey::y, -73
}
, {"smell_left", [](T t) -> const auto& {return t.eyes[1].lidT;
}
, 35, &ClipKey::y, -40
}
, {"smell_right", [](T t) -> const auto& {return t.headGr;
}
, 13, &ClipKey::rot, -40
}
, {"smell_right", [](T t) -> const auto& {return t.arms[0].end;
}
, 11, &ClipKey::rot, -9
}
, {"smell_right", [](T t) -> const auto& {return t.legs[2].whole;
}
, 30, &ClipKey::rot, 21
}
, {"smell_right", [](T t) -> const auto& {return t.eyes[1].iris;
}
, 35, &ClipKey::x, -9
}
, {"angry", [](T t) -> const auto& {return t.bodyGr;
}
, 14, &ClipKey::y, -39
}
, {"angry", [](T t) -> const auto& {return t.bodyGr;
}
, 19, &ClipKey::y, 16
}
, {"angry", [](T t) -> const auto& {return t.headGr;
}
, 19, &ClipKey::rot, -26
}
, {"angry", [](T t) -> const auto& {return t.eyes[0].lidT;
}
, 14, &ClipKey::y, -17
}
, {"angry", [](T t) -> const auto& {return t.eyes[2].lidT;
}
, 1, &ClipKey::y, -16
}
, {"angryScream", [](T t) -> const auto& {return t.bodyGr;
}
, 35, &ClipKey::y, -39
}
, {"angryScream", [](T t) -> const auto& {return t.headNeckGr;
}
, 60, &ClipKey::rot, -5
}
, {"angryScream", [](T t) -> const auto& {return t.headGr;
}
, 60, &ClipKey::rot, 14
}
, {"angryScream", [](T t) -> const auto& {return t.arms[1].botGr;
}
, 11, &ClipKey::rot, 303
}
, {"angryScream", [](T t) -> const auto& {return t.arms[1].end;
}
, 11, &ClipKey::rot, -343
}
, {"angryScream", [](T t) -> const auto& {return t.legs[2].end;
}
, 20, &ClipKey::rot, -14
}
, {"angryScream", [](T t) -> const auto& {return t.eyes[0].lidT;
}
, 1, &ClipKey::y, -69
}
, {"angryScream", [](T t) -> const auto& {return t.ears[1];
}
, 90, &ClipKey::rot, 322
}
,
}
;
for (const auto& c : cases) {
    // The picked track is a reference into this clip, so the clip has to be a named local that
    // outlives the comparison.
    const auto clip = *loadClip(c.clip);
    // The field is an optional, and an empty optional equals no number: a key that leaves the
    // field out fails just as a wrong value does.
    EXPECT_EQ(keyAt(c.track(clip.tracks), c.frame).*c.field, c.value) << c.clip << " frame " << c.frame;
}

// Where a track stops moving is visible: it holds its last key to the end.
struct Span {
    std::string_view clip;
    Pick track;
    int last;
};
const std::vector<Span> spans{{"chew", [](T t) -> const auto& {return t.bodyGr;
}
, 40
}
, {"chew", [](T t) -> const auto& {return t.eyes[0].iris;
}
, 35
}
, {"smell_left", [](T t) -> const auto& {return t.ears[0];
}
, 22
}
, {"smell_left", [](T t) -> const auto& {return t.eyes[0].iris;
}
, 28
}
, {"smell_right", [](T t) -> const auto& {return t.eyes[1].lidT;
}
, 30
}
, {"angry", [](T t) -> const auto& {return t.arms[0].botGr;
}
, 98
}
, {"angry", [](T t) -> const auto& {return t.arms[3].whole;
}
, 94
}
, {"angry", [](T t) -> const auto& {return t.ears[0];
}
, 76
}
, {"angry", [](T t) -> const auto& {return t.ears[1];
}
, 59
}
, {"angry", [](T t) -> const auto& {return t.eyes[2].lidT;
}
, 87
}
, {"angryScream", [](T t) -> const auto& {return t.headNeckGr;
}
, 113
}
, {"angryScream", [](T t) -> const auto& {return t.legs[0].end;
}
, 117
}
, {"angryScream", [](T t) -> const auto& {return t.legs[0].whole;
}
, 15
}
, {"angryScream", [](T t) -> const auto& {return t.ears[0];
}
, 75
}
, {"angryScream", [](T t) -> const auto& {return t.ears[1];
}
, 92
}
, {"angryScream", [](T t) -> const auto& {return t.eyes[0].lidT;
}
, 112
}
,
}
;
for (const auto& s : spans) EXPECT_EQ(lastKey(s.track(loadClip(s.clip)->tracks)), s.last) << s.clip;
// The chew's lids keep their first key until the closing blink.
std::set<int> lidFrames;
const auto chew = loadClip("chew");  // kept: the loop reads inside it
for (const auto& [f, k] : *chew->tracks.eyes[1].lidT) lidFrames.insert(f);
// After frame 1 the next key is 46, so the first key is held over frames 1 to 45. From 46 to 51
// each frame has its own key.
EXPECT_EQ(lidFrames, (std::set<int>{1, 46, 47, 48, 49, 50, 51}));
}

// A looped fit joins its passes on the body, limbs and ears; the scream ends in the shaking stance.
TEST(ExpressionClips, TheFitJoinsItselfAndTheScreamReplaysIt) {
    const auto angry = *loadClip("angry");
    const auto scream = *loadClip("angryScream");
    // Collects pointers into the clip passed in, so that clip must outlive the list. The eye
    // tracks are left out on purpose: their last keys fall before 99 and the join is not asked of
    // them.
    auto bodyTracks = [](const ClipTracks& t) {
        std::vector<const std::optional<Track>*> out{&t.root,   &t.bodyGr,  &t.headNeckGr,
                                                     &t.headGr, &t.ears[0], &t.ears[1]};
        for (const auto& a : t.arms) out.insert(out.end(), {&a.whole, &a.botGr, &a.end});
        for (const auto& l : t.legs) out.insert(out.end(), {&l.whole, &l.botGr, &l.end});
        return out;
    };
    // Frame 99 reads the last key even where a track ends sooner. The first ear stops at 76, so
    // its key there must equal the one at 1; a track with a single key passes by itself.
    for (const auto* track : bodyTracks(angry.tracks)) EXPECT_EQ(keyAt(*track, 99), keyAt(*track, 1));
    // Both carry a centred eye.
    EXPECT_TRUE(angry.tracks.eyes[2].iris && angry.tracks.eyes[2].lidT && angry.tracks.eyes[2].lidB);
    EXPECT_TRUE(scream.tracks.eyes[2].iris && scream.tracks.eyes[2].lidT && scream.tracks.eyes[2].lidB);
    // The scream's eyes are the fit's, 16 frames later; its feet stamp on the fit's frames, 21 later.
    for (int f = 1; f <= 96; ++f) {
        for (std::size_t e = 0; e < 3; ++e) {
            // The loop bound and the offset meet at the scream's last lid key: 96 + 16 = 112. Keys
            // of the scream before frame 17 are not compared.
            EXPECT_EQ(keyAt(scream.tracks.eyes[e].lidT, f + 16), keyAt(angry.tracks.eyes[e].lidT, f)) << f;
            EXPECT_EQ(keyAt(scream.tracks.eyes[e].iris, f + 16), keyAt(angry.tracks.eyes[e].iris, f)) << f;
        }
    }
    for (int stamp : {5, 11, 18, 25, 31, 37, 43, 49, 55, 61, 67, 73, 79, 85, 91, 96}) {
        EXPECT_EQ(keyAt(angry.tracks.legs[0].end, stamp).rot, -7) << stamp;
        // The last stamp lands on 96 + 21 = 117, the final key of this foot. The scream also
        // stamps at 20, which has no partner in the fit and so is not in the list.
        EXPECT_EQ(keyAt(scream.tracks.legs[2].end, stamp + 21).rot, -14) << stamp;
    }
    // Calm at the start, still angry at the end.
    EXPECT_EQ(keyAt(scream.tracks.arms[0].whole, 8).rot, 39);
    EXPECT_GE(*keyAt(scream.tracks.arms[0].whole, 120).rot, 90);
    // This track's last key is at 113, so frame 120 reads that key held to the end.
    EXPECT_EQ(keyAt(scream.tracks.headNeckGr, 120).rot, -5);
    EXPECT_EQ(keyAt(scream.tracks.bodyGr, 120).y, -1);
}

// The last key of every track, in the tracks' fixed order (root, groups, arms, legs, ears, eyes): where
// each part of the fit comes to rest is visible, so none may run on or stop early.
TEST(ExpressionClips, EveryTrackOfTheFitEndsWhereItShould) {
    // Each row has 39 numbers, one per track slot. The ears are the 29th and 30th, so angry's 76
    // and 59 are the same ends the span table above states for them.
    const std::vector<std::pair<std::string_view, std::vector<int>>> expected{
        {"angry", {1, 99, 99, 99, 99, 98, 99, 99, 99, 99, 99, 96, 95, 94, 99, 97, 1,  98, 99, 1,
                   1, 1,  1,  99, 99, 1,  1,  1,  76, 59, 94, 96, 96, 94, 96, 96, 94, 87, 96}},
        {"angryScream", {1, 120, 113, 119, 119, 119, 119, 119, 120, 120, 120, 114, 120, 108, 115, 119, 15,  117, 117, 1,
                         1, 1,   15,  117, 117, 1,   1,   1,   75,  92,  110, 112, 112, 110, 112, 112, 110, 103, 112}},
    };
    for (const auto& [name, lasts] : expected) {
        const auto clip = *loadClip(name);
        std::vector<int> got;
        // An absent track is recorded as 0, which keeps the later entries in their places.
        forEachTrack(clip.tracks, [&](const std::optional<Track>& t) { got.push_back(t ? lastKey(t) : 0); });
        EXPECT_EQ(got, lasts) << name;
    }
}

TEST(ExpressionClips, FlagsAndMouths) {
    for (const auto* name : {"smell_left", "smell_right"}) {
        const auto clip = *loadClip(name);
        EXPECT_EQ(clip.properties.stopsAll, true);
        EXPECT_EQ(clip.properties.soft, false);
        EXPECT_EQ(clip.properties.flexMouth, false);
        const auto cues = cuesOf(clip, 3);
        ASSERT_EQ(cues.size(), 2U);
        EXPECT_EQ(cues.at(1).seq, "smell_seq");
        EXPECT_EQ(cues.at(23).seq, "smileIdle1_seq");
        EXPECT_FALSE(cues.at(23).voice);
    }
    const auto chew = *loadClip("chew");
    EXPECT_EQ(chew.properties.soft, true);
    EXPECT_EQ(chew.properties.stopsAll, true);
    std::set<std::string> chewVoices;
    // Sixty seeds give each voice ample chance to turn up. With three equally likely voices, the
    // chance of missing one would be below one in a billion.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const auto cues = cuesOf(chew, seed);
        EXPECT_EQ(cues.at(17).seq, "chew_seq2");
        EXPECT_EQ(cues.at(33).seq, "chew_seq3");
        chewVoices.insert(*cues.at(1).voice);
    }
    // Comparing whole sets proves both that the three voices occur and that no other one does.
    EXPECT_EQ(chewVoices, (std::set<std::string>{"chew1", "chew2", "chew3"}));

    const auto angry = *loadClip("angry");
    EXPECT_EQ(angry.properties.soft, true);
    EXPECT_EQ(angry.properties.reloadMouthAnimOnLoop, true);
    std::set<int> angryFrames;
    for (const auto& [f, cue] : cuesOf(angry, 4)) angryFrames.insert(f);
    EXPECT_EQ(angryFrames, (std::set<int>{1, 11, 31, 51, 71, 91}));

    // The scream: a voice-only cue at 5, the idle voice at 65, and one scream in three a cry.
    const auto scream = *loadClip("angryScream");
    int cries = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const auto cues = cuesOf(scream, seed);
        ASSERT_EQ(cues.size(), 6U);
        EXPECT_FALSE(cues.at(5).seq);
        EXPECT_TRUE(cues.at(65).voice->starts_with("angry_idle"));
        EXPECT_EQ(cues.at(105).seq, "angryLoopEnd_seq");
        // The comparison gives true or false, which adds 1 or 0 to the count. The cue at 5 must
        // carry a voice, as it is dereferenced here.
        cries += cues.at(5).voice->starts_with("cry");
    }
    // The tolerance allows roughly 76 to 124 cries in 300 draws, about three standard deviations
    // either side of 100.
    EXPECT_NEAR(cries / 300.0, 1.0 / 3, 0.08);
}
