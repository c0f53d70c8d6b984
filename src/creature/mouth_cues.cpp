/*
 * Builds tables of mouth cues keyed by frame, drawing at random which voice plays and which
 * movements go with it. createMouthExpr settles the expression and hands over to the builder for
 * it; the builders read the voice type through voiceKind and take their choices through rng, draw
 * and pick. The idle builder takes its frames from the clip being started, the others from a fixed
 * timetable shifted by the frame offset. Nothing is kept between calls but constant tables built
 * on first use. Many voices are put together as prefix plus number, so the draw ranges must agree
 * with the list in voiceIds.
 */
#include "creature/mouth_cues.hpp"

#include <algorithm>
#include <array>

#include "platform/system/random.hpp"

namespace creature {

namespace {

constexpr std::string_view smileLaugh = "smile_laugh";
constexpr std::string_view sadCry = "sad_cry";
constexpr std::string_view snoreExpr = "snore";
constexpr std::string_view chewExpr = "chew";
constexpr std::string_view sneezeExpr = "sneeze";

// Without a random source every draw takes the first choice, and that is reported.
platform::Random* rng(const ClipMouthParams& ctx) {
    // Reports on each call, not once: an expression without a type warns in createMouthExpr and
    // again in the builder. An empty report is allowed and keeps the fallback silent.
    if (ctx.random == nullptr && ctx.report)
        ctx.report("WARNING: mouth cues without a random source take the first choices");
    return ctx.random;
}

int draw(platform::Random* r, int n) {
    // Choices count from 1 to n, both included, so callers subtract 1 before they index.
    return r != nullptr ? static_cast<int>(r->between(1, n)) : 1;
}

template <typename T>
const T& pick(platform::Random* r, const std::vector<T>& list) {
    // The list must hold at least one entry, since the index is taken without a check. The result
    // refers into the list, so a temporary list works only when the result is copied in the same
    // expression, as createMouthExpr does.
    return list[static_cast<std::size_t>(draw(r, static_cast<int>(list.size())) - 1)];
}

MouthCue cue(std::string_view expr, std::string_view seq, std::optional<std::string> voice = std::nullopt) {
    return MouthCue{.expr = std::string(expr), .seq = std::string(seq), .voice = std::move(voice)};
}
// Lets laugh, smile and scared start a voice at another frame than a mouth movement.
MouthCue voiceOnly(std::string voice) {
    return MouthCue{.expr = std::nullopt, .seq = std::nullopt, .voice = std::move(voice)};
}

// The voice types other than "1" and "2" (a missing one too) use the lists of "3".
int voiceKind(const std::string& voiceType) {
    if (voiceType == "1") return 1;
    if (voiceType == "2") return 2;
    return 3;
}

// One shape per group of voices; the first draw picks the group.
struct VoiceGroups {
    // Bare voice numbers; drawGrouped adds the prefix. No group may be empty, because pick indexes
    // it.
    std::array<std::vector<int>, 3> voices;  // shape 1, 2, 3
    int draws;
    // Holds exactly `draws` entries, each 1 to 3. Repeats are the weights: {1, 1, 2, 2, 3, 3, 3,
    // 3} gives shapes 1 and 2 a quarter each and shape 3 a half.
    std::vector<int> shapeByDraw;  // index draw-1 -> shape
};

// Each kind spreads the numbers 1 to 14 over its three groups, each number once, so a voice fixes
// the shape it comes with. Moving a number to another group changes the movements it is played
// with.
const VoiceGroups& funnyGroups(int kind) {
    static const std::array<VoiceGroups, 3> groups{{
        {{{{4, 9, 10}, {2, 3}, {1, 5, 6, 7, 8, 11, 12, 13, 14}}}, 8, {1, 1, 2, 2, 3, 3, 3, 3}},
        {{{{2, 3, 4, 5, 7, 8, 10, 11}, {1, 13, 6, 9}, {12, 14}}}, 10, {3, 3, 2, 2, 2, 1, 1, 1, 1, 1}},
        {{{{1, 4, 5, 9, 10, 11}, {12, 13, 3, 7}, {14, 2, 6, 8}}}, 10, {2, 2, 2, 3, 3, 3, 1, 1, 1, 1}},
    }};
    return groups[static_cast<std::size_t>(kind - 1)];
}

// Same layout over the numbers 1 to 18. Voices are not equally likely: for kind 1 the two voices
// of shape 2 share 2 draws in 8, while the ten voices of shape 3 share 3 in 8.
const VoiceGroups& lookGroups(int kind) {
    static const std::array<VoiceGroups, 3> groups{{
        {{{{6, 7, 10, 11, 12, 13}, {2, 8}, {3, 1, 16, 17, 5, 15, 18, 4, 9, 14}}}, 8, {1, 1, 1, 3, 3, 3, 2, 2}},
        {{{{1, 2, 3, 5, 6, 8, 11, 12, 13}, {4, 7, 9, 10, 14, 15}, {16, 17, 18}}}, 8, {1, 1, 1, 2, 2, 2, 3, 3}},
        {{{{4, 9, 10, 12, 16, 18}, {8, 15}, {1, 2, 5, 3, 6, 7, 11, 13, 14, 17}}}, 8, {1, 1, 1, 3, 3, 3, 2, 2}},
    }};
    return groups[static_cast<std::size_t>(kind - 1)];
}

// The shape drawn, and a voice of its group.
std::pair<int, std::string> drawGrouped(platform::Random* r, const VoiceGroups& g, std::string_view prefix) {
    // For funny of kind 1, a first draw of 3 reads index 2, which is shape 2 with the voices 2 and
    // 3; a second draw of 1 then gives "funny2".
    const int shape = g.shapeByDraw[static_cast<std::size_t>(draw(r, g.draws) - 1)];
    const int n = pick(r, g.voices[static_cast<std::size_t>(shape - 1)]);
    return {shape, std::string(prefix) + std::to_string(n)};
}

MouthCues funny(const ClipMouthParams& ctx, int o) {
    auto [shape, voice] = drawGrouped(rng(ctx), funnyGroups(voiceKind(ctx.voiceType)), "funny");
    // Only the first cue carries the voice; the later ones change the expression. With an offset
    // of 20 the cues of this shape fall on frames 21 and 36.
    if (shape == 1) return {{1 + o, cue(sadCry, "rand_trio1_seq", voice)}, {16 + o, cue(smileLaugh, "rand_trio1_seq")}};
    if (shape == 2)
        return {{1 + o, cue(smileLaugh, "rand_quatro1_seq", voice)}, {11 + o, cue(sadCry, "rand_quatro1_seq")}};
    return {{1 + o, cue(smileLaugh, "rand_quatro1_seq", voice)},
            {10 + o, cue(sadCry, "rand_quatro1_seq")},
            {34 + o, cue(smileLaugh, "rand_quatro2_seq")}};
}

MouthCues look(const ClipMouthParams& ctx, int o) {
    auto [shape, voice] = drawGrouped(rng(ctx), lookGroups(voiceKind(ctx.voiceType)), "look");
    // The shape numbers stand for other movements here than in funny, so the two sets of groups
    // are not interchangeable.
    if (shape == 1)
        return {{1 + o, cue(snoreExpr, "rand_mono1_seq", voice)}, {5 + o, cue(smileLaugh, "rand_mono1_seq")}};
    if (shape == 2) return {{1 + o, cue(snoreExpr, "rand_duo1_seq", voice)}, {14 + o, cue(sadCry, "rand_duo1_seq")}};
    return {{1 + o, cue(smileLaugh, "rand_quatro1_seq", voice)}, {11 + o, cue(sadCry, "rand_quatro1_seq")}};
}

MouthCues laugh(const ClipMouthParams& ctx, int o) {
    // Drawn once for both voices, so that the second half belongs to the same laugh as the first.
    const auto n = std::to_string(draw(rng(ctx), 4));
    return {{1 + o, cue(smileLaugh, "smileLaughPart1_seq", "laugh_part1_" + n)},
            {16 + o, voiceOnly("laugh_part2_" + n)},
            {32 + o, cue(smileLaugh, "smileLaughPart2_seq")}};
}

MouthCues smile(const ClipMouthParams& ctx, const MouthExprParams& p, int o) {
    platform::Random* r = rng(ctx);
    static const std::array<std::vector<std::string>, 3> voices{
        {{"laugh_part1_1", "laugh_part1_2"}, {"laugh_part1_2", "look6"}, {"laugh_part1_3", "look2", "look4"}}};
    const std::string voice = pick(r, voices[static_cast<std::size_t>(voiceKind(ctx.voiceType) - 1)]);
    bool big = false;
    // Only an absent or unknown smileType costs a second draw. Without a random source that draw
    // is 1, so the smile is small.
    if (p.smileType == "small")
        big = false;
    else if (p.smileType == "big")
        big = true;
    else
        big = draw(r, 2) == 2;
    if (!big) return {{1 + o, cue(smileLaugh, "smileIdle1_seq", voice)}};
    // The voice of the big smile starts five frames after the movement, that of the small one
    // together with it.
    return {{1 + o, cue(smileLaugh, "bigSmile_seq")}, {6 + o, voiceOnly(voice)}};
}

MouthCues like(const ClipMouthParams& ctx, int o) {
    const std::string v = "like1";
    // The voice id is the same for each kind; the movements and their frames differ. dislike and
    // notSure are laid out the same way.
    switch (voiceKind(ctx.voiceType)) {
        case 1:
            return {{1 + o, cue(smileLaugh, "like4_seq", v)},
                    {37 + o, cue(chewExpr, "chew_seq4")},
                    {60 + o, cue(chewExpr, "chew_seq4")},
                    {83 + o, cue(chewExpr, "chew_seq4")}};
        case 2:
            return {{1 + o, cue(smileLaugh, "rand_quatro1_seq", v)},
                    {15 + o, cue(smileLaugh, "rand_quatro1_seq")},
                    {30 + o, cue(smileLaugh, "rand_quatro1_seq")},
                    {45 + o, cue(smileLaugh, "rand_quatro2_seq")},
                    {65 + o, cue(chewExpr, "lips_seq")}};
        default:
            return {{1 + o, cue(smileLaugh, "rand_quatro1_seq", v)},
                    {10 + o, cue(smileLaugh, "like1_seq")},
                    {37 + o, cue(smileLaugh, "like2_seq")}};
    }
}

MouthCues dislike(const ClipMouthParams& ctx, int o) {
    const std::string v = "dislike1";
    switch (voiceKind(ctx.voiceType)) {
        case 1:
            return {{1 + o, cue(sadCry, "bigMouth_seq", v)}, {30 + o, cue(sadCry, "lips_seq")}};
        case 2:
            return {{1 + o, cue(sadCry, "sadCryPart2_seq", v)},
                    {6 + o, cue(sadCry, "rand_trio3_seq")},
                    {33 + o, cue(sneezeExpr, "dislike1_seq")},
                    {48 + o, cue(sneezeExpr, "dislike1_seq")}};
        default:
            return {{1 + o, cue(sadCry, "dislike1_seq", v)}, {28 + o, cue(sadCry, "dislike2_seq")}};
    }
}

MouthCues notSure(const ClipMouthParams& ctx, int o) {
    const std::string v = "notSure1";
    switch (voiceKind(ctx.voiceType)) {
        case 1:
            return {{1 + o, cue(sadCry, "bigMouth2_seq", v)}, {30 + o, cue(sadCry, "lips2_seq")}};
        case 2:
            return {{1 + o, cue(sadCry, "notSure1_seq", v)}, {33 + o, cue(sadCry, "notSure2_seq")}};
        default:
            return {{1 + o, cue(chewExpr, "openCloseMouth_seq", v)}, {31 + o, cue(sadCry, "notSure2_seq")}};
    }
}

MouthCues scared(const ClipMouthParams& ctx, const MouthExprParams& p, int o) {
    return {{1 + o, cue(sadCry, "scaredPart1_seq")},
            {7 + o, voiceOnly(getScaredVoice(rng(ctx), p.skipScream))},
            {16 + o, cue(sadCry, "scaredPart2_seq")}};
}

MouthCues cry(const ClipMouthParams& ctx, int o) {
    return {{1 + o, cue(sadCry, "sadCryPart1_seq", "cry" + std::to_string(draw(rng(ctx), 4)))},
            {27 + o, cue(sadCry, "sadCryPart2_seq")},
            {53 + o, cue(sadCry, "sadCryPart3_seq")}};
}

MouthCues angry(const ClipMouthParams& ctx, int o) {
    static const std::vector<std::string> voices{"angry_idle1", "angry_idle2", "angry1", "angry2", "angry3"};
    MouthCues out{{1 + o, cue(sadCry, "angryLoopStart_seq", pick(rng(ctx), voices))}};
    // The middle passes and the end pass lie 20 frames apart: 11, 31, 51, 71, 91. None may fall on
    // frame 1 + o, where the assignment would replace the first cue and lose its voice.
    for (int f : {11, 31, 51, 71}) out[f + o] = cue(sadCry, "angryLoopMid_seq");
    out[91 + o] = cue(sadCry, "angryLoopEnd_seq");
    return out;
}

// One babble set starting at frame f.
MouthCues idleSet(const ClipMouthParams& ctx, int f) {
    platform::Random* r = rng(ctx);
    // Each k below is the highest number voiceIds lists for that prefix; a larger one would form
    // an id that is not in the list.
    auto n = [&](int k) { return std::to_string(draw(r, k)); };
    switch (draw(r, 5)) {
        case 1:
            return {{f, cue(snoreExpr, "rand_mono1_seq", "rand_mono_" + n(5))},
                    {f + 4, cue(smileLaugh, "rand_mono1_seq")}};
        case 2: {
            const std::string voice = "rand_duo_" + n(7);
            const std::string_view second = voiceKind(ctx.voiceType) == 2 ? sadCry : smileLaugh;
            return {{f, cue(snoreExpr, "rand_duo1_seq", voice)}, {f + 13, cue(second, "rand_duo1_seq")}};
        }
        case 3:
            return {{f, cue(sadCry, "rand_trio1_seq", "rand_trio_" + n(7))},
                    {f + 16, cue(smileLaugh, "rand_trio1_seq")}};
        case 4: {
            const std::string voice = "rand_quatro_" + n(6);
            // One draw serves both cues, so the sequence stays the same while the expression
            // changes.
            const std::string_view seq = draw(r, 2) == 1 ? "rand_quatro1_seq" : "rand_quatro2_seq";
            return {{f, cue(smileLaugh, seq, voice)}, {f + 10, cue(sadCry, seq)}};
        }
        default:
            return {{f, cue(smileLaugh, "rand_quatro1_seq", "rand_fifth_" + n(6))},
                    {f + 10, cue(sadCry, "rand_quatro1_seq")},
                    {f + 34, cue(smileLaugh, "rand_quatro2_seq")}};
    }
}

MouthCues idle(const ClipMouthParams& ctx, const MouthExprParams& p) {
    if (!ctx.starting) return {};
    platform::Random* r = rng(ctx);
    // An idle clip gets no cues one time in three. isIdle is tested first, so other clips spend no
    // draw here.
    if (ctx.starting->isIdle && draw(r, 3) == 3) return {};
    const int s = ctx.starting->startFr;
    // A clip without an end counts as ending at 100: started at frame 1 it spans 99 frames and
    // takes the short path, one set at its start.
    const int e = ctx.starting->endFr.value_or(100);
    if (e - s < 150) return idleSet(ctx, s);
    // With s 1 and e 200, longest is 40 and the late frame is drawn from 1 to 161, so that 40
    // frames from the latest start, 161 to 200, still fit.
    const int longest = std::min(40, e - 1);
    auto lateFrame = [&] { return s + draw(r, e - longest + 1) - 1; };
    if (p.onlyAtStart) return idleSet(ctx, s);
    // One case in three begins at the start and may add a late set; the other two are split evenly
    // between a late set alone and a set at the start alone.
    if (draw(r, 3) == 1) {
        const bool second = draw(r, 2) == 1;
        MouthCues out = idleSet(ctx, s);
        if (second) {
            const int late = lateFrame();
            if (s + out.rbegin()->first < late) out.merge(idleSet(ctx, late));
        }
        return out;
    }
    if (draw(r, 2) == 1) return idleSet(ctx, lateFrame());
    return idleSet(ctx, s);
}

}  // namespace

MouthCues createMouthExpr(const ClipMouthParams& ctx, const MouthExprParams& p) {
    std::string type;
    if (p.type)
        type = *p.type;
    else
        type = pick(rng(ctx), std::vector<std::string>{"funny", "look", "laugh", "idle"});
    const int o = p.frameOffset;
    if (type == "funny") return funny(ctx, o);
    if (type == "look") return look(ctx, o);
    if (type == "laugh") return laugh(ctx, o);
    if (type == "smile") return smile(ctx, p, o);
    if (type == "like") return like(ctx, o);
    if (type == "dislike") return dislike(ctx, o);
    if (type == "notSure") return notSure(ctx, o);
    if (type == "scared") return scared(ctx, p, o);
    if (type == "cry") return cry(ctx, o);
    if (type == "angry") return angry(ctx, o);
    return idle(ctx, p);
}

MouthCues openMouthCue(const ClipMouthParams& ctx, const OpenMouthParams& p) {
    static const std::array<std::vector<std::string>, 3> voices{{
        {"rand_mono_3", "look5", "look7", "look10", "look12", "look13"},
        {"look2", "look3", "funny7"},
        {"look4", "look5", "look6", "rand_mono_2", "rand_mono_5"},
    }};
    // These voices are borrowed from the other expressions, so removing an id there or in voiceIds
    // affects this list too.
    const std::string voice = pick(rng(ctx), voices[static_cast<std::size_t>(voiceKind(ctx.voiceType) - 1)]);
    return {{1 + p.frameOffset, cue(chewExpr, p.closeAfter ? "openCloseMouth_seq" : "openMouth_seq", voice)}};
}

MouthFunction reactionMouth(std::string kind) {
    // The function owns its kind and draws anew each time it is called. An empty kind still counts
    // as a given type, so it leads to the idle cues and not to a drawn expression.
    return [kind = std::move(kind)](const ClipMouthParams& ctx) {
        if (kind == "open") return openMouthCue(ctx, {.closeAfter = true});
        return createMouthExpr(ctx, {.type = kind});
    };
}

std::string getScaredVoice(platform::Random* random, bool skipScream) {
    // The draw stands before the skipScream test, so it is used up either way. Without a random
    // source both draws are 1 and the result is "scared1".
    if (draw(random, 3) == 1 || skipScream) return "scared" + std::to_string(draw(random, 3));
    return "scream";
}

const std::vector<std::string>& voiceIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        // Both ends count: "funny" from 1 to 14 adds funny1 up to funny14.
        auto numbered = [&](std::string_view prefix, int from, int to) {
            for (int n = from; n <= to; ++n) out.push_back(std::string(prefix) + std::to_string(n));
        };
        numbered("funny", 1, 14);
        numbered("look", 1, 18);
        numbered("laugh_part1_", 1, 4);
        numbered("laugh_part2_", 1, 4);
        numbered("rand_mono_", 1, 5);
        numbered("rand_duo_", 1, 7);
        numbered("rand_trio_", 1, 7);
        numbered("rand_quatro_", 1, 6);
        numbered("rand_fifth_", 1, 6);
        numbered("cry", 1, 4);
        numbered("scared", 1, 3);
        numbered("angry", 1, 3);
        numbered("angry_idle", 1, 2);
        for (const char* id : {"like1", "dislike1", "notSure1", "scream", "snore_in", "snore_out", "smell1", "smell2"})
            out.emplace_back(id);
        numbered("chew", 1, 3);
        numbered("sneeze", 1, 3);
        numbered("spit_part1_", 1, 5);
        numbered("spit_part2_", 1, 5);
        numbered("jump_back_", 1, 2);
        return out;
    }();
    return ids;
}

namespace {

template <typename List>
bool listHas(const List& list, std::string_view id) {
    // Compares whole ids, so neither "funny" nor "funny15" is found although funny1 to funny14
    // are.
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

bool isVoiceId(std::string_view id) {
    return listHas(voiceIds(), id);
}

const std::vector<std::string_view>& bodySoundIds() {
    // The views point at string literals, which last as long as the program, so copies of them
    // stay valid.
    static const std::vector<std::string_view> ids{
        "body_move_long", "body_move_short", "head_move", "jump_to_center",           "jump_up",
        "pull_down",      "wakeUpBell",      "slip",      "elephant_running_creature"};
    return ids;
}

bool isBodySoundId(std::string_view id) {
    return listHas(bodySoundIds(), id);
}

}  // namespace creature
