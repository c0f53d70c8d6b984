/*
 * Checks clips against tables of stated shapes: key counts with last frames, last frames alone,
 * and extreme values with the frames that hold them. The tables count arms, legs, ears and eyes
 * from 1, and findTrack turns such a name into the clip's slot, while forEachTrack walks the slots
 * in the order the lastKeys rows rely on. One test runs authoring::plannedKeys on small hand-made
 * tracks instead of loaded clips, and the last one reads a few tracks frame by frame. Some clips
 * stand in more than one table, so a changed key may need new numbers in several places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "code_animations/clip_table.hpp"
#include "creature/clip_authoring.hpp"
#include "creature/clip_format.hpp"

// The clips written to a stated shape carry their keys on the stated number of frames, from frame 1
// to the stated last frame: a track that stops early holds, and one keyed on fewer frames steps.
using namespace creature;
using code_animations::loadClip;

namespace {

struct Stated {
    std::string_view clip;
    // "track keys last", one track after another; every track of the clip is named, and a track
    // that is not named must be absent.
    std::string_view tracks;
};

// Tracks with a single key at frame 1 are written "track 1 1".
constexpr std::string_view stillLegs =
    "legs[1].whole 1 1 legs[1].botGr 1 1 legs[1].foot 1 1 legs[2].whole 1 1 legs[2].botGr 1 1 legs[2].foot 1 1 "
    "legs[3].whole 1 1 legs[3].botGr 1 1 legs[3].foot 1 1 legs[4].whole 1 1 legs[4].botGr 1 1 legs[4].foot 1 1 ";
// For the clips in which legs 1 and 3 stamp while 2 and 4 stand still. The trailing space keeps
// the last number apart from the next track name when the pieces are joined.
constexpr std::string_view stillMirroredLegs =
    "legs[2].whole 1 1 legs[2].botGr 1 1 legs[2].foot 1 1 legs[4].whole 1 1 legs[4].botGr 1 1 legs[4].foot 1 1 ";
// Holds the ears and lids that the three head-turning clips share. The irises are stated in each
// clip's own row because they differ: 29 and 30 keys in moveHeadLeft, 42 and 37 in moveHeadRight.
constexpr std::string_view headTurnFace =
    "ears[1] 20 47 ears[2] 20 47 eyes[1].lidT 8 41 eyes[1].lidB 26 47 eyes[2].lidT 8 41 eyes[2].lidB 26 47 ";

// Where the two numbers agree, each frame up to the last is keyed: bodyGr 40 40 in the chew leaves
// no gap. Where they differ, frames in between hold the key before them: char 2 50 in the snore is
// one key at 1 and one at 50, with nothing between. The order of the tracks inside a text does not
// matter, but a track named twice would upset the count of named tracks.
const std::vector<std::pair<std::string_view, std::string>> stated{
    {"chew", std::string("char 1 1 bodyGr 40 40 headNeckGr 1 1 headGr 1 1 ") + std::string(stillLegs) +
                 "arms[1].whole 9 34 arms[1].botGr 13 46 arms[1].handGr 24 39 "
                 "arms[2].whole 7 50 arms[2].botGr 17 51 arms[2].handGr 33 40 "
                 "arms[3].whole 7 49 arms[3].botGr 19 49 arms[3].handGr 26 40 "
                 "arms[4].whole 12 48 arms[4].botGr 17 48 arms[4].handGr 37 40 "
                 "ears[1] 31 51 ears[2] 36 51 eyes[1].iris 17 35 eyes[2].iris 17 35 "
                 "eyes[1].lidT 7 51 eyes[2].lidT 7 51 eyes[1].lidB 19 51 eyes[2].lidB 19 51"},
    {"angry", std::string("char 1 1 bodyGr 96 99 headNeckGr 48 99 headGr 58 99 ") + std::string(stillMirroredLegs) +
                  "arms[1].whole 41 99 arms[1].botGr 41 98 arms[1].handGr 39 99 "
                  "arms[2].whole 41 99 arms[2].botGr 35 99 arms[2].handGr 42 99 "
                  "arms[3].whole 27 99 arms[3].botGr 19 96 arms[3].handGr 23 95 "
                  "arms[4].whole 15 94 arms[4].botGr 13 99 arms[4].handGr 29 97 "
                  "legs[1].whole 1 1 legs[1].botGr 65 98 legs[1].foot 98 99 "
                  "legs[3].whole 1 1 legs[3].botGr 98 99 legs[3].foot 98 99 ears[1] 63 76 ears[2] 58 59 "
                  "eyes[1].iris 67 94 eyes[1].lidT 69 96 eyes[1].lidB 22 96 eyes[2].iris 67 94 eyes[2].lidT 69 96 "
                  "eyes[2].lidB 22 96 eyes[3].iris 67 94 eyes[3].lidT 48 87 eyes[3].lidB 22 96"},
    {"angryScream",
     std::string("char 1 1 bodyGr 102 120 headNeckGr 56 113 headGr 67 119 ") + std::string(stillMirroredLegs) +
         "arms[1].whole 47 119 arms[1].botGr 50 119 arms[1].handGr 43 119 "
         "arms[2].whole 45 119 arms[2].botGr 43 120 arms[2].handGr 48 120 "
         "arms[3].whole 37 120 arms[3].botGr 26 114 arms[3].handGr 31 120 "
         "arms[4].whole 22 108 arms[4].botGr 20 115 arms[4].handGr 40 119 "
         "legs[1].whole 8 15 legs[1].botGr 66 117 legs[1].foot 103 117 "
         "legs[3].whole 11 15 legs[3].botGr 105 117 legs[3].foot 105 117 ears[1] 56 75 ears[2] 61 92 "
         "eyes[1].iris 73 110 eyes[1].lidT 76 112 eyes[1].lidB 22 112 eyes[2].iris 73 110 eyes[2].lidT 76 112 "
         "eyes[2].lidB 22 112 eyes[3].iris 74 110 eyes[3].lidT 55 103 eyes[3].lidB 22 112"},
    {"moveHeadLeft",
     std::string("char 1 1 bodyGr 20 30 headNeckGr 25 32 headGr 27 34 ") + std::string(stillLegs) +
         std::string(headTurnFace) +
         "arms[1].whole 24 35 arms[1].botGr 27 35 arms[1].handGr 8 35 "
         "arms[2].whole 28 35 arms[2].botGr 20 35 arms[2].handGr 10 36 "
         "arms[3].whole 25 34 arms[3].botGr 29 36 arms[3].handGr 31 35 "
         "arms[4].whole 22 36 arms[4].botGr 25 36 arms[4].handGr 3 23 eyes[1].iris 29 48 eyes[2].iris 30 48"},
    {"moveHeadRight",
     std::string("char 1 1 bodyGr 21 36 headNeckGr 21 36 headGr 31 36 ") + std::string(stillLegs) +
         std::string(headTurnFace) +
         "arms[1].whole 22 36 arms[1].botGr 28 35 arms[1].handGr 9 35 "
         "arms[2].whole 27 36 arms[2].botGr 28 35 arms[2].handGr 12 36 "
         "arms[3].whole 26 36 arms[3].botGr 30 36 arms[3].handGr 32 35 "
         "arms[4].whole 21 36 arms[4].botGr 23 35 arms[4].handGr 1 1 eyes[1].iris 42 48 eyes[2].iris 37 48"},
    {"snore", std::string("char 2 50 bodyGr 10 22 headNeckGr 3 17 headGr 9 18 ") + std::string(stillLegs) +
                  "arms[1].whole 1 1 arms[1].botGr 1 1 arms[1].handGr 1 1 arms[2].whole 1 1 arms[2].botGr 1 1 "
                  "arms[2].handGr 1 1 arms[3].whole 1 1 arms[3].botGr 1 1 arms[3].handGr 1 1 arms[4].whole 1 1 "
                  "arms[4].botGr 1 1 arms[4].handGr 1 1 ears[1] 1 1 ears[2] 1 1 eyes[1].iris 1 1 eyes[1].lidT 1 1 "
                  "eyes[1].lidB 1 1 eyes[2].iris 1 1 eyes[2].lidT 1 1 eyes[2].lidB 1 1"},
    {"moveLeftSoft",
     std::string("char 18 25 bodyGr 28 35 headNeckGr 16 31 headGr 32 35 ") + std::string(headTurnFace) +
         "arms[1].whole 29 35 arms[1].botGr 28 35 arms[1].handGr 25 35 "
         "arms[2].whole 33 35 arms[2].botGr 18 34 arms[2].handGr 25 35 "
         "arms[3].whole 20 25 arms[3].botGr 24 35 arms[3].handGr 14 24 "
         "arms[4].whole 28 34 arms[4].botGr 23 35 arms[4].handGr 21 34 "
         "legs[1].whole 1 1 legs[1].botGr 1 1 legs[1].foot 16 25 legs[2].whole 17 25 legs[2].botGr 5 15 "
         "legs[2].foot 12 16 legs[3].whole 3 25 legs[3].botGr 3 3 legs[3].foot 16 25 legs[4].whole 17 25 "
         "legs[4].botGr 3 5 legs[4].foot 13 16 eyes[1].iris 29 48 eyes[2].iris 30 48"},
};

// The clips written to turning points: the frame of each track's last key, in the tracks' fixed order
// (root, body, neck, head, arms 1 to 4 and legs 1 to 4 with their three joints, ears 1 and 2, eye
// sets 1 to 3 with iris, top and bottom lid). 1 is a track that holds its first key throughout, 0 one
// the clip leaves out.
const std::vector<std::pair<std::string_view, std::vector<int>>> lastKeys{
    {"moveRightHard", {17, 24, 25, 25, 25, 25, 25, 25, 25, 1,  25, 25, 25, 25, 24, 1,  24, 25, 25, 25,
                       25, 25, 25, 25, 25, 25, 25, 25, 47, 47, 50, 47, 47, 50, 47, 47, 1,  47, 47}},
    {"moveRightSoft", {25, 35, 31, 35, 34, 35, 35, 35, 34, 35, 35, 35, 24, 30, 35, 35, 23, 14, 23, 1,
                       19, 25, 23, 23, 22, 1,  1,  25, 47, 47, 48, 41, 47, 48, 41, 47, 0,  0,  0}},
    {"pullUp", {30, 29, 1,  1,  24, 30, 1,  29, 29, 1,  29, 1,  1,  30, 1,  1,  30, 30, 30, 30,
                30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 0,  0,  0}},
    {"pushDown", {20, 29, 1,  1,  30, 29, 29, 29, 30, 30, 30, 29, 29, 24, 28, 30, 20, 20, 20, 20,
                  20, 20, 20, 20, 20, 20, 20, 20, 47, 47, 48, 41, 47, 48, 41, 47, 0,  0,  0}},
    {"skate_jumpOff", {32, 33, 32, 32, 32, 32, 1,  33, 33, 1,  32, 28, 1, 32, 28, 15, 33, 33, 33, 33,
                       33, 33, 33, 33, 33, 33, 33, 33, 30, 30, 35, 35, 1, 35, 30, 30, 0,  0,  0}},
    {"walkFromFarLeftRun", {20, 43, 43, 43, 47, 47, 46, 47, 47, 39, 47, 47, 39, 47, 45, 38, 39, 24, 25, 25,
                            25, 25, 39, 25, 25, 25, 24, 25, 36, 36, 39, 1,  50, 39, 1,  50, 0,  0,  0}},
    {"smell_left", {1,  35, 35, 35, 34, 34, 1, 34, 35, 1,  33, 35, 1,  34, 35, 1,  1, 1, 1, 35,
                    35, 35, 1,  1,  1,  35, 1, 33, 22, 22, 28, 35, 35, 28, 30, 35, 0, 0, 0}},
    {"smell_right", {1,  35, 35, 35, 35, 35, 35, 35, 35, 1,  35, 35, 1,  35, 35, 1,  35, 32, 1, 34,
                     35, 1,  35, 35, 35, 1,  35, 1,  22, 22, 28, 35, 35, 28, 30, 35, 0,  0,  0}},
    {"wakeUp", {20, 40, 40, 40, 40, 40, 38, 40, 40, 39, 40, 40, 35, 40, 40, 30, 20, 20, 20, 20,
                20, 20, 20, 20, 20, 20, 20, 20, 23, 23, 40, 5,  5,  40, 5,  5,  0,  0,  0}},
    {"switchArm1", {1, 27, 26, 27, 26, 27, 1, 27, 27, 1,  24, 27, 1,  27, 27, 1,  1, 1, 1, 1,
                    1, 1,  1,  1,  1,  1,  1, 1,  17, 17, 24, 1,  10, 24, 1,  10, 0, 0, 0}},
    {"switchArm2", {1, 32, 16, 45, 44, 45, 1, 45, 45, 45, 43, 45, 1,  45, 44, 45, 1, 1, 1, 1,
                    1, 1,  1,  1,  1,  1,  1, 1,  17, 17, 31, 1,  10, 31, 1,  10, 0, 0, 0}},
    {"switchArm3", {1, 48, 50, 50, 50, 50, 1, 50, 46, 1,  50, 50, 1,  49, 50, 1,  1, 1, 1, 1,
                    1, 1,  1,  1,  1,  1,  1, 1,  17, 17, 31, 1,  45, 31, 1,  45, 0, 0, 0}},
    {"switchArm4", {1,  45, 45, 45, 42, 45, 1,  39, 45, 45, 44, 45, 27, 42, 45, 45, 1, 1, 1, 43,
                    45, 1,  1,  1,  1,  44, 45, 1,  17, 17, 45, 32, 32, 45, 32, 32, 0, 0, 0}},
    {"switchArm5", {1, 43, 41, 45, 45, 45, 1, 45, 45, 26, 29, 25, 1,  34, 45, 1,  1, 1, 1, 1,
                    1, 1,  1,  1,  1,  1,  1, 1,  45, 45, 33, 1,  10, 33, 35, 35, 0, 0, 0}},
    {"switchLeg1", {1, 40, 40, 40, 39, 40, 1, 40, 40, 31, 39, 40, 1,  40, 40, 1,  33, 33, 1, 1,
                    1, 1,  33, 33, 1,  1,  1, 1,  40, 40, 29, 1,  10, 29, 31, 31, 0,  0,  0}},
    {"switchLeg2", {1, 40, 40, 40, 38, 40, 23, 40, 40, 31, 38, 40, 1,  40, 40, 1,  32, 32, 1, 1,
                    1, 1,  32, 32, 32, 1,  1,  1,  40, 40, 29, 1,  10, 29, 31, 31, 0,  0,  0}},
    {"switchLeg3", {1,  45, 43, 45, 43, 45, 1,  45, 45, 35, 45, 45, 1,  45, 45, 1,  1, 1, 1, 35,
                    35, 1,  1,  1,  1,  35, 35, 1,  45, 45, 34, 30, 34, 34, 34, 34, 0, 0, 0}},
    {"switchTorso1", {1, 55, 55, 55, 56, 56, 1, 56, 56, 52, 56, 56, 1,  56, 56, 1,  1, 1, 1, 1,
                      1, 1,  1,  1,  1,  1,  1, 1,  55, 55, 42, 33, 10, 42, 33, 32, 0, 0, 0}},
    {"switchTorso2", {1, 56, 55, 56, 56, 56, 1, 56, 56, 31, 56, 56, 1,  56, 56, 56, 1, 1, 1, 1,
                      1, 1,  1,  1,  1,  1,  1, 1,  55, 55, 42, 33, 10, 42, 33, 33, 0, 0, 0}},
};

}  // namespace

// Works in both directions. The inner loop proves that each named track exists with the right
// keys, and the count at the end proves that the clip has no further track that the text fails to
// name.
TEST(StatedKeys, EveryTrackHasItsStatedKeysFromFrameOneToItsLast) {
    for (const auto& [name, text] : stated) {
        const auto clip = loadClip(name);
        ASSERT_TRUE(clip) << name;
        int named = 0;
        std::istringstream in(text);
        std::string track;
        int keys = 0;
        int last = 0;
        // Reads three fields at a time and stops when a read fails, which is normally the end of
        // the text. A misspelt number would also stop it early, but then too few tracks are
        // counted and the comparison with the present ones fails.
        while (in >> track >> keys >> last) {
            ++named;
            // Gives a pointer to the slot, and the slot is itself optional. A null pointer means
            // the name is unknown, an empty slot that the clip leaves the track out, so the two
            // are asserted apart before both are dereferenced.
            const auto* slot = findTrack(clip->tracks, track);
            ASSERT_NE(slot, nullptr) << track;
            ASSERT_TRUE(*slot) << name << " " << track << " is absent";
            const Track& t = **slot;
            // Frames are unique within a track, so the size is the number of keyed frames.
            // Together with the first and last frame it tells how many frames are held: 98 keys
            // from 1 to 99 leave exactly one unkeyed.
            EXPECT_EQ(t.size(), static_cast<std::size_t>(keys)) << name << " " << track << " keys";
            // A track without a key at frame 1 would leave the opening frames with no value to
            // hold.
            EXPECT_EQ(t.begin()->first, 1) << name << " " << track;
            EXPECT_EQ(t.rbegin()->first, last) << name << " " << track << " last key";
        }
        int present = 0;
        forEachTrack(clip->tracks, [&](const std::optional<Track>& t) { present += t ? 1 : 0; });
        // For the chew both numbers are 36, since it has no third eye set; for angry and
        // angryScream they are 39.
        EXPECT_EQ(present, named) << name << ": a track the design leaves out is there";
    }
}

// The lowest and highest values of the tracks and the keyed frames that hold them: the first frames in
// order and how many hold the value in all. Values are compared in the turn the design states them:
// where some keys are written a full turn away, `turns` gives the frames, the amount added when writing
// and the range the written keys keep to.
TEST(StatedKeys, TheFitsReachTheirExtremesOnTheirStatedFrames) {
    // One end of a track's range. The frames listed are compared with the start of the list of
    // frames holding the value, so they must be in ascending order. The count covers the whole
    // track and may be larger than the list: value 4 with frames 25, 26 and count 4 means that two
    // later frames hold it too.
    struct Extreme {
        int value;
        std::vector<int> first;  // empty: every key
        int count;               // -1: only the value is stated
    };
    // A stretch of keyed frames, both ends included, whose values are written a full turn away
    // from the stated ones. The test takes `written` off again: a key written -323 with an amount
    // of -360 is stated as -323 + 360 = 37.
    struct Turn {
        int from, to, written;
        // Bounds on the values as written, before the turn is taken off. They catch a key in the
        // stretch that was written without its turn, or one that strays from its pose.
        int lowest, highest;
    };
    // The extremes are given in stated values, after the turns are taken off. A row without turns
    // compares the keys just as they are written.
    struct Row {
        std::string_view clip;
        std::string_view track;
        std::optional<int> ClipKey::*field;
        Extreme lowest, highest;
        std::vector<Turn> turns{};
    };
    // Member pointers, so that one loop can read whichever field a row names.
    constexpr auto x = &ClipKey::x;
    constexpr auto y = &ClipKey::y;
    constexpr auto rot = &ClipKey::rot;
    // For a track that keeps one value throughout, used for the lowest and the highest alike. The
    // count is then the track's number of keys, so it has to agree with the other tables:
    // eyes[1].lidB of angry has 22 keys in its stated text and 22 here.
    auto all = [](int value, int count) { return Extreme{value, {}, count}; };
    // Leaves the frames open: the empty list matches any start and -1 switches the count off.
    auto only = [](int value) { return Extreme{value, {}, -1}; };
    // The value must be reached on this frame and on no other keyed frame. A second key with the
    // same value fails on the count.
    auto once = [](int value, int frame) { return Extreme{value, {frame}, 1}; };
    // Not const, because rows shared by several clips are appended below. Where a row has more
    // than one turn, their frames must not overlap, since each turn that covers a frame is taken
    // off. An example with two is legs[4].whole of smell_left: 360 at frame 1 and -360 at frame 35
    // both come back to 0, which is why 0 is stated as held on two frames.
    std::vector<Row> rows{
        {"angry", "bodyGr", y, {-39, {14}, 1}, {16, {19, 39}, 2}},
        {"angry", "bodyGr", rot, {-4, {1, 98, 99}, 3}, {4, {25, 26}, 4}},
        {"angry", "headNeckGr", rot, {-21, {14}, 1}, {18, {1, 19, 99}, 3}},
        {"angry", "headGr", rot, {-26, {19}, 1}, {24, {14}, 1}},
        {"angry", "arms[1].whole", rot, {85, {1, 14, 99}, 3}, {91, {20, 30}, 10}},
        {"angry", "arms[1].botGr", rot, {-120, {8}, 1}, {-109, {1, 14, 98}, 3}},
        {"angry", "arms[1].handGr", rot, {31, {19, 31}, 8}, {48, {8}, 1}},
        {"angry", "arms[2].whole", rot, {265, {19, 25}, 9}, {274, {1, 14, 99}, 3}},
        {"angry", "arms[2].botGr", rot, {245, {19, 23}, 12}, {250, {1, 11, 99}, 3}},
        {"angry", "arms[2].handGr", rot, {-337, {8}, 1}, {-321, {1, 14, 99}, 3}},
        {"angry", "arms[3].whole", rot, {98, {1, 21}, 14}, {99, {8, 23}, 13}},
        {"angry", "arms[3].botGr", rot, {-136, {1, 8}, 10}, {-135, {5, 22}, 9}},
        {"angry", "arms[3].handGr", rot, {67, {1, 5}, 12}, {68, {3, 25}, 11}},
        {"angry", "arms[4].whole", rot, {258, {21, 25}, 7}, {259, {1, 22}, 8}},
        {"angry", "arms[4].botGr", rot, {236, {21, 24, 27}, 3}, {238, {1, 67}, 4}},
        {"angry", "arms[4].handGr", rot, {16, {1, 40}, 9}, {37, {27}, 1}, {{23, 29, -360, -333, -323}}},
        {"angry", "legs[1].botGr", rot, {-1, {1, 7}, 17}, {1, {5, 11}, 16}},
        {"angry", "legs[1].foot", rot, {-7, {5, 11}, 16}, {9, {1, 8}, 17}},
        {"angry", "legs[3].botGr", rot, {0, {1, 8}, 17}, {4, {5, 11}, 16}},
        {"angry", "legs[3].foot", rot, {-14, {5, 11}, 16}, {9, {1, 8}, 17}},
        {"angry", "ears[1]", rot, {-9, {24, 26}, 8}, {42, {74}, 1}},
        {"angry", "ears[2]", rot, {327, {11, 18, 42, 49}, 4}, {368, {24, 26}, 8}, {{23, 38, -360, 3, 8}}},
        {"angry", "eyes[1].iris", x, {-8, {10, 15}, 6}, {6, {37, 61}, 2}},
        {"angry", "eyes[1].iris", y, {-14, {14, 70, 93}, 3}, {11, {37, 61}, 2}},
        {"angry", "eyes[1].lidT", x, {-1, {14, 70, 93}, 3}, {6, {1, 2}, 51}},
        {"angry", "eyes[1].lidT", y, {-29, {1, 3}, 24}, {-17, {14, 70, 93}, 3}},
        {"angry", "eyes[1].lidT", rot, {0, {14, 70, 93}, 3}, {26, {2, 4}, 27}},
        {"angry", "eyes[1].lidB", x, all(-1, 22), all(-1, 22)},
        {"angry", "eyes[1].lidB", y, {30, {14, 70, 93}, 3}, {64, {1, 17}, 4}},
        {"angry", "eyes[1].lidB", rot, all(0, 22), all(0, 22)},
        {"angry", "eyes[2].iris", x, {-11, {10, 15}, 6}, {9, {37, 61}, 2}},
        {"angry", "eyes[2].iris", y, {-12, {14, 70, 93}, 3}, {10, {37, 61}, 2}},
        {"angry", "eyes[2].lidT", x, {-8, {1, 2}, 51}, {0, {14, 70, 93}, 3}},
        {"angry", "eyes[2].lidT", y, {-28, {1, 3}, 24}, {-17, {14, 70, 93}, 3}},
        {"angry", "eyes[2].lidT", rot, {-34, {2, 4}, 27}, {0, {14, 70, 93}, 3}},
        {"angry", "eyes[2].lidB", x, all(0, 22), all(0, 22)},
        {"angry", "eyes[2].lidB", y, {30, {14, 70, 93}, 3}, {64, {1, 17}, 4}},
        {"angry", "eyes[2].lidB", rot, all(0, 22), all(0, 22)},
        {"angry", "eyes[3].iris", x, {-11, {10, 15}, 6}, {11, {4, 23}, 4}},
        {"angry", "eyes[3].iris", y, {-1, {15, 71, 94}, 3}, {13, {37, 61}, 2}},
        {"angry", "eyes[3].lidT", x, all(-1, 48), all(-1, 48)},
        {"angry", "eyes[3].lidT", y, {-16, {1, 3}, 24}, {-13, {2, 4}, 24}},
        {"angry", "eyes[3].lidT", rot, all(0, 48), all(0, 48)},
        {"angry", "eyes[3].lidB", x, all(-1, 22), all(-1, 22)},
        {"angry", "eyes[3].lidB", y, {32, {14, 70, 93}, 3}, {59, {1, 17}, 4}},
        {"angry", "eyes[3].lidB", rot, all(0, 22), all(0, 22)},

        {"angryScream", "bodyGr", y, {-39, {35}, 1}, {16, {40, 60}, 2}},
        {"angryScream", "bodyGr", rot, {-5, {15}, 1}, {4, {46, 47}, 4}},
        {"angryScream", "headNeckGr", rot, {-21, {35}, 1}, {19, {15}, 1}},
        {"angryScream", "headGr", rot, {-26, {40}, 1}, {24, {35}, 1}},
        {"angryScream", "arms[1].whole", rot, {39, {1}, 1}, {91, {41, 51}, 12}},
        {"angryScream", "arms[1].botGr", rot, {-120, {29}, 1}, {-28, {1}, 1}},
        {"angryScream", "arms[1].handGr", rot, {0, {1}, 1}, {48, {15, 29}, 2}},
        {"angryScream", "arms[2].whole", rot, {265, {40, 46}, 10}, {329, {1}, 1}},
        {"angryScream", "arms[2].botGr", rot, {-115, {40, 44}, 14}, {-16, {1}, 1}, {{11, 120, 360, 245, 303}}},
        {"angryScream", "arms[2].handGr", rot, {0, {1}, 1}, {39, {15, 35}, 2}, {{11, 120, -360, -343, -321}}},
        {"angryScream", "arms[3].whole", rot, {18, {1}, 1}, {99, {15, 29}, 15}},
        {"angryScream", "arms[3].botGr", rot, {-136, {15, 29}, 10}, {-22, {1}, 1}},
        {"angryScream", "arms[3].handGr", rot, {0, {1}, 1}, {68, {24, 46}, 12}},
        {"angryScream", "arms[4].whole", rot, {258, {22, 42}, 7}, {344, {1}, 1}},
        {"angryScream", "arms[4].botGr", rot, {236, {42, 45, 48}, 3}, {344, {1}, 1}},
        {"angryScream", "arms[4].handGr", rot, {0, {1}, 1}, {37, {48}, 1}, {{44, 50, -360, -333, -323}}},
        {"angryScream", "legs[1].whole", rot, {0, {1}, 1}, {7, {15}, 1}},
        {"angryScream", "legs[1].botGr", rot, {-1, {22, 28}, 16}, {1, {20, 26}, 17}},
        {"angryScream", "legs[1].foot", rot, {-8, {20}, 1}, {9, {23, 29}, 16}},
        {"angryScream", "legs[3].whole", rot, {0, {1}, 1}, {10, {15}, 1}},
        {"angryScream", "legs[3].botGr", rot, {0, {1, 7}, 19}, {4, {26, 32}, 16}},
        {"angryScream", "legs[3].foot", rot, {-14, {20, 26}, 17}, {9, {23, 29}, 16}},
        {"angryScream", "ears[1]", rot, {-9, {40, 42}, 8}, {23, {16, 34}, 4}},
        {"angryScream", "ears[2]", rot, {322, {90}, 1}, {368, {40, 42}, 8}, {{39, 54, -360, 3, 8}}},
        {"angryScream", "eyes[1].iris", x, {-8, {14, 26}, 7}, {6, {53, 77}, 2}},
        {"angryScream", "eyes[1].iris", y, {-14, {30, 86, 109}, 3}, {14, {1}, 1}},
        {"angryScream", "eyes[1].lidT", x, {-1, {1, 30}, 4}, {6, {17, 18}, 51}},
        {"angryScream", "eyes[1].lidT", y, {-69, {1}, 1}, {-17, {30, 86, 109}, 3}},
        {"angryScream", "eyes[1].lidT", rot, {0, {1, 30}, 4}, {26, {18, 20}, 27}},
        {"angryScream", "eyes[1].lidB", x, all(-1, 22), all(-1, 22)},
        {"angryScream", "eyes[1].lidB", y, {30, {30, 86, 109}, 3}, {64, {1, 33}, 4}},
        {"angryScream", "eyes[1].lidB", rot, all(0, 22), all(0, 22)},
        {"angryScream", "eyes[2].iris", x, {-11, {26, 31}, 6}, {9, {53, 77}, 2}},
        {"angryScream", "eyes[2].iris", y, {-12, {30, 86, 109}, 3}, {12, {1}, 1}},
        {"angryScream", "eyes[2].lidT", x, {-8, {15, 16}, 53}, {0, {1, 30}, 4}},
        {"angryScream", "eyes[2].lidT", y, {-69, {1}, 1}, {-17, {30, 86, 109}, 3}},
        {"angryScream", "eyes[2].lidT", rot, {-34, {18, 20}, 27}, {0, {1, 30}, 4}},
        {"angryScream", "eyes[2].lidB", x, all(0, 22), all(0, 22)},
        {"angryScream", "eyes[2].lidB", y, {30, {30, 86, 109}, 3}, {64, {1, 33}, 4}},
        {"angryScream", "eyes[2].lidB", rot, all(0, 22), all(0, 22)},
        {"angryScream", "eyes[3].iris", x, {-12, {15}, 1}, {11, {20, 39}, 4}},
        {"angryScream", "eyes[3].iris", y, {-1, {31, 87, 110}, 3}, {14, {1}, 1}},
        {"angryScream", "eyes[3].lidT", x, all(-1, 55), all(-1, 55)},
        {"angryScream", "eyes[3].lidT", y, {-63, {1}, 1}, {-13, {18, 20}, 24}},
        {"angryScream", "eyes[3].lidT", rot, all(0, 55), all(0, 55)},
        {"angryScream", "eyes[3].lidB", x, all(-1, 22), all(-1, 22)},
        {"angryScream", "eyes[3].lidB", y, {32, {30, 86, 109}, 3}, {59, {1, 33}, 4}},
        {"angryScream", "eyes[3].lidB", rot, all(0, 22), all(0, 22)},

        // The chew's hands dip and peak a turn round, and the right ear's keys up to 0 are written 335..360.
        {"chew", "arms[2].handGr", rot, once(-22, 32), only(0), {{32, 32, 360, 338, 338}}},
        {"chew", "arms[4].botGr", rot, only(-29), only(-23), {{43, 48, 360, 331, 333}}},
        {"chew", "arms[4].handGr", rot, only(-3), once(26, 32), {{29, 33, -360, -342, -334}}},
        {"chew",
         "ears[2]",
         rot,
         once(-25, 44),
         once(19, 4),
         {{1, 1, 360, 360, 360}, {7, 13, 360, 358, 360}, {42, 51, 360, 335, 360}}},

        // The drag reactions' arm poses as stored, and the keys of their tracks marked a full turn.
        {"moveHeadLeft", "arms[2].whole", rot, only(-38), only(-10), {{1, 1, 360, 330, 330}, {35, 35, 360, 338, 338}}},
        {"moveHeadLeft", "arms[2].botGr", rot, only(-26), only(0), {{20, 20, 360, 360, 360}}},
        {"moveHeadLeft", "arms[2].handGr", rot, only(-18), only(0), {{18, 18, 360, 342, 342}}},
        {"moveHeadLeft", "arms[4].whole", rot, only(-23), only(1), {{1, 1, 360, 339, 339}, {36, 36, 360, 355, 355}}},
        {"moveHeadLeft", "arms[4].botGr", rot, only(-28), only(-2), {{1, 1, 360, 339, 339}}},
        {"moveHeadRight", "arms[2].whole", rot, only(-30), only(-15), {{1, 1, 360, 330, 330}, {36, 36, 360, 338, 338}}},
        {"moveHeadRight", "arms[2].botGr", rot, only(-21), only(5), {{25, 25, 360, 360, 360}}},
        {"moveHeadRight", "arms[2].handGr", rot, only(-19), only(0), {{18, 18, 360, 341, 341}}},
        {"moveHeadRight", "arms[4].whole", rot, only(-21), only(-4), {{1, 1, 360, 339, 339}, {36, 36, 360, 355, 355}}},
        {"moveHeadRight", "arms[4].botGr", rot, only(-29), only(-3), {{1, 1, 360, 339, 339}}},
        {"moveLeftSoft", "arms[2].whole", rot, only(-40), only(3), {{1, 1, 360, 334, 334}, {35, 35, 360, 343, 343}}},
        {"moveLeftSoft", "arms[2].botGr", rot, only(-15), only(1), {{10, 10, -360, -359, -359}}},
        {"moveLeftSoft", "arms[2].handGr", rot, only(-17), only(12), {{35, 35, 360, 343, 343}}},
        {"moveLeftSoft", "arms[4].whole", rot, only(-32), only(1), {{1, 24, 360, 328, 360}, {34, 34, 360, 360, 360}}},
        {"moveLeftSoft", "arms[4].botGr", rot, only(-5), only(10), {{3, 17, -360, -359, -350}}},
        {"moveLeftSoft", "legs[2].whole", rot, only(-14), only(0), {{1, 1, 360, 360, 360}}},
        {"moveLeftSoft", "legs[4].whole", rot, only(-14), only(0), {{1, 1, 360, 360, 360}}},

        // The jump off the board and the run-in write their second leg's keys a turn round in places.
        {"skate_jumpOff", "legs[2].whole", rot, once(-36, 28), once(38, 8), {{33, 33, 360, 360, 360}}},
        {"skate_jumpOff",
         "legs[2].botGr",
         rot,
         once(-74, 28),
         once(84, 8),
         {{1, 1, -360, -302, -302}, {33, 33, 360, 360, 360}}},
        {"skate_jumpOff", "legs[2].foot", rot, once(-50, 7), once(38, 28), {{33, 33, 360, 360, 360}}},
        {"skate_jumpOff", "legs[4].foot", rot, once(-35, 1), once(35, 28), {{33, 33, 360, 360, 360}}},
        {"walkFromFarLeftRun", "legs[2].whole", rot, once(-96, 1), once(0, 25), {{1, 1, 360, 264, 264}}},
        {"walkFromFarLeftRun", "legs[2].botGr", rot, once(-115, 1), once(0, 25), {{25, 25, 360, 360, 360}}},
        {"walkFromFarLeftRun", "legs[2].foot", rot, once(-27, 11), once(39, 1), {{25, 25, -360, -360, -360}}},

        // The sniffs' first keys a turn round: 330 for -30, 321 for -39, 309 for -51, -359 for 1; the
        // thighs upright at 360 and back at -360.
        {"smell_left", "arms[1].botGr", rot, {-51, {1, 34}, 2}, once(-38, 11), {{1, 1, 360, 309, 309}}},
        {"smell_left", "arms[2].whole", rot, once(-32, 17), {-30, {1, 34}, 2}, {{1, 1, 360, 330, 330}}},
        {"smell_left", "arms[2].botGr", rot, {-39, {1, 35}, 2}, once(-19, 11), {{1, 1, 360, 321, 321}}},
        {"smell_left", "arms[4].botGr", rot, {-51, {1, 35}, 2}, once(-11, 11), {{1, 1, 360, 309, 309}}},
        {"smell_left", "legs[2].foot", rot, once(-10, 7), {1, {1, 35}, 2}, {{1, 1, -360, -359, -359}}},
        {"smell_left",
         "legs[4].whole",
         rot,
         once(-16, 7),
         {0, {1, 35}, 2},
         {{1, 1, 360, 360, 360}, {35, 35, -360, -360, -360}}},
        {"smell_right", "arms[1].botGr", rot, {-51, {1, 35}, 2}, once(-20, 11), {{1, 1, 360, 309, 309}}},
        {"smell_right", "arms[2].whole", rot, {-31, {1, 35}, 2}, once(-19, 11), {{1, 1, 360, 329, 329}}},
        {"smell_right", "arms[2].botGr", rot, {-39, {1, 35}, 2}, once(4, 11), {{1, 1, 360, 321, 321}}},
        {"smell_right", "arms[4].botGr", rot, {-51, {1, 35}, 2}, once(0, 11), {{1, 1, 360, 309, 309}}},
        {"smell_right", "legs[2].foot", rot, all(1, 1), all(1, 1), {{1, 1, -360, -359, -359}}},
        {"smell_right",
         "legs[2].whole",
         rot,
         {0, {1, 34}, 2},
         once(3, 7),
         {{1, 1, 360, 360, 360}, {34, 34, -360, -360, -360}}},
        {"smell_right", "legs[4].whole", rot, all(0, 1), all(0, 1), {{1, 1, 360, 360, 360}}},

        // The arm reactions' upper right arm rests at 321 and the right ear's first degree is -359.
        {"switchArm1", "arms[2].whole", rot, only(-56), only(-39), {{1, 1, 360, 321, 321}}},
        {"switchArm2", "arms[2].whole", rot, only(-39), only(19), {{1, 1, 360, 321, 321}}},
        {"switchArm3", "arms[2].whole", rot, only(-76), only(-39), {{1, 1, 360, 321, 321}}},
        {"switchArm4", "arms[2].whole", rot, only(-41), only(-34), {{1, 1, 360, 321, 321}}},
        {"switchArm5", "arms[2].whole", rot, only(-39), only(-30), {{1, 1, 360, 321, 321}}},
        {"switchArm4", "legs[2].whole", rot, only(0), only(2), {{1, 1, 360, 360, 360}}},
        {"switchArm4", "legs[4].whole", rot, only(0), only(3), {{1, 1, 360, 360, 360}}},
    };
    // The drag reactions' right ear rests at 360, and the arm reactions' ear comes out through -359.
    for (std::string_view clip : {"moveHeadLeft", "moveHeadRight", "moveLeftSoft"})
        rows.push_back({clip, "ears[2]", rot, only(0), only(19), {{1, 1, 360, 360, 360}}});
    // The written -359 at frame 6 is stated as -359 + 360 = 1. switchArm5 is not among these
    // clips: its ears run to frame 45 and not to 17, as its row in lastKeys shows.
    for (std::string_view clip : {"switchArm1", "switchArm2", "switchArm3", "switchArm4"})
        rows.push_back({clip, "ears[2]", rot, only(0), only(19), {{6, 6, -360, -359, -359}}});
    // Mirrored thighs that stand still are written 360.
    for (std::string_view clip : {"moveHeadLeft", "moveHeadRight", "switchArm1", "switchArm2", "switchArm3",
                                  "switchArm5", "switchTorso1", "switchTorso2"})
        for (std::string_view legs : {"legs[2].whole", "legs[4].whole"})
            rows.push_back({clip, legs, rot, all(0, 1), all(0, 1), {{1, 1, 360, 360, 360}}});
    // Lists frames for the failure message, each with a space in front, so the text can follow the
    // word before it directly.
    auto list = [](const std::vector<int>& frames) {
        std::string s;
        for (int f : frames) s += " " + std::to_string(f);
        return s;
    };
    // Each row goes through the same steps: load the clip, bring the keys back to stated values,
    // group the frames by value, then compare the two ends of the grouping.
    for (const auto& row : rows) {
        const auto clip = loadClip(row.clip);
        ASSERT_TRUE(clip) << row.clip;
        // Takes off the pointer and the optional in one go, so a row may name only a track that
        // its clip has. The clip is kept in a local because this reference points into it.
        const Track& track = **findTrack(clip->tracks, row.track);
        // The map sorts by value, which puts the lowest at the front and the highest at the back.
        // Keys are visited in frame order, so each list of frames comes out ascending, as the
        // comparison with the first frames needs.
        std::map<int, std::vector<int>> framesOf;  // stated value -> keyed frames holding it
        for (const auto& [f, key] : track) {
            // The field must be set on each key of the track, since its value is read on the next
            // line. A key that leaves it out ends the test here with its frame named.
            ASSERT_TRUE(key.*row.field) << row.clip << " " << row.track << " frame " << f;
            int value = *(key.*row.field);
            for (const auto& turn : row.turns) {
                // Frames outside the stretch keep their written value. In the chew's ears[2] the
                // keys at 2 to 6 lie between two stretches, so the peak of 19 at frame 4 is
                // compared as written.
                if (f < turn.from || f > turn.to) continue;
                // Has to come before the subtraction, because the bounds are for the written
                // value. In the chew's ears[2], frame 44 is written 335, inside 335 to 360; a
                // plain -25 there would fail, although it shows the same angle.
                EXPECT_TRUE(value >= turn.lowest && value <= turn.highest)
                    << row.clip << " " << row.track << " frame " << f << " is written " << value;
                // Goes on with the example: 335 - 360 = -25, the lowest value stated for that ear.
                // Without this step the keys written a turn round would pass for the highest ones.
                value -= turn.written;
            }
            framesOf[value].push_back(f);
        }
        // Shared by both ends of the range. It takes one entry of the map, a value with the frames
        // that hold it, and puts what was found into the message.
        const auto check = [&](const Extreme& want, const std::pair<const int, std::vector<int>>& got,
                               std::string_view which) {
            const auto& [value, frames] = got;
            // Copies no more frames than there are. When fewer keys hold the value than the row
            // lists, the shorter copy differs from the list and the check fails, without reading
            // past the end.
            const std::vector<int> first(
                frames.begin(), frames.begin() + static_cast<long>(std::min(want.first.size(), frames.size())));
            // Value, first frames and count are judged together, so one message tells the whole
            // story. A negative count skips the last part; an empty list of frames equals the
            // empty copy made above.
            EXPECT_TRUE(value == want.value && first == want.first &&
                        (want.count < 0 || static_cast<int>(frames.size()) == want.count))
                << row.clip << " " << row.track << " " << which << ": " << value << " on" << list(frames);
        };
        check(row.lowest, *framesOf.begin(), "lowest");
        // On a track with a single value this is the same entry as the lowest one, so both ends of
        // such a row must state the same number and count.
        check(row.highest, *framesOf.rbegin(), "highest");
    }
}

// plannedKeys takes a track, the number of keys wanted and the last frame. The test covers its
// three cases: fewer keys than the track has changes, more keys than changes, and more keys than
// frames.
TEST(StatedKeys, APlanThinsTheSmallestStepsAndFillsWithinHolds) {
    // 1..10 moving on every frame but for a hold at 5..8.
    Track full;
    // The value changes at 2, 3, 4, 5, 9 and 10, which with the first frame makes seven keys that
    // matter. Frames 6 to 8 merely repeat the 40 reached at 5.
    const int values[] = {0, 10, 20, 21, 40, 40, 40, 40, 30, 0};
    // Frames count from 1 and the array from 0, hence f - 1. Only rot is set, so the steps that
    // the plan weighs are those of the rotation.
    for (int f = 1; f <= 10; ++f) full[f] = ClipKey{.x = std::nullopt, .y = std::nullopt, .rot = values[f - 1]};

    // Six keys are one fewer than the seven that matter, so one real step must go. The steps are
    // 10, 10, 1, 19, -10 and -30, and the smallest is the one from 20 to 21 at frame 4.
    const Track thin = authoring::plannedKeys(full, 6, 10);
    ASSERT_EQ(thin.size(), 6U);
    EXPECT_FALSE(thin.contains(4));  // the one-degree step is the first to go
    EXPECT_TRUE(thin.contains(5));   // the most is kept
    // The last frame keeps its key and its value, so a thinned track still ends where the full one
    // does.
    EXPECT_EQ(thin.at(10).rot, 0);

    // Nine keys are two more than the seven that matter, so two of the held frames 6 to 8 are
    // keyed as well.
    const Track filled = authoring::plannedKeys(full, 9, 10);
    ASSERT_EQ(filled.size(), 9U);
    // Extra keys inside a hold must not alter what is shown. Reading at or before each frame gives
    // the full track's value whichever of the held frames were picked.
    for (int f = 1; f <= 10; ++f) EXPECT_EQ(keyAtOrBefore(filled, f)->rot, values[f - 1]) << f;

    // Eleven keys cannot fit on ten frames, so the request is refused with an exception and not
    // cut down.
    EXPECT_THROW(authoring::plannedKeys(full, 11, 10), std::invalid_argument);

    // A hold at the track's most value is filled last: the frames that hold 5 stay the one reaching it.
    Track peak;
    // Changes fall at 2, 6 and 10, which with frame 1 makes four keys. Two holds are left to fill:
    // frames 3 to 5 at the highest value, and 7 to 9 at 2.
    const int peakValues[] = {0, 5, 5, 5, 5, 2, 2, 2, 2, 1};
    for (int f = 1; f <= 10; ++f) peak[f] = ClipKey{.x = std::nullopt, .y = std::nullopt, .rot = peakValues[f - 1]};
    // Five keys leave exactly one to be filled in, so the plan must choose between the two holds.
    const Track planned = authoring::plannedKeys(peak, 5, 10);
    EXPECT_FALSE(planned.contains(4));
    // The extra key goes to the middle of the hold at 2. Had it gone to frame 4, the highest value
    // would have been keyed twice, and a stated extreme with a count of 1 would no longer match.
    EXPECT_TRUE(planned.contains(8));
}

// Compares the last frames alone, so a change in the number of keys between the first and the last
// goes unnoticed here. In return a whole clip fits in one row, and one comparison covers its
// present and absent tracks.
TEST(StatedKeys, OutlinedClipsEndEachTrackOnItsFrameAndKeepTheStillOnesStill) {
    for (const auto& [name, lasts] : lastKeys) {
        const auto clip = loadClip(name);
        ASSERT_TRUE(clip) << name;
        std::vector<int> got;
        // Gathers the answer over the tracks of one clip. It is set anew for each clip, and once
        // false it stays false.
        bool stillHasOneKey = true;
        forEachTrack(clip->tracks, [&](const std::optional<Track>& t) {
            // An empty slot becomes 0, a value that stands for a missing track, so a track that
            // appears or vanishes shows up in its own place in the row.
            got.push_back(t ? t->rbegin()->first : 0);
            // A track that ends at frame 1 could hold more than one key only if some lay before
            // frame 1. This asks for a single key, so that still tracks carry nothing ahead of the
            // clip's start.
            if (t && t->rbegin()->first == 1) stillHasOneKey = stillHasOneKey && t->size() == 1;
        });
        EXPECT_EQ(got, lasts) << name;
        EXPECT_TRUE(stillHasOneKey) << name;
    }
}

// Compares what is shown on each frame and not which frames are keyed, so a value may be either
// keyed or held. Frames after the end of a list are not checked.
TEST(StatedKeys, ATrackGivenFrameByFrameShowsNothingBetweenItsValues) {
    struct Case {
        std::string_view clip;
        std::string_view track;
        std::vector<int> rotations;  // frames 1, 2, ...
    };
    // The snore's lists agree with the key counts in its stated text. headNeckGr changes at 9 and
    // 17, which with frame 1 makes three keys ending at 17. headGr changes at 8, 10, 12, 14, 15,
    // 16, 17 and 18, which makes nine ending at 18. The value after each last change repeats,
    // which shows that the track holds there.
    const std::vector<Case> cases{
        // Still but for one-degree dips on 23, 25 and 27 to 28.
        {"pushDown", "arms[3].botGr", {0, 0, 0, 0, 0, 0, 0, 0,  0, 0,  0, 0,  0,  0, 0,
                                       0, 0, 0, 0, 0, 0, 0, -1, 0, -1, 0, -1, -1, 0}},
        {"snore", "headNeckGr", {-1, -1, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -2, -2, -1, -1}},
        {"snore", "headGr", {-3, -3, -3, -3, -3, -3, -3, -2, -2, -3, -3, -2, -2, -3, -1, 1, -2, -3, -3}},
    };
    for (const auto& c : cases) {
        const auto clip = loadClip(c.clip);
        const Track& t = **findTrack(clip->tracks, c.track);
        for (std::size_t i = 0; i < c.rotations.size(); ++i) {
            // The list starts at index 0 and clips at frame 1, so the 23rd entry of pushDown, a
            // -1, is the value on frame 23.
            const int frame = static_cast<int>(i) + 1;
            EXPECT_EQ(keyAtOrBefore(t, frame)->rot, c.rotations[i]) << c.clip << " " << c.track << " frame " << frame;
        }
    }
}
