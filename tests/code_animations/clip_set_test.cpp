/*
 * Holds the animation clips to the frames, names and poses that other code counts on. A clip is
 * fetched by name, either through the table with idle5 as the fallback or through the builder,
 * which gives nothing for an unknown name. General checks over the whole table come first:
 * lengths, required tracks, sounds and mouth cues. Later tests read single keys, hand-overs
 * between clips and paths across the screen. Tracks may be sparse, so values are read through a
 * helper that takes the last key at or before a frame; a changed key can therefore alter many
 * later frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "characters/mouth/mouth_catalogue.hpp"
#include "characters/mouth/mouth_sequences.hpp"
#include "code_animations/clip_table.hpp"
#include "code_animations/skate_board.hpp"
#include "creature/clip_authoring.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/system/random.hpp"

using namespace creature;
using code_animations::buildClip;
using code_animations::clipTable;
using code_animations::loadClip;

namespace {

struct Expected {
    std::string_view name;
    int length;
};

// The length of every clip written, as its callers need it.
const std::vector<Expected> expectedLengths{
    {"idle1", 90},
    {"idle2", 236},
    {"idle3", 310},
    {"idle4", 60},
    {"idle5", 80},
    {"idleSmile", 100},
    {"smileLaugh", 62},
    {"walkFromFarLeftRun", 50},
    {"walkFromFarRightDancing", 90},
    {"walkFromFarRightPopUp", 65},
    {"walkFromFarLeftPopUp", 65},
    {"moveRightHard", 50},
    {"moveRightSoft", 48},
    {"moveLeftHard", 50},
    {"jumpBackLeft", 35},
    {"jumpBackRight", 35},
    {"pullUp", 30},
    {"pushDown", 48},
    {"snore", 50},
    {"wakeUp", 40},
    {"angry", 99},
    {"angryScream", 120},
    {"sleep", 150},
    {"switchArm1", 27},
    {"switchArm2", 45},
    {"switchArm3", 50},
    {"switchArm4", 45},
    {"switchArm5", 45},
    {"switchLeg1", 40},
    {"switchLeg2", 40},
    {"switchLeg3", 45},
    {"switchTorso1", 56},
    {"switchTorso2", 56},
    {"walkToCenterFromRight", 75},
    {"walkToCenterFromLeft", 75},
    {"chew", 51},
    {"smell_left", 35},
    {"smell_right", 35},
    {"idleSad", 108},
    {"sadCry", 80},
    {"scared", 55},
    {"scaredLoop", 44},
    {"sillyTongue", 40},
    {"sneeze", 65},
    {"pushAwayBugs", 45},
    {"danceFlamenco", 660},
    {"danceBallet", 540},
    {"danceHindi", 480},
    {"danceDisco", 480},
    {"skate_idle", 110},
    {"skate_roll", 95},
    {"skate_trick1", 110},
    {"skate_trick2", 110},
    {"skate_jump", 34},
    {"skate_jumpOn", 45},
    {"skate_jumpOff", 35},
    {"moveHeadLeft", 48},
    {"moveHeadRight", 48},
    {"moveLeftSoft", 48},
    {"elephantRun", 340},
};

// Counts the tracks a clip really has. The required tracks are visited first and those of the
// third eye after them, so with withEye3 false an extra eye track cannot make up for a missing
// required one.
int trackCount(const ClipTracks& t, bool withEye3) {
    int n = 0;
    int i = 0;
    forEachTrack(t, [&](const std::optional<Track>& track) {
        // The index moves on for absent tracks too, because it stands for the place in the
        // visiting order and not for the number found.
        if (i++ >= requiredTrackCount && !withEye3) return;
        if (track) ++n;
    });
    return n;
}

// A cue must play on every mouth type.
bool sequenceExists(const std::string& expr, const std::string& seq) {
    // Built once, on the first call, because it walks each expression with each mouth type and the
    // cue test asks for it thousands of times.
    static const auto everywhere = [] {
        std::map<std::string, std::set<std::string>> out;
        for (const auto e : characters::mouthExprs) {
            // Counts, for one expression, how many mouth types offer each sequence name. A name is
            // kept when its count equals the number of types; with three types, a sequence found
            // on two of them is dropped.
            std::map<std::string, int> count;
            for (const auto& type : characters::mouthTypes())
                for (const auto& s : characters::mouthSequences(e, type)) ++count[s.name];
            for (const auto& [name, n] : count)
                if (n == static_cast<int>(characters::mouthTypes().size())) out[std::string(e)].insert(name);
        }
        return out;
    }();
    // An expression without any shared sequence has no entry here and gives false, the same as an
    // unknown one.
    auto it = everywhere.find(expr);
    return it != everywhere.end() && it->second.contains(seq);
}

}  // namespace

TEST(ClipSet, EveryClipIsWrittenInTheFormItsCallersRelyOn) {
    // Equal sizes here, together with the lookup of each listed name below, keep the table and the
    // list in step: a new clip needs an entry in both.
    ASSERT_EQ(clipTable().size(), expectedLengths.size());
    for (const auto& [name, length] : expectedLengths) {
        SCOPED_TRACE(std::string(name));
        const auto clip = loadClip(name);
        ASSERT_TRUE(clip);
        // An unknown name would load as idle5 and still pass the check above, so the name itself
        // is compared. The builder has no such fallback and confirms it.
        EXPECT_EQ(clip->name, name);
        EXPECT_TRUE(buildClip(name));
        EXPECT_EQ(clipLength(*clip), length);
        // The third eye is left out of the count because a clip may do without it, as
        // moveRightSoft does.
        EXPECT_EQ(trackCount(clip->tracks, false), requiredTrackCount);
        forEachTrack(clip->tracks, [&](const std::optional<Track>& track) {
            if (!track) return;
            // A track must have a key on frame 1, or reading its first frames would find nothing
            // to hold. The assertion leaves just this lambda, so the remaining tracks are still
            // checked.
            ASSERT_TRUE(track->contains(1));
            EXPECT_GE(track->begin()->first, 1);
        });
        for (const auto& [frame, sound] : clip->sounds) {
            // A sound placed after the last frame would never be reached.
            EXPECT_LE(frame, length);
            for (const auto& id : sound.ids) EXPECT_TRUE(isBodySoundId(id)) << id;
        }
    }
}

// The cues are drawn at random, so one pass could miss a bad one. Each of the 60 clips is drawn 40
// times for each of three voice types, 7200 draws from one seeded generator, which keeps a failure
// repeatable.
TEST(ClipSet, EveryCueNamesARealSequenceAndVoiceForEveryVoiceType) {
    platform::Random random(7);
    for (const auto& entry : clipTable()) {
        SCOPED_TRACE(std::string(entry.name));
        const auto clip = entry.clip();
        for (const char* voiceType : {"1", "2", "3"}) {
            for (int draw = 0; draw < 40; ++draw) {
                const ClipMouthParams params{.voiceType = voiceType,
                                             .random = &random,
                                             .startFr = 1,
                                             .endFr = clipLength(clip),
                                             .starting = StartingClip{.startFr = 1, .endFr = clipLength(clip)}};
                for (const auto& [frame, cue] : clipMouth(clip, params)) {
                    EXPECT_GE(frame, 1);
                    // Expression and sequence come together or not at all. A cue may carry just a
                    // voice, which is why the voice is tested apart.
                    EXPECT_EQ(cue.expr.has_value(), cue.seq.has_value());
                    if (cue.expr) {
                        EXPECT_TRUE(characters::isMouthExpr(*cue.expr)) << *cue.expr;
                        EXPECT_TRUE(sequenceExists(*cue.expr, *cue.seq)) << *cue.expr << " " << *cue.seq;
                    }
                    if (cue.voice) {
                        EXPECT_TRUE(isVoiceId(*cue.voice)) << *cue.voice;
                    }
                }
            }
        }
    }
}

namespace {

// Gives the value a track shows at a frame, held from the last key at or before it. The track must
// be present. Before the first key the result is an empty key, whose fields compare unequal to any
// number. The key is returned by value, so it stays valid after a temporary clip is gone.
ClipKey keyAt(const std::optional<Track>& track, int frame) {
    const ClipKey* k = keyAtOrBefore(*track, frame);
    return k ? *k : ClipKey{};
}

}  // namespace

// The clips of our own begin and end in the rest pose at x 765, and a key on every frame of every
// track carries them: a late start finds its eyes too.
TEST(ClipSet, OwnClipsAreBakedOnEveryFrameAndEndAtRest) {
    // Clips missing from this list may have sparse tracks and end away from the centre;
    // moveRightHard, for one, stops at 1171. A clip belongs here when it is written on each frame
    // and comes home.
    for (const auto& name : {"idle1",
                             "idle2",
                             "idle3",
                             "idle4",
                             "idle5",
                             "idleSmile",
                             "smileLaugh",
                             "walkFromFarRightDancing",
                             "walkFromFarRightPopUp",
                             "walkFromFarLeftPopUp",
                             "jumpBackLeft",
                             "jumpBackRight",
                             "walkToCenterFromRight",
                             "walkToCenterFromLeft",
                             "sadCry",
                             "sillyTongue",
                             "sneeze",
                             "danceFlamenco",
                             "danceBallet",
                             "danceHindi",
                             "danceDisco",
                             "elephantRun"}) {
        SCOPED_TRACE(name);
        const auto clip = *loadClip(name);
        const int length = clipLength(clip);
        forEachTrack(clip.tracks, [&](const std::optional<Track>& track) {
            if (track) {
                // A track holds at most one key per frame, so with keys inside the clip a size
                // equal to the length means that no frame is without one.
                EXPECT_EQ(static_cast<int>(track->size()), length);
            }
        });
        const ClipKey end = keyAt(clip.tracks.root, length);
        EXPECT_EQ(end.x, restCharX);
        EXPECT_EQ(end.y, 0);
        EXPECT_EQ(end.rot, 0);
    }
}

// Callers cut the idles and start their halves at fixed frames.
TEST(ClipSet, IdlesMeetTheirCallersFrames) {
    // The head's resting angle is taken from the authoring pose, so a change of that pose moves
    // this expectation along with it.
    const authoring::Pose rest = authoring::restPose();
    // At rest means root at the centre on the floor, head and neck at their resting angles and the
    // first iris at 2. A missing value compares unequal and counts as not at rest.
    auto atRest = [&](const AnimClip& clip, int frame) {
        const ClipKey root = keyAt(clip.tracks.root, frame);
        return root.x == restCharX && root.y == 0 &&
               keyAt(clip.tracks.headGr, frame).rot == rest.get(authoring::Ch::head) &&
               keyAt(clip.tracks.headNeckGr, frame).rot == 0 && keyAt(clip.tracks.eyes[0].iris, frame).x == 2;
    };
    const auto idle2 = *loadClip("idle2");
    // The middle frame, 118 of 236, has to be a rest pose as well, since either half may be played
    // by itself.
    for (int f : {1, 118, 236}) EXPECT_TRUE(atRest(idle2, f)) << "idle2 " << f;
    EXPECT_GT(*keyAt(idle2.tracks.eyes[0].iris, 40).x, 8);    // first half to the right
    EXPECT_LT(*keyAt(idle2.tracks.eyes[0].iris, 160).x, -4);  // second to the left
    const auto idle3 = *loadClip("idle3");
    for (int f : {1, 155, 310}) EXPECT_TRUE(atRest(idle3, f)) << "idle3 " << f;
    EXPECT_GT(*keyAt(idle3.tracks.headGr, 15).rot, 10);  // turned within 15 frames
    // Fifteen frames into the second half, which begins at 155, the head is turned as far the
    // other way.
    EXPECT_LT(*keyAt(idle3.tracks.headGr, 155 + 15).rot, -10);
    const auto idle4 = *loadClip("idle4");
    // The root must be on the floor at 10 and through the whole stretch from 30 to 35, so that a
    // cut at these frames does not leave the creature in the air.
    EXPECT_EQ(keyAt(idle4.tracks.root, 10).y, 0);
    for (int f = 30; f <= 35; ++f) EXPECT_EQ(keyAt(idle4.tracks.root, f).y, 0) << f;
    EXPECT_LE(*keyAt(idle4.tracks.eyes[0].lidT, 1).y, -57);  // open from the start
}

TEST(ClipSet, TheRunInHoldsItsStatedFrames) {
    const auto clip = *loadClip("walkFromFarLeftRun");
    const auto& t = clip.tracks;
    struct Case {
        // Refers to a track inside the clip above, so that clip has to outlive the list. The
        // member pointer below picks which field of the key is compared.
        const std::optional<Track>& track;
        int frame;
        std::optional<int> ClipKey::*field;
        int value;
    };
    const std::vector<Case> cases{
        {t.root, 1, &ClipKey::x, -758},
        {t.root, 11, &ClipKey::x, 544},
        {t.root, 15, &ClipKey::x, 660},
        {t.root, 20, &ClipKey::x, 765},
        {t.root, 6, &ClipKey::x, 218},
        {t.root, 6, &ClipKey::y, 48},
        {t.root, 13, &ClipKey::y, 66},
        {t.root, 20, &ClipKey::y, 0},
        {t.bodyGr, 1, &ClipKey::rot, -27},
        {t.bodyGr, 21, &ClipKey::rot, 0},
        {t.bodyGr, 32, &ClipKey::rot, 32},
        {t.bodyGr, 43, &ClipKey::rot, -1},
        {t.headNeckGr, 32, &ClipKey::rot, 13},
        {t.headGr, 28, &ClipKey::rot, -8},
        {t.arms[0].whole, 47, &ClipKey::rot, 41},
        {t.arms[1].botGr, 47, &ClipKey::rot, -15},
        {t.arms[3].botGr, 45, &ClipKey::rot, -21},
        {t.legs[1].whole, 1, &ClipKey::rot, 264},  // -96, written a turn round
        {t.legs[2].whole, 39, &ClipKey::rot, -1},
        {t.ears[0], 22, &ClipKey::rot, 16},
        {t.ears[0], 23, &ClipKey::rot, 21},
        {t.ears[1], 11, &ClipKey::rot, 53},
        {t.eyes[0].iris, 39, &ClipKey::y, -8},
        {t.eyes[1].iris, 22, &ClipKey::y, -12},
        {t.eyes[0].lidB, 30, &ClipKey::y, 17},
        {t.eyes[1].lidB, 50, &ClipKey::y, 65},
        {t.eyes[0].lidB, 46, &ClipKey::y, 26},
    };
    // The field is optional, and an absent one fails the comparison instead of passing for 0.
    for (const auto& c : cases) EXPECT_EQ(keyAt(c.track, c.frame).*c.field, c.value) << "frame " << c.frame;

    // Speeds: 247 then 13 units over the first stretch; the root never stops before 20.
    EXPECT_EQ(*keyAt(t.root, 2).x - -758, 247);
    // The step from 10 to 11 is 13, so x is 531 at 10. The run brakes from 247 a frame to that
    // within the first stretch.
    EXPECT_EQ(544 - *keyAt(t.root, 10).x, 13);
    for (int f = 2; f <= 20; ++f) EXPECT_GT(*keyAt(t.root, f).x, *keyAt(t.root, f - 1).x) << f;
    // The top lids have their one key; the length comes from the bottom lids.
    EXPECT_EQ(t.eyes[0].lidT->size(), 1U);
    EXPECT_EQ(t.eyes[1].lidT->size(), 1U);
    EXPECT_EQ(t.arms[0].whole->rbegin()->first, 47);
    EXPECT_EQ(clipLength(clip), 50);
    // Both properties are optional and compared with a definite value, so leaving either unset
    // fails here.
    EXPECT_EQ(clip.properties.soft, true);
    EXPECT_EQ(clip.properties.stopsAll, false);
    EXPECT_EQ(clip.sounds.at(4).ids, std::vector<std::string>{"slip"});
    EXPECT_EQ(clip.sounds.size(), 1U);
    platform::Random random(1);
    // The run has a body sound but no mouth cues, so the result must be empty and not just free of
    // voices.
    EXPECT_TRUE(clipMouth(clip, {.voiceType = "1", .random = &random}).empty());
}

TEST(ClipSet, PopUpEntrancesAreOffScreenWhereTheyMayStart) {
    const auto right = *loadClip("walkFromFarRightPopUp");
    const auto left = *loadClip("walkFromFarLeftPopUp");
    // A caller may begin at 1 or skip ahead to 25, so the creature has to be waiting at its outer
    // place at both.
    for (int f : {1, 25}) {
        // The two places mirror each other about the centre at 765: 2288 lies 1523 to the right of
        // it and -758 lies 1523 to the left.
        EXPECT_EQ(keyAt(right.tracks.root, f).x, 2288) << f;
        EXPECT_EQ(keyAt(left.tracks.root, f).x, -758) << f;
    }
    // The mirror swaps sides: the left clip's arm 1 is the right clip's arm 2, turned the other way.
    EXPECT_EQ(*keyAt(left.tracks.arms[0].whole, 30).rot, -*keyAt(right.tracks.arms[1].whole, 30).rot);
    EXPECT_EQ(*keyAt(left.tracks.headGr, 12).rot, -*keyAt(right.tracks.headGr, 12).rot);
}

// The sequencer knows a name only through the table: each plays under its own name, any other name idle5.
TEST(ClipSet, EveryNameTheSequencerKnowsHasItsClip) {
    std::vector<std::string> unknown;
    platform::Random random(3);
    Animations seq;
    // Uses the builder and not the loader, because the loader would swap in idle5 by itself and
    // the sequencer would never see that a name is unknown.
    seq.init({.loadClip = [](std::string_view name) -> ClipHandle {
                  auto clip = buildClip(name);
                  return clip ? std::make_shared<const AnimClip>(std::move(*clip)) : nullptr;
              },
              .random = &random,
              .unknownClip = [&](std::string_view name) { unknown.emplace_back(name); }});
    for (const auto& entry : clipTable()) {
        const auto clip = loadClip(entry.name);
        ASSERT_TRUE(clip) << entry.name;
        EXPECT_EQ(clip->name, entry.name);
        EXPECT_EQ(seq.initAnim(entry.name, {.stopsAll = true})->clip->name, entry.name);
    }
    EXPECT_TRUE(unknown.empty());
    // The sequencer's own fallback is tested here: the animation's id becomes idle5, while the
    // callback receives the name that was asked for, once.
    EXPECT_EQ(seq.initAnim("sadIdle", {.stopsAll = true})->id, "idle5");
    EXPECT_EQ(unknown, std::vector<std::string>{"sadIdle"});
}

TEST(ClipSet, AnUnknownNamePlaysIdle5) {
    EXPECT_EQ(loadClip("sadIdle")->name, "idle5");
    EXPECT_EQ(loadClip("idle1")->name, "idle1");
    // The two ways in differ on purpose of use: the loader always has something to play, while the
    // builder reports that the name is not there.
    EXPECT_FALSE(buildClip("sadIdle"));
    // The set drops duplicates, so 60 names from 60 entries means that no two clips share one.
    std::set<std::string_view> names;
    for (const auto& entry : clipTable()) names.insert(entry.name);
    EXPECT_EQ(clipTable().size(), 60U);
    EXPECT_EQ(names.size(), 60U);
}

// The way back starts the walks at the frame whose x is nearest the creature, so x must move one way
// on every frame, and pass the jump zones where the spider's cues expect it.
TEST(ClipSet, TheWalksHomeAreMonotonicAndTheShovesEndWhereTheWayBackBegins) {
    // The side carries the sign of the start: 1 for a walk from the right, -1 for one from the
    // left. Both begin 1000 from the centre, at 765 + 1000 = 1765 and 765 - 1000 = -235.
    for (const auto& [name, side] : {std::pair{"walkToCenterFromRight", 1}, std::pair{"walkToCenterFromLeft", -1}}) {
        SCOPED_TRACE(name);
        const auto clip = *loadClip(name);
        int last = *keyAt(clip.tracks.root, 1).x;
        EXPECT_EQ(last, side > 0 ? 1765 : -235);
        int f = 2;
        for (; f <= 66; ++f) {
            const int x = *keyAt(clip.tracks.root, f).x;
            // Multiplying by the side lets one test serve both directions: x must fall when coming
            // from the right and rise when coming from the left. Standing still for a frame gives
            // 0 and fails too, since two frames would then share one place.
            EXPECT_LT(side * (x - last), 0) << f;
            last = x;
        }
        // Here last is the x of frame 66, where the walk arrives; the clip itself runs on to 75.
        EXPECT_EQ(last, restCharX);
        // Both places lie 406 from the centre, as 765 + 406 = 1171 and 765 - 406 = 359. These are
        // also the places where the hard shoves stop and the jumps back begin, so changing one of
        // them means changing the others.
        EXPECT_EQ(*keyAt(clip.tracks.root, 38).x, side > 0 ? 1171 : 359);
    }
    // A hard shove from the centre ends inside a jump zone: 1020..1320 on the right, 170..470 on the left.
    EXPECT_EQ(keyAt(loadClip("moveRightHard")->tracks.root, 30).x, 1171);
    EXPECT_EQ(keyAt(loadClip("moveLeftHard")->tracks.root, 30).x, 359);
    // The jump named Left starts on the right, at 1171, and travels left to the centre.
    EXPECT_EQ(keyAt(loadClip("jumpBackLeft")->tracks.root, 1).x, 1171);
    EXPECT_EQ(keyAt(loadClip("jumpBackRight")->tracks.root, 1).x, 359);
}

TEST(ClipSet, TheShovesHoldTheirStatedFrames) {
    const auto hard = *loadClip("moveRightHard");
    const auto soft = *loadClip("moveRightSoft");
    struct Case {
        // As in the run-in cases, these are references into the two clips above, which must stay
        // alive while the list is used.
        const std::optional<Track>& track;
        int frame;
        std::optional<int> ClipKey::*field;
        int value;
    };
    const std::vector<Case> cases{
        {hard.tracks.root, 12, &ClipKey::x, 914},
        {hard.tracks.root, 7, &ClipKey::y, -48},
        {hard.tracks.root, 12, &ClipKey::y, 50},
        {hard.tracks.root, 10, &ClipKey::rot, 15},
        {hard.tracks.bodyGr, 12, &ClipKey::y, 45},
        {hard.tracks.legs[3].botGr, 15, &ClipKey::rot, -56},
        {hard.tracks.arms[0].end, 20, &ClipKey::rot, -40},
        {hard.tracks.ears[0], 30, &ClipKey::rot, -24},
        {hard.tracks.eyes[0].lidT, 30, &ClipKey::rot, -26},
        {hard.tracks.eyes[2].lidT, 44, &ClipKey::y, -28},
        {hard.tracks.eyes[2].iris, 33, &ClipKey::y, -5},
        {hard.tracks.eyes[1].iris, 50, &ClipKey::y, -1},
        {soft.tracks.root, 25, &ClipKey::x, 776},
        {soft.tracks.root, 12, &ClipKey::rot, 11},
        {soft.tracks.bodyGr, 16, &ClipKey::rot, 25},
        {soft.tracks.arms[1].whole, 30, &ClipKey::rot, 7},
        {soft.tracks.eyes[0].lidB, 47, &ClipKey::y, 36},
        {soft.tracks.eyes[1].iris, 48, &ClipKey::x, -7},
    };
    for (const auto& c : cases) EXPECT_EQ(keyAt(c.track, c.frame).*c.field, c.value) << "frame " << c.frame;
    // Body and limbs are back at their first values by 25 in the hard shove: only ears and eyes run on.
    EXPECT_EQ(hard.tracks.arms[0].whole->rbegin()->first, 25);
    EXPECT_EQ(keyAt(hard.tracks.arms[0].whole, 25).rot, 33);
    EXPECT_EQ(hard.sounds.at(5).ids, std::vector<std::string>{"body_move_long"});
    EXPECT_EQ(soft.sounds.at(4).ids, std::vector<std::string>{"body_move_short"});
    // The soft shove leaves out the third eye's iris, while the hard one has keys for it.
    EXPECT_FALSE(soft.tracks.eyes[2].iris);
    // The hard shove leaves the creature off centre, so it has to ask for the way back itself.
    EXPECT_EQ(hard.properties.animOnComplete.kind, ClipFollowUp::Kind::returnToCenter);
}

TEST(ClipSet, TheJumpsKeepTheirFrameByFrameHeights) {
    const auto up = *loadClip("pullUp");
    const auto down = *loadClip("pushDown");
    // Heights grow downwards: -115 is above the floor and 35 is below the standing height, the dip
    // on landing.
    EXPECT_EQ(keyAt(up.tracks.root, 20).y, -115);
    EXPECT_EQ(keyAt(up.tracks.root, 25).y, 35);
    EXPECT_EQ(keyAt(up.tracks.bodyGr, 10).y, 98);
    EXPECT_EQ(keyAt(up.tracks.bodyGr, 18).y, -24);
    EXPECT_EQ(up.tracks.bodyGr->count(18), 0U);  // a held value carries no keys
    EXPECT_EQ(keyAt(up.tracks.eyes[0].lidB, 17).y, 70);
    // The push-down root stops at 20 and the body at 29; the irises run the clip to 48.
    EXPECT_EQ(down.tracks.root->rbegin()->first, 20);
    EXPECT_EQ(down.tracks.bodyGr->rbegin()->first, 29);
    EXPECT_EQ(keyAt(down.tracks.root, 16).y, 35);
    // The root has no keys after 20, but the body still moves until 29, so the pose at 20 is not
    // yet the final one.
    EXPECT_EQ(keyAt(down.tracks.bodyGr, 20).y, -24);
    EXPECT_EQ(keyAt(down.tracks.arms[2].botGr, 27).rot, -1);
    EXPECT_EQ(keyAt(down.tracks.ears[1], 48).rot, 8);
    platform::Random random(5);
    // Collects the sequences of voiceless cues on frame 1. Which cue comes is left to chance, so a
    // hundred draws are made and the clip's own sequence has to turn up among them.
    std::set<std::string> own;
    for (int i = 0; i < 100; ++i)
        for (const auto& [f, cue] : clipMouth(down, {.voiceType = "2", .random = &random}))
            if (!cue.voice && f == 1) own.insert(*cue.seq);
    EXPECT_TRUE(own.contains("pushDown_seq"));
}

// The swap reactions: the tracks that end early hold their last keys, and each clip keeps its own
// stated values.
TEST(ClipSet, TheSwapReactionsKeepTheirStatedKeys) {
    struct Case {
        std::string_view clip;
        // Picks the track once the clip is loaded, because the loop below loads a fresh clip for
        // each case and no reference can be taken beforehand.
        std::function<const std::optional<Track>&(const ClipTracks&)> track;
        int frame;
        std::optional<int> ClipKey::*field;
        int value;
    };
    using T = const ClipTracks&;
    // The lambdas must state that they return a reference. Without it they would return a copy of
    // the track, and the reference handed on by the function wrapper would point to a copy that is
    // already gone.
    const std::vector<Case> cases{{"switchArm1", [](T t) -> const auto& {return t.ears[0];
}
, 27, &ClipKey::rot, -24
}
, {"switchArm1", [](T t) -> const auto& {return t.eyes[1].lidB;
}
, 27, &ClipKey::y, 32
}
, {"switchArm2", [](T t) -> const auto& {return t.arms[1].whole;
}
, 15, &ClipKey::rot, 19
}
, {"switchArm3", [](T t) -> const auto& {return t.eyes[0].iris;
}
, 50, &ClipKey::x, -14
}
, {"switchArm4", [](T t) -> const auto& {return t.bodyGr;
}
, 20, &ClipKey::y, 16
}
, {"switchArm4", [](T t) -> const auto& {return t.eyes[0].lidT;
}
, 45, &ClipKey::y, -32
}
, {"switchArm5", [](T t) -> const auto& {return t.arms[0].whole;
}
, 11, &ClipKey::rot, 119
}
, {"switchArm5", [](T t) -> const auto& {return t.headNeckGr;
}
, 45, &ClipKey::rot, -1
}
, {"switchLeg1", [](T t) -> const auto& {return t.legs[0].whole;
}
, 10, &ClipKey::rot, 56
}
, {"switchLeg2", [](T t) -> const auto& {return t.legs[2].end;
}
, 40, &ClipKey::rot, 1
}
, {"switchLeg3", [](T t) -> const auto& {return t.legs[1].botGr;
}
, 25, &ClipKey::rot, -71
}
, {"switchLeg3", [](T t) -> const auto& {return t.eyes[0].lidB;
}
, 45, &ClipKey::x, 3
}
, {"switchTorso1", [](T t) -> const auto& {return t.arms[0].whole;
}
, 44, &ClipKey::rot, 88
}
, {"switchTorso1", [](T t) -> const auto& {return t.bodyGr;
}
, 50, &ClipKey::y, -2
}
, {"switchTorso2", [](T t) -> const auto& {return t.bodyGr;
}
, 45, &ClipKey::y, 33
}
, {"switchTorso2", [](T t) -> const auto& {return t.eyes[1].lidT;
}
, 20, &ClipKey::x, -4
}
,
}
;
for (const auto& c : cases) {
    // Kept in a local because the chosen track is a reference into it.
    const auto clip = *loadClip(c.clip);
    EXPECT_EQ(keyAt(c.track(clip.tracks), c.frame).*c.field, c.value) << c.clip << " frame " << c.frame;
}
// Ear tracks end at 17 in the first four arm reactions; the torso ones share ears and irises.
for (const auto* name : {"switchArm1", "switchArm2", "switchArm3", "switchArm4"})
    EXPECT_EQ(loadClip(name)->tracks.ears[0]->rbegin()->first, 17) << name;
// Whole tracks are compared, so a key changed in one torso reaction has to be changed in the other
// as well.
EXPECT_EQ(loadClip("switchTorso1")->tracks.eyes[0].iris, loadClip("switchTorso2")->tracks.eyes[0].iris);
EXPECT_EQ(loadClip("switchTorso1")->tracks.ears[1], loadClip("switchTorso2")->tracks.ears[1]);
// The reactions give a look three times in four: a look voice comes first.
platform::Random random(11);
// Three in four of 400 draws is 300, and the tolerance of 0.07 accepts roughly 272 to 328. The
// fixed seed gives the same count on each run.
int looks = 0;
const auto arm = *loadClip("switchArm1");
// Frame 1 must have a cue with a voice on each draw: a missing cue would throw here, and the voice
// is read without a test.
for (int i = 0; i < 400; ++i)
    looks += clipMouth(arm, {.voiceType = "1", .random = &random}).at(1).voice->starts_with("look");
EXPECT_NEAR(looks / 400.0, 0.75, 0.07);
}

// The medallion's sleep must hand over to the snore without a jump, and the snore's passes join.
TEST(ClipSet, SleepEndsInTheSnoresFirstPose) {
    const auto sleep = *loadClip("sleep");
    const auto snore = *loadClip("snore");
    const int end = clipLength(sleep);
    int compared = 0;
    // Makes two comparisons for one track: the last frame of the sleep with the first of the
    // snore, and the snore's frame 50, its last, with its first. A missing track leaves the lambda
    // before the counter moves.
    auto same = [&](const std::optional<Track>& a, const std::optional<Track>& b) {
        ASSERT_TRUE(a && b);
        EXPECT_EQ(keyAt(a, end), keyAt(b, 1));
        EXPECT_EQ(keyAt(b, 50), keyAt(b, 1));
        ++compared;
    };
    const ClipTracks& s = sleep.tracks;
    const ClipTracks& z = snore.tracks;
    same(s.root, z.root);
    same(s.bodyGr, z.bodyGr);
    same(s.headNeckGr, z.headNeckGr);
    same(s.headGr, z.headGr);
    // Arms are compared by their whole track and legs by their two lower ones; the other limb
    // tracks are not held to a match here.
    for (std::size_t i = 0; i < 4; ++i) {
        same(s.arms[i].whole, z.arms[i].whole);
        same(s.legs[i].botGr, z.legs[i].botGr);
        same(s.legs[i].end, z.legs[i].end);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        same(s.ears[i], z.ears[i]);
        same(s.eyes[i].lidT, z.eyes[i].lidT);
        same(s.eyes[i].iris, z.eyes[i].iris);
    }
    // Four single tracks, three for each of four limbs and three for each of two sides make 4 + 12
    // + 6 = 22. A lower count means that a track was missing and its comparison was skipped.
    EXPECT_EQ(compared, 22);
    EXPECT_EQ(keyAt(z.root, 1).y, 86);
    EXPECT_EQ(keyAt(z.bodyGr, 10).y, 50);
    // The sleep names its successor by clip name, so renaming the snore would break the hand-over.
    EXPECT_EQ(sleep.properties.animOnComplete.clip, "snore");
    EXPECT_EQ(snore.properties.loops, -1);
    // Woken, it leaps to 178 above the floor and ends standing.
    const auto wake = *loadClip("wakeUp");
    EXPECT_EQ(keyAt(wake.tracks.root, 8).y, -178);
    EXPECT_EQ(keyAt(wake.tracks.root, 40).y, 0);
    EXPECT_EQ(keyAt(wake.tracks.arms[1].whole, 1).rot, -11);
    // The upper lid has its last key at 5 and holds it for the rest of the 40 frames.
    EXPECT_EQ(wake.tracks.eyes[0].lidT->rbegin()->first, 5);
    EXPECT_EQ(wake.properties.animOnComplete.clip, "smileLaugh");
}

// Clips that callers repeat join their last frame to their first.
TEST(ClipSet, RepeatedClipsJoinWithoutAJump) {
    // A clip that callers play over and over belongs in this list. Tracks that stop early are
    // compared by the value they hold at the end.
    for (const auto* name : {"idleSad", "scaredLoop", "pushAwayBugs", "snore"}) {
        const auto clip = *loadClip(name);
        const int end = clipLength(clip);
        forEachTrack(clip.tracks, [&](const std::optional<Track>& t) {
            if (t) {
                EXPECT_EQ(keyAt(t, end), keyAt(t, 1)) << name;
            }
        });
    }
    // The fright ends in the cower the loop begins with.
    const auto scared = *loadClip("scared");
    const auto loop = *loadClip("scaredLoop");
    // The fright has 55 frames, but its cower is already reached at 50, and that frame is matched
    // with the loop's start.
    EXPECT_EQ(keyAt(scared.tracks.bodyGr, 50).y, keyAt(loop.tracks.bodyGr, 1).y);
    EXPECT_EQ(keyAt(scared.tracks.arms[0].botGr, 50).rot, keyAt(loop.tracks.arms[0].botGr, 1).rot);
}

// The dances are as long as their tunes; ballet stays on its toes, so long legs never sink it.
TEST(ClipSet, DancesFitTheirTunes) {
    const auto ballet = *loadClip("danceBallet");
    // The first 29 frames and those after 500 are left out, as the creature rises onto its toes
    // and comes down again there.
    for (int f = 30; f <= 500; ++f) EXPECT_LE(*keyAt(ballet.tracks.root, f).y, -25) << f;
    for (const auto* name : {"danceFlamenco", "danceHindi", "danceDisco"}) {
        const auto clip = *loadClip(name);
        // An unset property counts as false and fails, so each of these dances has to say that it
        // stops the rest.
        EXPECT_TRUE(clip.properties.stopsAll.value_or(false)) << name;
        for (int f = 1; f <= clipLength(clip); ++f) {
            // The lower bound on height is left open, so leaps are free, but the root may sink no
            // more than 40. Sideways it has to stay between 445 and 1085.
            EXPECT_LE(*keyAt(clip.tracks.root, f).y, 40) << name << " " << f;
            EXPECT_LE(std::abs(*keyAt(clip.tracks.root, f).x - restCharX), 320) << name << " " << f;
        }
    }
    // The flamenco stumbles with the crash at 615.
    const auto flamenco = *loadClip("danceFlamenco");
    EXPECT_GT(*keyAt(flamenco.tracks.bodyGr, 617).rot, 10);
}

// The riding roots follow the board's timetable on every frame, as the toy moves the board.
TEST(ClipSet, TheSkateRootsFollowTheBoard) {
    // The jump off is not in this list because the creature leaves the board in it; its places are
    // stated one by one at the end.
    for (const auto* name :
         {"skate_idle", "skate_roll", "skate_trick1", "skate_trick2", "skate_jump", "skate_jumpOn"}) {
        SCOPED_TRACE(name);
        const auto clip = *loadClip(name);
        const auto table = code_animations::boardTable(name);
        // Spreads the board's timetable over the clip's frames with the authoring tools, so the
        // test compares frame by frame and not just at the table's own entries. The values are
        // indexed by frame number, starting from 1.
        authoring::Motion board(clipLength(clip));
        board.path(authoring::Ch::rootX, table.x);
        board.path(authoring::Ch::rootY, table.y);
        const auto bx = *board.values(authoring::Ch::rootX);
        const auto by = *board.values(authoring::Ch::rootY);
        // In the jump on, the creature is in its leap until 22, so its height is its own before
        // that. Its x follows the board from the first frame.
        const int onBoardFrom = std::string_view(name) == "skate_jumpOn" ? 22 : 1;
        for (int f = 1; f <= clipLength(clip); ++f) {
            const ClipKey root = keyAt(clip.tracks.root, f);
            // The root keeps a fixed offset from the board. Moving either one alone would make the
            // feet slide.
            EXPECT_EQ(*root.x, bx[static_cast<std::size_t>(f)] + code_animations::rootFromBoardX) << f;
            if (f >= onBoardFrom) {
                EXPECT_EQ(*root.y, by[static_cast<std::size_t>(f)] + code_animations::rootFromBoardY) << f;
            }
        }
    }
    // The stated places of the root.
    const auto roll = *loadClip("skate_roll");
    EXPECT_EQ(keyAt(roll.tracks.root, 19).x, 683);
    EXPECT_EQ(keyAt(roll.tracks.root, 59).x, 402);
    const auto jump = *loadClip("skate_jump");
    // The whole key is compared, so height and tilt have to be right along with the place.
    EXPECT_EQ(keyAt(jump.tracks.root, 20), (ClipKey{.x = 848, .y = -302, .rot = 14}));
    const auto on = *loadClip("skate_jumpOn");
    EXPECT_EQ(keyAt(on.tracks.root, 40).x, 864);
    EXPECT_EQ(keyAt(on.tracks.root, 1).y, 0);
    // Off the board: up to 287 above the floor at 19, a squat at 27, standing 16 left of its place.
    const auto off = *loadClip("skate_jumpOff");
    EXPECT_EQ(keyAt(off.tracks.root, 11).y, -41);
    EXPECT_EQ(keyAt(off.tracks.root, 19).y, -287);
    EXPECT_EQ(keyAt(off.tracks.root, 27).y, 132);
    EXPECT_EQ(keyAt(off.tracks.root, 35), (ClipKey{.x = 749, .y = 0, .rot = 0}));
    // One key means the value is set once and held through the clip.
    EXPECT_EQ(off.tracks.arms[0].end->size(), 1U);
    EXPECT_EQ(off.tracks.eyes[0].lidB->size(), 1U);
    EXPECT_EQ(off.tracks.eyes[0].iris->rbegin()->first, 35);
}

// The head turns and the soft left shove share their face; the shove stays on the spot and rises.
TEST(ClipSet, TheHeadTurnsShareTheirFace) {
    const auto left = *loadClip("moveHeadLeft");
    const auto right = *loadClip("moveHeadRight");
    const auto soft = *loadClip("moveLeftSoft");
    for (const auto* other : {&right, &soft}) {
        EXPECT_EQ(left.tracks.ears[0], other->tracks.ears[0]);
        EXPECT_EQ(left.tracks.eyes[0].lidB, other->tracks.eyes[0].lidB);
        EXPECT_EQ(left.tracks.eyes[1].lidT, other->tracks.eyes[1].lidT);
    }
    EXPECT_EQ(left.tracks.eyes[0].iris, soft.tracks.eyes[0].iris);
    // The turns differ in where the eyes look. The soft shove to the left shares the left turn's
    // look, as checked above.
    EXPECT_NE(left.tracks.eyes[0].iris, right.tracks.eyes[0].iris);
    // The head's angle on the screen swings to about -40 at 10 in the left turn.
    const int onScreen = *keyAt(left.tracks.bodyGr, 10).rot + *keyAt(left.tracks.headNeckGr, 10).rot +
                         *keyAt(left.tracks.headGr, 10).rot;
    // The groups are nested, so their angles add up to what is seen. The sum is what matters:
    // body, neck and head may share the turn differently as long as it comes within 3 of -40.
    EXPECT_NEAR(onScreen, -40, 3);
    for (int f = 1; f <= 48; ++f) {
        // The soft left shove leans and rises but never changes x, unlike moveRightSoft, whose
        // root is at 776 by frame 25.
        EXPECT_EQ(keyAt(soft.tracks.root, f).x, 765);
        EXPECT_LE(*keyAt(soft.tracks.root, f).y, 0);
    }
    EXPECT_EQ(keyAt(soft.tracks.root, 12).rot, -12);
    EXPECT_EQ(keyAt(soft.tracks.arms[1].end, 48).rot, 343);  // -17, written a turn round
    EXPECT_EQ(soft.sounds.at(4).ids, std::vector<std::string>{"body_move_short"});
    EXPECT_EQ(left.sounds.at(4).ids, std::vector<std::string>{"head_move"});
}

// The chase must stay ahead of the elephant: at the centre until it turns angry, off the left edge
// before its charge arrives, and home at the end.
TEST(ClipSet, TheElephantRunKeepsAheadOfTheCharge) {
    // The charge check keeps the creature's root more than 300 to the left of the elephant. At 78
    // that means left of 1329. At 98 the elephant is at 1629 - 135 * 20 = -1071, so the root must
    // be left of -1371.
    const auto run = *loadClip("elephantRun");
    // Small movements of up to 5 either way are allowed while it waits at the centre.
    for (int f = 1; f <= 70; ++f) EXPECT_NEAR(*keyAt(run.tracks.root, f).x, 765, 5) << f;
    // The elephant charges left from 1629 at 135 a frame over 78 to 98; the creature is left of it.
    for (int f = 78; f <= 98; ++f) EXPECT_LT(*keyAt(run.tracks.root, f).x + 300, 1629 - 135 * (f - 78)) << f;
    // At 90 the elephant is at 1629 - 135 * 12 = 9, so the check above already asks for less than
    // -291; this one is a little stricter. The return to the centre is covered by the test of
    // clips that end at rest.
    EXPECT_LT(*keyAt(run.tracks.root, 90).x, -300);  // off the left edge
    EXPECT_TRUE(run.properties.stopsAll.value_or(false));
    // Leaving soft unset is as good as false here, whereas stopsAll has to be set.
    EXPECT_FALSE(run.properties.soft.value_or(false));
}
