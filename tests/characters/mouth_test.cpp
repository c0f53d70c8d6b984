/*
 * Checks mouths first as plain data, with sequence tables, frame-run parsing and sheet names, and
 * then as live sprites on an engine stage. The data tests run anywhere; the MouthTest cases need
 * baked sheets and are skipped without them. In those, the catalogue reads the creature's current
 * mouth from the fixture's slot through a callback, and cues swap or restart the sprite held in
 * the group's attached record. Time advances only when a test steps the engine, so a test has to
 * build a mouth, send a cue and then step, in that order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "characters/mouth/mouth_catalogue.hpp"
#include "characters/mouth/mouth_sequences.hpp"
#include "characters/mouth/mouth_sheets.hpp"
#include "common/log.hpp"
#include "platform/display/group.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"

namespace {

using characters::MouthCue;
using characters::Props;

// How many entries each sequence plays; a slip in a frame run shows here first.
const std::map<std::string, std::map<std::string, int>> kEntries{
    {"smile_laugh",
     {{"like1_seq", 27},           {"like2_seq", 28},     {"like3_seq", 60},      {"like4_seq", 35},
      {"like5_seq", 88},           {"like6_seq", 31},     {"lips_seq", 49},       {"lips2_seq", 49},
      {"rand_mono1_seq", 5},       {"rand_duo1_seq", 21}, {"rand_trio1_seq", 6},  {"rand_quatro1_seq", 10},
      {"rand_quatro2_seq", 20},    {"bendSmell_seq", 29}, {"bigSmile_seq", 23},   {"smileLaughPart1_seq", 32},
      {"smileLaughPart2_seq", 29}, {"smileIdle1_seq", 7}, {"smallSmile_seq", 10}, {"smallSmile2_seq", 5},
      {"bigToSmallSmile_seq", 7},  {"pushDown_seq", 42},  {"pullUp_seq", 28},     {"jumpBackRight_seq", 33}}},
    {"silly_tongue", {{"sillyTongue_seq", 36}}},
    {"sad_cry",
     {{"bigMouth_seq", 32},         {"bigMouth2_seq", 32},        {"lips_seq", 51},         {"lips2_seq", 44},
      {"dislike1_seq", 27},         {"dislike2_seq", 29},         {"notSure1_seq", 32},     {"notSure2_seq", 33},
      {"rand_duo1_seq", 4},         {"rand_trio1_seq", 14},       {"rand_trio2_seq", 20},   {"rand_trio3_seq", 27},
      {"rand_quatro1_seq", 24},     {"rand_quatro2_seq", 20},     {"frown_seq", 8},         {"sadCryPart1_seq", 26},
      {"sadCryPart2_seq", 26},      {"sadCryPart3_seq", 27},      {"sadIdlePart1_seq", 36}, {"sadIdlePart2_seq", 36},
      {"sadIdlePart3_seq", 36},     {"scaredPart1_seq", 16},      {"scaredPart2_seq", 20},  {"scaredLoop_seq", 44},
      {"moveLeftHard_seq", 45},     {"angryLoopStart_seq", 10},   {"angryLoopMid_seq", 20}, {"angryLoopEnd_seq", 15},
      {"angryScreamPart1_seq", 33}, {"angryScreamPart2_seq", 32}, {"elephantRun1_seq", 25}, {"elephantRun2_seq", 30}}},
    {"snore", {{"rand_duo1_seq", 13}, {"rand_mono1_seq", 4}, {"snore_seq", 40}}},
    {"sneeze", {{"sneeze_seq", 64}, {"dislike1_seq", 25}, {"short1_seq", 11}, {"short2_seq", 1}}},
    {"chew",
     {{"lips_seq", 49},
      {"lipsShort_seq", 25},
      {"smell_seq", 25},
      {"chew_seq1", 16},
      {"chew_seq2", 16},
      {"chew_seq3", 16},
      {"chew_seq4", 19},
      {"openMouth_seq", 6},
      {"closeMouth_seq", 6},
      {"openCloseMouth_seq", 27},
      {"openCloseMouthLong_seq", 37},
      {"moveLeftSoft_seq", 23},
      {"moveHeadLeft_seq", 22},
      {"sideMouth_seq", 17},
      {"sideMouth2_seq", 9},
      {"sideMouth3_seq", 1},
      {"sideMouth4_seq", 1},
      {"sideMouth5_seq", 1}}},
};

// The type matters for the lengths: T2 has 25 entries in "smell_seq", as the table says, while T4
// has 22. Frames are pooled over all sequences of an expression, so one that a single sequence
// leaves out may be covered by another.
TEST(MouthSequences, PlayTheirEntriesWithinTheSheetAndUseEveryFrame) {
    for (const auto& [expr, entries] : kEntries) {
        const auto set = characters::mouthSequences(expr, "T2");
        ASSERT_EQ(set.size(), entries.size()) << expr;
        std::set<int> used;
        for (const characters::MouthSeq& seq : set) {
            // Asserted because at() on the next line throws for an unknown name. Together with the
            // size check this catches sequences added or renamed on one side only.
            ASSERT_TRUE(entries.contains(seq.name)) << expr << " " << seq.name;
            EXPECT_EQ(static_cast<int>(seq.frames.size()), entries.at(seq.name)) << expr << " " << seq.name;
            EXPECT_EQ(seq.loopCount, 1);
            used.insert(seq.frames.begin(), seq.frames.end());
        }
        // Frames count from 1. With the lowest at 1, the highest at the frame count and as many
        // distinct values as frames, there can be no gap.
        EXPECT_EQ(*used.begin(), 1) << expr;
        EXPECT_EQ(*used.rbegin(), characters::mouthFrameCount(expr)) << expr;
        EXPECT_EQ(static_cast<int>(used.size()), characters::mouthFrameCount(expr)) << expr << ": a frame no one shows";
    }
}

TEST(MouthSequences, SmellDependsOnTheTypeAndOneSequenceKeepsItsOwnTime) {
    // Gives an empty list when the sequence isn't found, so a renamed "smell_seq" fails the first
    // comparison below.
    const auto smell = [](const char* type) {
        for (const auto& s : characters::mouthSequences("chew", type))
            if (s.name == "smell_seq") return s.frames;
        return std::vector<int>{};
    };
    // Round brackets matter: this is 25 copies of 12, whereas braces would make a list of two
    // numbers.
    EXPECT_EQ(smell("T1"), std::vector<int>(25, 12));
    EXPECT_EQ(smell("T4"), std::vector<int>(22, 18));
    EXPECT_EQ(smell("T8"), smell("T9"));
    // Twenty times 17 and then five closing frames make 25 entries, the length kEntries gives for
    // T2.
    std::vector<int> others(20, 17);
    others.insert(others.end(), {16, 15, 12, 11, 10});
    EXPECT_EQ(smell("T2"), others);
    EXPECT_EQ(smell("T7"), others);

    // Exactly one sequence of this expression may set its own time; the equality fails if another
    // gains one or this one loses it.
    for (const auto& s : characters::mouthSequences("smile_laugh", "T1"))
        EXPECT_EQ(s.time.has_value(), s.name == "bigToSmallSmile_seq") << s.name;
    // Seven pictures at two a second take 3500 ms, which is 500 ms each.
    EXPECT_EQ(characters::sequenceTime(7, 2), 3500);
    // A range without an end is an error, not something to skip, so a typing slip in a table can't
    // pass unnoticed.
    EXPECT_THROW(characters::parseFrameRun("1-, 3"), std::invalid_argument);
    // Ranges may run downwards, and a repeat applies to the whole bracket: 3, 2, 1 twice, then 4
    // twice, eight entries in all.
    EXPECT_EQ(characters::parseFrameRun("(3-1)x2, 4x2"), (std::vector<int>{3, 2, 1, 3, 2, 1, 4, 4}));
}

TEST(MouthSheets, NamesFollowTheModuleRule) {
    EXPECT_EQ(characters::mouthSheetModule("T10", "chew", "-x05"), "characters.mouth.T10_chew_mouth-x05");
    EXPECT_EQ(characters::mouthSheetFile("characters.mouth.T10_chew_mouth-x05"),
              "characters/mouth/T10_chew_mouth-x05.json");
    EXPECT_EQ(characters::mouthSheetImage("T3", "sad_cry"), "characters/mouth/T3_sad_cry_mouth.png");
    // The name counts from zero with four digits, so frame 20 becomes "0019". The number of the
    // type reappears after the "M".
    EXPECT_EQ(characters::mouthFrameName("T10", "chew", 20), "chew_M10/0019");
}

// A mouth on a creature's mouth group, on the baked sheets.
class MouthTest : public ::testing::Test {
  protected:
    // The null test comes first because a path can't be built from a null pointer. Skipping
    // returns from here with engine and mouth still null, and GoogleTest then doesn't run the test
    // body.
    void SetUp() override {
        const char* assets = std::getenv("QUILLOMER_ASSETS");
        if (assets == nullptr || !std::filesystem::exists(std::filesystem::path(assets) / "characters/mouth"))
            GTEST_SKIP() << "no baked mouth sheets under QUILLOMER_ASSETS";
        platform::Services services;
        services.assets = assets;
        engine = std::make_unique<platform::Engine>(std::move(services));
        mouth = std::make_unique<characters::MouthCatalogue>(log, engine->stage());
        mouth->firstTimeInit(
            {.getCurPart = [this](std::string_view) { return &slot; },
             .playVoiceSound =
                 [this](const std::optional<std::string>& v) { voices.push_back(v.value_or("<none>")); }});
    }

    // The rig's first build of a mouth of this type.
    platform::Sprite* build(const char* type) {
        // The group must be in the slot and the new sprite in the group's attached record before a
        // cue is sent. switchMouthSP returns the sprite, and placing it is left to the caller
        // here.
        group = engine->stage().create<platform::Group>(nullptr);
        slot = {.obj = group, .id = Props{type}};
        platform::Sprite* sprite = mouth->switchMouthSP({.id = Props{type}, .fr = 1});
        group->insert(*sprite);
        group->attached<characters::MouthGroupSprite>().sprite = sprite;
        return sprite;
    }
    // Reads the record afresh each time, since a cue may have replaced the sprite. A pointer kept
    // from before a change of expression refers to the removed one.
    platform::Sprite* shown() { return group->attached<characters::MouthGroupSprite>().sprite.get(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }

    std::ostringstream logText;
    common::Log log{true, logText};
    // Declared before the catalogue, which works on this engine's stage. Members are destroyed in
    // reverse order, so the catalogue goes first.
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<characters::MouthCatalogue> mouth;
    characters::SingleEntry slot;
    platform::Group* group = nullptr;
    std::vector<std::string> voices;
};

TEST_F(MouthTest, AFreshMouthRestsOnItsFirstSmile) {
    const MouthCue def = mouth->getDefMouthValues();
    EXPECT_EQ(def.expr, "smile_laugh");
    // kEntries lists no sequence of this name under "smile_laugh". The cue therefore leaves the
    // mouth at rest, and ten steps later it is still on frame 1.
    EXPECT_EQ(def.seq, "sadIdle_seq");
    EXPECT_FALSE(def.voice);
    platform::Sprite* sprite = build("T1");
    EXPECT_EQ(sprite->sheetFrame(), 1);
    EXPECT_DOUBLE_EQ(sprite->x(), 10);
    EXPECT_DOUBLE_EQ(sprite->y(), 70);
    mouth->animateMouth(def);
    frames(10);
    EXPECT_EQ(shown()->sheetFrame(), 1) << "held, not played";
    EXPECT_EQ(shown()->width(), 500);
}

// A cue with the same expression keeps the sprite and changes its sequence. A cue with another
// expression makes a new sprite, puts it in the same group and removes the old one.
TEST_F(MouthTest, CuesSwapTheSpriteOnlyForAnotherExpression) {
    build("T1");
    mouth->animateMouth({.expr = "smile_laugh", .seq = "rand_quatro1_seq"});
    platform::Sprite* smile = shown();
    EXPECT_EQ(smile->sequence(), "rand_quatro1_seq");

    mouth->animateMouth({.expr = "sad_cry", .seq = "scaredPart1_seq", .voice = "ouch"});
    platform::Sprite* sad = shown();
    EXPECT_NE(sad, smile);
    EXPECT_FALSE(smile->alive());
    EXPECT_EQ(sad->parent(), group);
    EXPECT_EQ(sad->sequence(), "scaredPart1_seq");
    EXPECT_EQ(sad->frame(), 1);
    EXPECT_TRUE(sad->isPlaying());
    // The offset belongs to type and expression together: T1 stands at 10, 70 when smiling and at
    // 98, 150 here.
    EXPECT_DOUBLE_EQ(sad->x(), 98);
    EXPECT_DOUBLE_EQ(sad->y(), 150);
    EXPECT_EQ(mouth->expr(), "sad_cry");
    EXPECT_EQ(mouth->seq(), "scaredPart1_seq");

    mouth->animateMouth({.expr = "sad_cry", .seq = "frown_seq"});
    EXPECT_EQ(shown(), sad);
    EXPECT_EQ(sad->sequence(), "frown_seq");
    // The sequence has to move off its first entry, or the restart check below would prove
    // nothing.
    frames(4);
    EXPECT_GT(sad->frame(), 1);
    mouth->animateMouth({.expr = "sad_cry", .seq = "frown_seq"});
    EXPECT_EQ(sad->frame(), 1) << "the same cue restarts it";

    // With neither expression nor sequence the cue only plays its voice; the sprite stays as it
    // is.
    mouth->animateMouth({.voice = "hum"});
    EXPECT_EQ(shown(), sad);
    // Five cues, five calls, in order: the voice callback is run for each cue, with or without a
    // sound.
    EXPECT_EQ(voices, (std::vector<std::string>{"<none>", "ouch", "<none>", "<none>", "hum"}));
}

TEST_F(MouthTest, NoMouthShowsNothingAndSaysNothing) {
    // An empty type means no mouth. There is no group either, so shown() can't be used in this
    // test.
    slot = {.id = Props{""}};
    mouth->animateMouth({.expr = "chew", .seq = "openMouth_seq", .voice = "yum"});
    EXPECT_TRUE(voices.empty());
    // The ignored cue isn't remembered: the expression stays at its starting value instead of
    // "chew".
    EXPECT_EQ(mouth->expr(), "smile_laugh");
}

TEST_F(MouthTest, ATypeChangeCarriesThePositionOverAndClampsIt) {
    build("T1");
    mouth->animateMouth({.expr = "chew", .seq = "chew_seq2"});
    // With no expression or sequence given, the ones from the last cue are used. The 9 is a place
    // in the sequence, not a sheet frame: entry 9 of "chew_seq2" shows frame 19. The new sprite
    // waits there without playing.
    platform::Sprite* t4 = mouth->switchMouthSP({.id = Props{"T4"}, .fr = 9});
    EXPECT_EQ(t4->sequence(), "chew_seq2");
    EXPECT_EQ(t4->sheetFrame(), 19);
    EXPECT_FALSE(t4->isPlaying());

    mouth->animateMouth({.expr = "chew", .seq = "smell_seq"});
    // Place 25 exists for T1 but not for T4, whose version has 22 entries, so it is limited to the
    // last one. All of T4's entries show frame 18.
    platform::Sprite* smell = mouth->switchMouthSP({.id = Props{"T4"}, .fr = 25});
    EXPECT_EQ(smell->frame(), 22) << "T4 smells for 22 entries";
    EXPECT_EQ(smell->sheetFrame(), 18);
}

TEST_F(MouthTest, TheShownTypesSheetsLoadOneAFrameAndAreKeptForItsCues) {
    platform::TextureCache& textures = engine->textures();
    build("T1");
    std::size_t bytes = textures.textureBytes();
    // Starts at 1 because build() has already loaded the sheet of the first smile. Strict growth
    // on each pass shows that every call brings in a sheet not loaded before.
    for (std::size_t i = 1; i < characters::mouthExprs.size(); ++i) {
        mouth->loadNextSheet();
        EXPECT_GT(textures.textureBytes(), bytes) << "sheet " << i;
        bytes = textures.textureBytes();
    }
    // One call more than there are sheets must load nothing; the byte count after the two cues
    // confirms it.
    mouth->loadNextSheet();
    mouth->animateMouth({.expr = "chew", .seq = "openMouth_seq"});
    mouth->animateMouth({.expr = "sad_cry", .seq = "frown_seq"});
    EXPECT_EQ(textures.textureBytes(), bytes) << "every expression was at hand";
    EXPECT_EQ(shown()->sequence(), "frown_seq");

    // Another type has its own sheets loaded in turn.
    mouth->switchMouthSP({.id = Props{"T2"}, .fr = 1})->removeSelf();
    // Read after the T2 sprite was made, so that its first sheet isn't counted and the growth
    // below can only come from loadNextSheet().
    bytes = textures.textureBytes();
    mouth->loadNextSheet();
    EXPECT_GT(textures.textureBytes(), bytes);
}

TEST_F(MouthTest, HalfSizeSheetsAreDrawnTwiceAsLarge) {
    // The suffix has to be set before the sprite is made, because it is part of the sheet's name.
    engine->stage().setImageSuffix("-x05");
    platform::Sprite* sprite = mouth->switchMouthSP({.id = Props{"T1"}, .expr = "chew", .seq = "openMouth_seq"});
    EXPECT_EQ(sprite->xScale(), 2);
    EXPECT_EQ(sprite->width(), 250);
    ASSERT_TRUE(sprite->sheetFrame() >= 1);
    engine->stage().setImageSuffix("");
    platform::Sprite* full = mouth->switchMouthSP({.id = Props{"T1"}, .expr = "chew", .seq = "openMouth_seq"});
    EXPECT_EQ(full->xScale(), 1);
    // What must agree is the drawn width: 250 at scale 2 and 500 at scale 1.
    EXPECT_EQ(full->width() * full->xScale(), sprite->width() * sprite->xScale());
}

TEST_F(MouthTest, TheSlowSmileTakesItsOwnTime) {
    build("T2");
    mouth->animateMouth({.expr = "smile_laugh", .seq = "bigToSmallSmile_seq"});
    frames(7);
    EXPECT_EQ(shown()->frame(), 1) << "500 ms a picture";
    // Six changes at 500 ms need 3000 ms, and the 112 steps so far cover that. The sequence plays
    // once, so it stays on its last entry, place 7, which shows sheet frame 1.
    frames(105);
    EXPECT_EQ(shown()->frame(), 7);
    EXPECT_EQ(shown()->sheetFrame(), 1);
}

TEST_F(MouthTest, WrongExpressionsAndTypesAreReported) {
    // "smileIdle1_seq" belongs to "smile_laugh" in kEntries. That it plays shows that the unknown
    // expression fell back to the smile after being reported.
    platform::Sprite* sprite = mouth->switchMouthSP({.id = Props{"T3"}, .expr = "yawn", .seq = "smileIdle1_seq"});
    EXPECT_EQ(sprite->sequence(), "smileIdle1_seq");
    EXPECT_DOUBLE_EQ(sprite->y(), 60);
    // Compares the whole log, so it has to stand before the checks below, which may write to it
    // too.
    EXPECT_EQ(logText.str(), "Error: wrong expression is passed in a_mouth/switchMouthSP!!!\n");
    // An empty type is valid for a mouth, since a creature may have none.
    EXPECT_TRUE(mouth->checkValidId({""}));
    EXPECT_FALSE(mouth->checkValidId({"T11"}));
    EXPECT_FALSE(mouth->getElement("T0", "chew"));
    // An unknown type gives no element, but an unknown expression of a known type gives one with
    // both offsets unset. Callers have to check the offsets too.
    const auto empty = mouth->getElement("T1", "yawn");
    EXPECT_TRUE(empty && !empty->xOffset && !empty->yOffset);
    EXPECT_EQ(mouth->getType(std::nullopt), "");
}

}  // namespace
