#include "code_animations/clips.hpp"
#include "code_animations/dance_kit.hpp"

// A dance with bent knees and angular arms: hip bumps to each side, the head sliding against the
// neck, hands flicking at bent elbows, a turning step, and a final pose with the palms together.
namespace code_animations {

namespace {

Pose bent(int side, int depth = 22) {
    Pose p = restPose();
    p.root(restCharX, depth, 0).body(depth / 3, 0).neck(6 * side).head(-8 * side);
    p.arm(1, 90, -90, 40).arm(2, -90, -90, -40).arm(3, 60, -80, 20).arm(4, -60, -80, -20);
    p.leg(1, 12, -30, 18).leg(2, -12, -30, 18).leg(3, 10, -25, 15).leg(4, -10, -25, 15);
    p.lidsTop(-56).look(3 * side, 0).ears(-6, 6);
    return p;
}

// Hip bumps: the root bumps out on each beat, the arms change angle with it.
void bumps(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats; ++i) {
        const int s = (i % 2 == 0 ? 1 : -1) * side;
        Pose p = bent(s, 26).root(restCharX + 18 * s, 26, -4 * s).body(8, 6 * s);
        if (s > 0) p.arm(1, 150, -90, 50).arm(2, -60, -100, -40);
        else p.arm(1, 60, -100, 40).arm(2, -150, -90, -50);
        m.pose(onBeat(b + i) + 4, p, Ease::outQuad);
        m.pose(onBeat(b + i) + 12, bent(s, 20), Ease::inOutSine);
    }
}

// The head slides: neck and head turned against each other, quickly on the half beats.
void headSlides(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats * 2; ++i) {
        const int s = (i % 2 == 0 ? 1 : -1) * side;
        m.pose(onBeat(b) + i * beatFrames / 2 + 4,
               bent(s, 18).neck(10 * s).head(-12 * s).arm(1, 120, -110, 60).arm(2, -120, -110, -60).look(6 * s, -2),
               Ease::outCubic);
    }
}

// Flicks: the hands snap out and in at bent elbows, first one side then the other.
void flicks(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats; ++i) {
        const int s = (i % 2 == 0 ? 1 : -1) * side;
        const int f = onBeat(b + i);
        Pose out = bent(s, 24).root(restCharX + 6 * s, 24, 0);
        if (s > 0) out.arm(1, 100, -90, 70).arm(3, 70, -80, 60);
        else out.arm(2, -100, -90, -70).arm(4, -70, -80, -60);
        m.pose(f + 3, out, Ease::outQuad);
        m.pose(f + 9, bent(s, 20), Ease::inQuad);
    }
}

// A turning step: travel to one side with small steps, the body turning into it, and back.
void turnStep(Motion& m, int b, int beats, int side) {
    const int half = beats / 2;
    m.pose(onBeat(b + half), bent(side, 28).root(restCharX + 180 * side, 28, 5 * side).body(10, 10 * side).neck(-6 * side)
                                 .head(12 * side).arm(1, 160, -60, 40).arm(2, -160, -60, -40).ears(12 * side, 12 * side),
           Ease::inOutSine);
    m.pose(onBeat(b + beats) - 1, bent(-side, 22), Ease::inOutSine);
    m.shake(Ch::rootY, onBeat(b), onBeat(b + beats) - 2, 4, 4);
}

}  // namespace

AnimClip r_danceHindi() {
    constexpr int length = 480;
    const Pose rest = restPose();
    Motion m(length);
    m.pose(1, rest);
    m.pose(onBeat(1), bent(1, 16), Ease::inOutCubic);
    const int beat = dance(m, 1, {{bumps, 6}, {headSlides, 4}, {flicks, 4}, {turnStep, 4}, {bumps, 4}, {headSlides, 2},
                                  {turnStep, 4}});
    // Palms together before the face, a small bow, and up.
    const int f = onBeat(beat);
    m.hold(f + 6, f + 20, Pose(rest).root(restCharX, 10, 0).body(6, 0).neck(6).head(0).arm(1, 30, -140, 20)
                              .arm(2, -30, -140, -20).lidsTop(-40).lidsBottom(46), Ease::outBack);
    m.pose(length - 8, Pose(rest).body(-2, 0).lidsBottom(50), Ease::inOutCubic);
    m.pose(length, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    for (int fr : {70, 200, 330}) m.blink(fr);
    return makeClip(m, {.properties = danceProperties(),
                        .sounds = {},
                        .mouth = danceMouth({{1, "smile"}, {151, "funny"}, {301, "laugh"}, {f, "smile"}})});
}

}  // namespace code_animations
