#include <algorithm>
#include <cmath>

#include "code_animations/angry_kit.hpp"
#include "code_animations/clips.hpp"

// The screaming fit: calm, eyes wide, it screams, winds into the angry stance over 9 to 15 and then
// has the whole fit 21 frames later, its eyes 16 frames later. It ends in the shaking stance, not
// where it began.
namespace code_animations {

namespace {

// The fit's points of angry frames from..to, `by` frames later.
std::vector<Point> replay(Ch c, int from, int to, int by) { return shifted(within(angryPoints(c), from, to), by); }

// The fit's keys of one eye track, `by` frames later, after the scream's own keys of the frames
// before: its planned number of keys is kept, the wind-up taking what the fit leaves over. A first
// replayed key that changes nothing is left out.
creature::Track replayedEye(const creature::Track& planned, const creature::Track& ownFull, const creature::Track& fit,
                            int by) {
    using creature::Track;
    const auto& [firstFrame, firstKey] = *fit.begin();
    const bool firstShows = !(*creature::keyAtOrBefore(ownFull, by) == firstKey);
    const int replayed = static_cast<int>(fit.size()) - (firstShows ? 0 : 1);
    const int ownCount = std::max(1, static_cast<int>(planned.size()) - replayed);
    int ownLast = 1;
    for (int f = 2; f <= by; ++f)
        if (!(*creature::keyAtOrBefore(ownFull, f) == *creature::keyAtOrBefore(ownFull, f - 1))) ownLast = f;
    Track out = plannedKeys(ownFull, ownCount, std::max(ownLast, ownCount));
    for (const auto& [f, k] : fit)
        if (f != firstFrame || firstShows) out[f + by] = k;
    return out;
}

// The wind-up: held to 8, then an even move to the stance at 15, held to 21.
std::vector<Point> windUp(int calm, int stance) {
    return {at(calm, 1, 8), at(stance, 15, 21, Ease::linear)};
}

// A track written one turn round from frame 11 on, as the wind-up crosses it: each frame's value.
std::vector<Point> windUpWrapped(int calm, int stance, int turn) {
    std::vector<Point> out{at(calm, 1, 8)};
    for (int f = 9; f <= 15; ++f) {
        const int v = calm + static_cast<int>(std::lround((stance - calm) * (f - 8) / 7.0));
        out.push_back(at(f >= 11 ? v + turn : v, f, f == 15 ? 21 : f, Ease::linear));
    }
    return out;
}

// Trembling from `from` on, taking over from the points before it, with its last key at `last`: a key
// every `period` frames, taking `values` in turn from the one after the value held before.
std::vector<Point> trembleUntil(std::vector<Point> points, const std::vector<int>& values, int from, int last,
                                int period) {
    std::erase_if(points, [&](const Point& p) { return p.from >= from; });
    for (auto& p : points) p.to = std::min(p.to, from - 1);
    const auto held = std::find(values.begin(), values.end(), points.back().value);
    std::size_t next = held == values.end() ? 0 : static_cast<std::size_t>(held - values.begin()) + 1;
    auto take = [&] { return values[next++ % values.size()]; };
    for (int f = from; f < last; f += period)
        points.push_back(at(take(), f, std::min(f + period, last) - 1, Ease::linear));
    points.push_back(at(take(), last, Ease::linear));
    return points;
}

}  // namespace

AnimClip r_angryScream() {
    constexpr int body = 21;
    constexpr int eyes = 16;
    Motion m(120);
    m.pose(1, restPose());
    // Body, neck and head.
    m.path(Ch::bodyY, outline("-1 at 1..21") + replay(Ch::bodyY, 1, 91, body) + outline("-1 at 120"));
    m.path(Ch::bodyRot, windUp(0, -5) + replay(Ch::bodyRot, 1, 91, body) + outline("2 at 112, 0 at 118"));
    // The neck and head start their swing four frames before the fit's and settle sooner.
    m.path(Ch::neck, windUp(0, 19) + replay(Ch::neck, 1, 19, body) +
                         outline("14 at 49, -5 at 60, -2 at 66, -6 at 86, -3 at 99, -5 at 113"));
    m.path(Ch::head, windUp(0, -18) + replay(Ch::head, 1, 19, body) +
                         outline("-10 at 49, 14 at 60, 6 at 66, 8 at 75, 6 at 87, 8 at 101, 9 at 113, 8 at 119"));
    // The arms: into the stance, the fit's tremble, and trembling on from `from` to the end.
    struct ArmEnd {
        Ch c;
        int calm, stance;
        int period, from, last;
        std::vector<int> values;
    };
    const ArmEnd ends[] = {
        {arm(1, Joint::whole), 39, 85, 2, 110, 119, {90, 91}},
        {arm(1, Joint::bot), -28, -109, 4, 113, 119, {-112, -111}},
        {arm(1, Joint::end), 0, 48, 3, 113, 119, {31, 32}},
        {arm(2, Joint::whole), 329, 274, 3, 116, 119, {265, 266}},
        {arm(3, Joint::whole), 18, 99, 4, 113, 120, {98, 99}},
        {arm(3, Joint::bot), -22, -136, 5, 113, 114, {-136, -135}},
        {arm(3, Joint::end), 0, 67, 4, 113, 120, {67, 68}},
        {arm(4, Joint::bot), 344, 237, 1, 113, 115, {237, 238}},
        {arm(4, Joint::end), 0, 17, 3, 113, 119, {16, 17}},
    };
    for (const auto& e : ends)
        m.path(e.c,
               trembleUntil(windUp(e.calm, e.stance) + replay(e.c, 1, 91, body), e.values, e.from, e.last, e.period));
    // The fourth arm comes a degree lower into the fit's first frame, and holds its last sway.
    m.path(arm(4, Joint::whole), windUp(344, 259) + outline("258 at 22, 259 at 30..41") +
                                     replay(arm(4, Joint::whole), 2, 80, body) + outline("258 at 107, 259 at 108"));
    m.turned(arm(4, Joint::end), 44, 50, -1);
    // The second forearm and hand cross a full turn as they wind up, and stay written so.
    m.path(arm(2, Joint::bot),
           trembleUntil(windUpWrapped(-16, -111, 360) + replay(arm(2, Joint::bot), 1, 91, body),
                        {245, 246, 245, 246, 247, 246}, 111, 120, 2));
    m.path(arm(2, Joint::end),
           trembleUntil(windUpWrapped(0, 39, -360) + replay(arm(2, Joint::end), 1, 91, body), {-330, -329}, 100, 120,
                        10));
    // The legs brace, the first stamp lands at 20 and the fit's stamps follow from 26.
    m.path(leg(1, Joint::whole), "0 at 1..2, 7 at 15");
    m.path(leg(3, Joint::whole), "0 at 1..2, 10 at 15");
    m.path(leg(1, Joint::end), outline("0 at 1..15, -8 at 20, 9 at 23") + replay(leg(1, Joint::end), 2, 96, body));
    m.path(leg(1, Joint::bot), outline("0 at 1..15, 1 at 20, -1 at 22") + replay(leg(1, Joint::bot), 2, 96, body));
    m.path(leg(3, Joint::end), outline("0 at 1..15, -14 at 20, 9 at 23") + replay(leg(3, Joint::end), 2, 96, body));
    m.path(leg(3, Joint::bot),
           outline("0 at 1..2, 2 at 4, 0 at 7, 1 at 9, 0 at 11..15, 3 at 20 outQuad, 0 at 23") +
               replay(leg(3, Joint::bot), 2, 96, body));
    for (int s : {2, 4}) {
        m.path(leg(s, Joint::whole), "360 at 1");
        m.path(leg(s, Joint::bot), "0 at 1");
        m.path(leg(s, Joint::end), "0 at 1");
    }
    // The ears rise with the wind-up and replay the fit's flicks from 28; the late flick is the
    // right ear's.
    m.path(ear(1), outline("0 at 1..8, 23 at 16..27") + replay(ear(1), 12, 59, eyes));
    m.path(ear(2), outline("360 at 1..8, 327 at 16..27") + replay(ear(2), 12, 59, eyes) +
                       outline("360 at 88, 322 at 90, 360 at 92"));
    m.turned(ear(2), 39, 54, -1);
    // The eyes: wide open and looking up, then the fit's lids and irises from 17.
    struct EyeStart {
        Ch c;
        std::string_view calm;
    };
    const EyeStart eyeStarts[] = {
        {eye(1, EyeField::irisX), "-2 at 1..10, -8 at 14"},  {eye(1, EyeField::irisY), "14 at 1..10, 1 at 14"},
        {eye(2, EyeField::irisX), "-1 at 1..10, -10 at 14"}, {eye(2, EyeField::irisY), "12 at 1..10, 1 at 14"},
        {eye(3, EyeField::irisX), "1 at 1..10, -12 at 15"},  {eye(3, EyeField::irisY), "14 at 1..10, 5 at 15"},
        {eye(1, EyeField::lidTY), "-69 at 1..10"},           {eye(1, EyeField::lidTRot), "0 at 1..10"},
        {eye(1, EyeField::lidTX), "-1 at 1..10, 5 at 16 linear"},
        {eye(2, EyeField::lidTY), "-69 at 1..10"},
        {eye(2, EyeField::lidTRot), "0 at 1..10"},
        {eye(2, EyeField::lidTX), "0 at 1..10, -8 at 15 linear"},
        {eye(3, EyeField::lidTY), "-63 at 1..10"},           {eye(1, EyeField::lidBY), "64 at 1..16"},
        {eye(2, EyeField::lidBY), "64 at 1..16"},            {eye(3, EyeField::lidBY), "59 at 1..16"},
    };
    for (const auto& e : eyeStarts) m.path(e.c, outline(e.calm) + replay(e.c, 1, 99, eyes));
    for (Ch c : {eye(1, EyeField::lidBX), eye(1, EyeField::lidBRot), eye(2, EyeField::lidBX), eye(2, EyeField::lidBRot),
                 eye(3, EyeField::lidTX), eye(3, EyeField::lidTRot), eye(3, EyeField::lidBX), eye(3, EyeField::lidBRot)})
        m.path(c, angryPoints(c));

    ClipProperties p;
    p.soft = true;
    p.reloadMouthAnimOnLoop = true;
    auto mouth = [](const creature::ClipMouthParams& ctx) {
        platform::Random* r = ctx.random;
        const std::string idle = "angry_idle" + std::to_string(r ? r->between(1, 2) : 1);
        const bool cry = r && r->between(1, 3) == 1;
        const std::string scream = cry ? "cry" + std::to_string(r->between(1, 4))
                                       : "angry" + std::to_string(r ? r->between(1, 3) : 1);
        creature::MouthCues cues;
        cues[1] = {.expr = "sad_cry", .seq = "angryScreamPart1_seq", .voice = std::nullopt};
        cues[5] = {.expr = std::nullopt, .seq = std::nullopt, .voice = scream};
        cues[34] = {.expr = "sad_cry", .seq = "angryScreamPart2_seq", .voice = std::nullopt};
        cues[65] = {.expr = "sad_cry", .seq = "angryLoopMid_seq", .voice = idle};
        cues[85] = {.expr = "sad_cry", .seq = "angryLoopMid_seq", .voice = std::nullopt};
        cues[105] = {.expr = "sad_cry", .seq = "angryLoopEnd_seq", .voice = std::nullopt};
        return cues;
    };
    AnimClip clip = makeClip(m, {.properties = p, .sounds = {}, .mouth = mouth,
                        .everyFrame = false,
                        .keys = keyPlans("bodyGr 102 120, headNeckGr 56 113, headGr 67 119, "
                                         "arms[1].whole 47 119, arms[1].botGr 50 119, arms[1].handGr 43 119, "
                                         "arms[2].whole 45 119, arms[2].botGr 43 120, arms[2].handGr 48 120, "
                                         "arms[3].whole 37 120, arms[3].botGr 26 114, arms[3].handGr 31 120, "
                                         "arms[4].whole 22 108, arms[4].botGr 20 115, arms[4].handGr 40 119, "
                                         "legs[1].whole 8 15, legs[1].botGr 66 117, legs[1].foot 103 117, "
                                         "legs[3].whole 11 15, legs[3].botGr 105 117, legs[3].foot 105 117, "
                                         "ears[1] 56 75, ears[2] 61 92, "
                                         "eyes[1].iris 73 110, eyes[1].lidT 76 112, eyes[1].lidB 22 112, "
                                         "eyes[2].iris 73 110, eyes[2].lidT 76 112, eyes[2].lidB 22 112, "
                                         "eyes[3].iris 74 110, eyes[3].lidT 55 103, eyes[3].lidB 22 112")});
    // From 17 the eyes are the fit's own keys, 16 frames later.
    const AnimClip fit = r_angry();
    const creature::ClipTracks full = m.tracks(true);
    for (std::string_view name : {"eyes[1].iris", "eyes[1].lidT", "eyes[1].lidB", "eyes[2].iris", "eyes[2].lidT",
                                  "eyes[2].lidB", "eyes[3].iris", "eyes[3].lidT", "eyes[3].lidB"}) {
        auto& track = **findTrack(clip.tracks, name);
        track = replayedEye(track, **findTrack(full, name), **findTrack(fit.tracks, name), eyes);
    }
    return clip;
}

}  // namespace code_animations
