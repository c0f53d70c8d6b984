#include "code_animations/clips.hpp"
#include "code_animations/dance_kit.hpp"

// Disco under the mirror ball: the finger points up to one side and down across the body, the
// hips sway, the forearms roll, a strut to each side, and it ends pointing at the sky.
namespace code_animations {

namespace {

Pose groove(int side) {
    Pose p = restPose();
    p.root(restCharX + 10 * side, 4, 3 * side).body(2, -4 * side).neck(3 * side).head(5 * side);
    p.arm(1, 45, -60, 0).arm(2, -45, -60, 0);
    p.leg(1, side > 0 ? 8 : 0, side > 0 ? -16 : 0, 8).leg(2, side < 0 ? -8 : 0, side < 0 ? -16 : 0, 8);
    p.lidsTop(-54).look(4 * side, -1);
    return p;
}

// The point: up and out on the beat, down across the body on the next.
void points(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats; ++i) {
        const bool up = i % 2 == 0;
        Pose p = groove(up ? side : -side);
        if (side > 0) p.arm(1, up ? 155 : -20, 0, 0).arm(2, -60, -110, -20);
        else p.arm(2, up ? -155 : 20, 0, 0).arm(1, 60, -110, 20);
        p.look(up ? 10 * side : -6 * side, up ? -10 : 8).head(up ? 8 * side : -6 * side);
        m.pose(onBeat(b + i) + 3, p, Ease::outQuad);
    }
}

// Hip sway, two a beat, the arms loose.
void sway(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats * 2; ++i) {
        const int s = (i % 2 == 0 ? 1 : -1) * side;
        m.pose(onBeat(b) + i * beatFrames / 2 + 5, groove(s).root(restCharX + 14 * s, 6, 5 * s).arm(1, 30 + 10 * s, -40, 10)
                                                       .arm(2, -30 + 10 * s, -40, -10), Ease::inOutSine);
    }
}

// Forearms rolling around each other before the chest, the body bobbing.
void roll(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats * 2; ++i) {
        const bool over = i % 2 == 0;
        m.pose(onBeat(b) + i * beatFrames / 2 + 4,
               groove(side).root(restCharX, over ? 2 : 8, 0).arm(1, over ? 70 : 50, over ? -120 : -90, 0)
                   .arm(2, over ? -50 : -70, over ? -90 : -120, 0).neck(over ? 4 : -4).head(over ? -3 : 3),
               Ease::inOutSine);
    }
}

// A strut to one side and back, shoulders rolling.
void strut(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats; ++i) {
        const int toward = i < beats / 2 ? i + 1 : beats - i - 1;
        const int s = i % 2 == 0 ? 1 : -1;
        m.pose(onBeat(b + i) + 8, groove(s).root(restCharX + 70 * toward * side, s > 0 ? -6 : 4, 4 * s).body(0, 6 * s)
                                      .arm(1, 60, -100, 20).arm(2, -60, -100, -20).ears(8 * s, 8 * s), Ease::inOutSine);
    }
    m.pose(onBeat(b + beats) - 1, groove(-side).root(restCharX, 4, 0), Ease::inOutSine);
}

}  // namespace

AnimClip r_danceDisco() {
    constexpr int length = 480;
    const Pose rest = restPose();
    Motion m(length);
    m.pose(1, rest);
    m.pose(onBeat(1), groove(1), Ease::inOutCubic);
    const int beat = dance(m, 1, {{sway, 4}, {points, 4}, {roll, 4}, {strut, 4}, {points, 4}, {sway, 2}, {roll, 2},
                                  {strut, 4}});
    // The final pose: pointing at the sky, the other hand on the hip.
    const int f = onBeat(beat);
    m.hold(f + 4, f + 20, Pose(rest).root(restCharX, -6, -4).body(-4, -6).neck(-4).head(-8).arm(1, 160, 0, 0)
                              .arm(2, -40, -120, -30).leg(2, -14, -10, 8).look(-6, -12).lidsBottom(46), Ease::outBack);
    m.pose(length - 8, Pose(rest).body(-1, 0), Ease::inOutCubic);
    m.pose(length, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    for (int fr : {90, 240, 380}) m.blink(fr);
    return makeClip(m, {.properties = danceProperties(),
                        .sounds = {},
                        .mouth = danceMouth({{1, "funny"}, {121, "smile"}, {271, "laugh"}, {f, "funny"}})});
}

}  // namespace code_animations
