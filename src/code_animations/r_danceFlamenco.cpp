#include "code_animations/clips.hpp"
#include "code_animations/dance_kit.hpp"

// Flamenco: proud and sharp. Arms curved overhead, stamps on the beat, a travelling turn each way,
// claps high above the head, a slow proud walk with a hand on the hip; at 615, with the crash of
// the tune, it stumbles forward, catches itself and finishes with a flourish.
namespace code_animations {

namespace {

Pose proud(int side) {
    Pose p = restPose();
    p.body(-2, -2 * side).neck(-3 * side).head(6 * side);
    p.arm(1, 150, -60, 20).arm(2, -150, -60, -20).arm(3, 80, -40, 0).arm(4, -80, -40, 0);
    p.look(4 * side, -3).lidsTop(-54).lidsBottom(56).ears(-8, 8);
    return p;
}

// Stamps: one foot up and down each beat, the body dipping on the stamp, the head snapping.
void stamps(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats; ++i) {
        const int f = onBeat(b + i);
        const int s = (i % 2 == 0 ? 1 : -1) * side;
        Pose up = proud(s).root(restCharX + 4 * s, -6, 2 * s);
        if (s > 0) up.leg(1, 18, -70, 30);
        else up.leg(2, -18, -70, 30);
        m.pose(f + 5, up, Ease::outQuad);
        m.pose(f + 9, proud(s).root(restCharX + 4 * s, 8, 0).body(6, -3 * s).head(9 * s), Ease::inQuad);
        m.pose(f + 14, proud(s).root(restCharX + 4 * s, 2, 0));
    }
}

// A travelling turn: out to one side over two beats, the arms sweeping round, then back.
void travel(Motion& m, int b, int beats, int side) {
    const int half = beats / 2;
    Pose out = proud(side).root(restCharX + 260 * side, 0, 6 * side).body(-4, 10 * side).neck(-8 * side).head(-10 * side)
                   .arm(1, side > 0 ? 170 : 60, -30, 20).arm(2, side > 0 ? -60 : -170, -30, -20).ears(16 * side, 16 * side);
    m.pose(onBeat(b) + 6, proud(side).root(restCharX + 40 * side, 6, 3 * side).body(4, 6 * side), Ease::inOutSine);
    m.pose(onBeat(b + half) - 1, out, Ease::inOutCubic);
    m.pose(onBeat(b + half) + 6, Pose(out).root(restCharX + 240 * side, 10, 0).body(8, 4 * side), Ease::outQuad);
    m.pose(onBeat(b + beats) - 1, proud(-side).root(restCharX, 0, 0), Ease::inOutCubic);
}

// Claps overhead on every half beat, leaning back.
void claps(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats * 2; ++i) {
        const int f = onBeat(b) + i * beatFrames / 2;
        const bool open = i % 2 == 0;
        Pose p = proud(side).root(restCharX, open ? -4 : 2, -2 * side).body(-6, -5 * side).neck(-6).head(-4 + (open ? 0 : 3));
        if (open) p.arm(1, 150, -20, 10).arm(2, -150, -20, -10);
        else p.arm(1, 165, -85, 30).arm(2, -165, -85, -30).lidsTop(-40);
        m.pose(f + 3, p, open ? Ease::outQuad : Ease::inQuad);
    }
}

// A slow proud walk: a hand on the hip, the other raised, the head turned to the audience.
void proudWalk(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats; ++i) {
        const int s = i % 2 == 0 ? 1 : -1;
        Pose p = restPose().root(restCharX + side * (20 + 25 * i), s > 0 ? -4 : 2, 3 * s).body(s > 0 ? -3 : 2, 4 * s)
                     .neck(-5 * side).head(9 * side).look(5 * side, 0).lidsTop(-50);
        p.arm(1, 40, -125, 30).arm(2, -140, -40, -20).arm(3, 30, -60, 0).arm(4, -90, -40, 0);
        p.leg(1, s > 0 ? 14 : 0, s > 0 ? -30 : 0, s > 0 ? 10 : 0).leg(2, s < 0 ? -14 : 0, s < 0 ? -30 : 0, s < 0 ? 10 : 0);
        m.pose(onBeat(b + i) + 10, p, Ease::inOutSine);
    }
    m.pose(onBeat(b + beats) - 1, proud(side).root(restCharX, 0, 0), Ease::inOutCubic);
}

}  // namespace

AnimClip r_danceFlamenco() {
    constexpr int length = 660;
    const Pose rest = restPose();
    Motion m(length);
    m.pose(1, rest);
    // The opening: arms rise slowly overhead, the chin lifts.
    m.pose(onBeat(2), proud(1).root(restCharX, -4, 0), Ease::inOutCubic);
    m.hold(onBeat(3), onBeat(4) - 1, proud(-1).root(restCharX, 0, 0));
    int beat = dance(m, 4, {{stamps, 8}, {travel, 4}, {claps, 4}, {travel, 4}, {proudWalk, 4}, {stamps, 8}, {claps, 4}});
    // Beats 40 and 41 hold the final stamp up to the crash at 615.
    m.hold(onBeat(beat) + 4, 606, proud(1).root(restCharX, 4, 0).arm(1, 170, -40, 30).arm(2, -120, -60, -20));
    // The crash: it stumbles forward, arms flung, eyes wide, and catches itself.
    m.pose(612, Pose(rest).root(restCharX + 6, -4, 2).body(-4, -4).neck(-4).head(-3).lidsTop(-50), Ease::inSine);
    m.pose(617, Pose(rest).root(restCharX + 20, 14, 8).body(10, 14).neck(10).head(8).arm(1, 120, -10, 20).arm(2, -40, -10, -10)
                    .arm(3, 90, -10, 0).arm(4, -30, -10, 0).leg(2, -30, -40, 20).ears(30, 30).lidsTop(lidTopOpen)
                    .lidsBottom(lidBotOpen).look(4, 8), Ease::outQuad);
    m.pose(624, Pose(rest).root(restCharX + 16, 6, 3).body(4, 5).neck(2).head(-4).arm(1, 70, -30, 5).arm(2, -70, -30, -5)
                    .ears(-10, -10).look(-3, 0), Ease::outBack);
    // The flourish and the bow home.
    m.hold(636, 646, proud(-1).root(restCharX, -8, 0).arm(1, 175, -30, 30).arm(2, -175, -30, -30), Ease::outBack);
    m.pose(length, rest, Ease::inOutCubic);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.lag({arm(1, Joint::bot), arm(2, Joint::bot), arm(1, Joint::end), arm(2, Joint::end)}, 1);
    for (int f : {100, 260, 420, 560}) m.blink(f);
    return makeClip(m, {.properties = danceProperties(),
                        .sounds = {},
                        .mouth = danceMouth({{1, "smile"}, {181, "funny"}, {361, "laugh"}, {541, "smile"}, {626, "funny"}})});
}

}  // namespace code_animations
