/*
 * Checks the mouth cues built for a clip, a map from frame to voice, expression or sequence. Most
 * builders choose at random, so the tests repeat them with a seeded source and look at the whole
 * set of results, or at how often one occurs. The last test takes the source away and expects the
 * first choices and a report instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "creature/mouth_cues.hpp"
#include "platform/system/random.hpp"

using namespace creature;

namespace {

// Many draws of one builder, to see the whole of what it may give.
template <typename F>
void forDraws(F&& f, int draws = 400) {
    // One seeded source serves all the draws, so they differ from each other but repeat from run
    // to run.
    platform::Random random(3);
    for (int i = 0; i < draws; ++i) f(random);
}

// Gives a clip over frames 1 to 100. Without `starting` no clip is being started, which leaves
// idle cues empty.
ClipMouthParams ctx(platform::Random& r, std::string voiceType = "1", std::optional<StartingClip> starting = {}) {
    return {.voiceType = std::move(voiceType), .random = &r, .startFr = 1, .endFr = 100, .starting = starting};
}

}  // namespace

TEST(MouthCues, OffsetsShiftEveryCueAndTheLaughKeepsItsNumber) {
    forDraws(
        [](platform::Random& r) {
            const auto look = createMouthExpr(ctx(r), {.type = "look", .frameOffset = 155});
            // The first cue is at frame 1, and 1 + 155 = 156.
            EXPECT_EQ(look.begin()->first, 156);
            const auto laugh = createMouthExpr(ctx(r, "2"), {.type = "laugh"});
            ASSERT_EQ(laugh.size(), 3U);
            // Cuts the number off the first part's voice; the second part at frame 16 must end
            // with the same one, or two different laughs would be joined.
            const std::string n = laugh.at(1).voice->substr(std::string("laugh_part1_").size());
            EXPECT_EQ(laugh.at(16).voice, "laugh_part2_" + n);
            EXPECT_FALSE(laugh.at(16).expr);
        },
        50);
}

TEST(MouthCues, GroupedVoicesGoWithTheirShape) {
    // Voice type 2, funny: the shape that ends at frame 11 speaks one of funny1, 13, 6 and 9.
    std::set<std::string> shape2;
    forDraws([&](platform::Random& r) {
        const auto cues = createMouthExpr(ctx(r, "2"), {.type = "funny"});
        // The map is ordered by frame, so `rbegin` is the last cue. End frame and expression
        // together pick out the one shape.
        if (cues.rbegin()->first == 11 && cues.at(1).expr == "smile_laugh") shape2.insert(*cues.at(1).voice);
    });
    // Equality works both ways: no foreign voice may slip in, and each of the four must turn up
    // within the draws.
    EXPECT_EQ(shape2, (std::set<std::string>{"funny1", "funny13", "funny6", "funny9"}));
}

TEST(MouthCues, ScaredScreamsTwiceInThreeUnlessTold) {
    int screams = 0;
    forDraws(
        [&](platform::Random& r) {
            const auto quiet = createMouthExpr(ctx(r), {.type = "scared", .skipScream = true});
            EXPECT_NE(quiet.at(7).voice, "scream");
            EXPECT_TRUE(isVoiceId(*quiet.at(7).voice));
            screams += createMouthExpr(ctx(r), {.type = "scared"}).at(7).voice == "scream" ? 1 : 0;
        },
        900);
    // Over 900 draws the tolerance allows 600 screams, give or take 54. Fewer draws would need a
    // wider margin.
    EXPECT_NEAR(screams / 900.0, 2.0 / 3.0, 0.06);
}

TEST(MouthCues, IdleCuesFollowTheClipBeingStarted) {
    forDraws([](platform::Random& r) {
        EXPECT_TRUE(createMouthExpr(ctx(r), {.type = "idle"}).empty());  // nothing being started
        const auto shortClip = createMouthExpr(ctx(r, "1", StartingClip{.startFr = 1, .endFr = 100}), {.type = "idle"});
        ASSERT_FALSE(shortClip.empty());
        EXPECT_EQ(shortClip.begin()->first, 1);
        const auto longClip = createMouthExpr(ctx(r, "3", StartingClip{.startFr = 1, .endFr = 400}), {.type = "idle"});
        ASSERT_FALSE(longClip.empty());
        EXPECT_GE(longClip.begin()->first, 1);
        EXPECT_LE(longClip.begin()->first, 361);
        const auto late = createMouthExpr(ctx(r, "1", StartingClip{.startFr = 118, .endFr = 400}),
                                          {.type = "idle", .onlyAtStart = true});
        // The frame comes from the clip being started, 118, not from the 1 in the surrounding
        // parameters.
        EXPECT_EQ(late.begin()->first, 118);
    });
    // An idle stays silent in about one case of three.
    int silent = 0;
    forDraws(
        [&](platform::Random& r) {
            // `isIdle` makes the difference: the clips above without it must give cues on every
            // draw.
            silent +=
                createMouthExpr(ctx(r, "1", StartingClip{.startFr = 1, .endFr = 90, .isIdle = true}), {.type = "idle"})
                    .empty();
        },
        900);
    EXPECT_NEAR(silent / 900.0, 1.0 / 3.0, 0.06);
}

TEST(MouthCues, UnknownTypesAndVoiceTypesFallBack) {
    std::set<std::string> voices;
    forDraws(
        [&](platform::Random& r) {
            const auto open = openMouthCue(ctx(r, "2"), {.closeAfter = true});
            ASSERT_EQ(open.size(), 1U);
            EXPECT_EQ(open.at(1).seq, "openCloseMouth_seq");
            voices.insert(*open.at(1).voice);
            // The open mouth of a reaction to a new mouth shuts again.
            const auto reaction = reactionMouth("open")(ctx(r, "2"));
            // A single cue is expected because the closing is part of the sequence, not a second
            // entry.
            ASSERT_EQ(reaction.size(), 1U);
            EXPECT_EQ(reaction.at(1).seq, "openCloseMouth_seq");
            EXPECT_EQ(reactionMouth("look")(ctx(r)).begin()->second.voice->substr(0, 4), "look");
            // A missing voice type speaks as type 3; a type outside the eleven gives idle cues.
            const auto like = createMouthExpr(ctx(r, ""), {.type = "like"});
            EXPECT_EQ(like.at(10).seq, "like1_seq");
            EXPECT_TRUE(createMouthExpr(ctx(r), {.type = "nonsense"}).empty());
            // Without a type: funny, look, laugh or idle, from frame 1.
            const auto any = createMouthExpr(ctx(r, "1", StartingClip{}), {});
            // The type drawn may be idle, which can give no cues, so the first frame is checked
            // only when there is one.
            if (!any.empty()) {
                EXPECT_EQ(any.begin()->first, 1);
            }
        },
        100);
    EXPECT_EQ(voices, (std::set<std::string>{"look2", "look3", "funny7"}));
}

// Without a random source every kind of cue still comes, on its first choices, and says why.
TEST(MouthCues, WithoutARandomSourceTheFirstChoicesPlayAndAreReported) {
    std::vector<std::string> reports;
    // The starting clip is marked idle, yet the loop below still expects idle cues: without a
    // source the silent case is not the one chosen.
    const ClipMouthParams none{.random = nullptr,
                               .startFr = 1,
                               .endFr = 100,
                               .starting = StartingClip{.startFr = 1, .endFr = 100, .isIdle = true},
                               .report = [&](std::string_view text) { reports.emplace_back(text); }};
    for (const char* type : {"funny", "look", "laugh", "idle", "scared", "cry", "angry", "random"}) {
        // Emptied for each type, so that a report from an earlier one cannot satisfy the check.
        reports.clear();
        EXPECT_FALSE(createMouthExpr(none, {.type = type}).empty()) << type;
        EXPECT_FALSE(reports.empty()) << type;
    }
    EXPECT_EQ(getScaredVoice(nullptr, false), "scared1");
}
