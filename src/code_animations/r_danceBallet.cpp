#include "code_animations/clips.hpp"
#include "code_animations/dance_kit.hpp"

// Ballet: on tiptoe the whole time (the root never below 25 above the floor, so that long legs,
// which lower every key, still stand), arms rounded; bends and rises, a turn on the spot, little
// running steps to each side, two big leaps, and a curtsey at the end.
namespace code_animations {

namespace {

constexpr int tiptoe = -30;

Pose rounded(int side, int height = tiptoe) {
    Pose p = restPose();
    p.root(restCharX, height, 0).body(-4, 0).neck(-2 * side).head(5 * side);
    p.arm(1, 55, -80, -10).arm(2, -55, -80, 10).arm(3, 30, -60, 0).arm(4, -30, -60, 0);
    p.leg(1, 4, 0, 30).leg(2, -4, 0, 30).leg(3, 3, 0, 25).leg(4, -3, 0, 25);
    p.lidsTop(-52).lidsBottom(54).look(2 * side, -2).ears(-6, 6);
    return p;
}

// Arms up into a crown, bending and rising on the beats.
void bendAndRise(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats; ++i) {
        const int f = onBeat(b + i);
        const bool down = i % 2 == 0;
        Pose p = rounded(side, down ? -30 : -48);
        if (down) p.arm(1, 90, -60, 0).arm(2, -90, -60, 0).body(2, 0);
        else p.arm(1, 165, -45, 10).arm(2, -165, -45, -10).body(-6, 0);
        m.pose(f + 10, p, Ease::inOutSine);
    }
}

// A turn on the spot: the head spots to the front while body and arms swing through.
void turn(Motion& m, int b, int beats, int side) {
    for (int i = 0; i < beats; ++i) {
        const int f = onBeat(b + i);
        m.pose(f + 5, rounded(side, -45).root(restCharX, -45, 8 * side).body(-6, 14 * side).neck(-10 * side).head(-8 * side)
                          .arm(1, 110, -90, 0).arm(2, -40, -100, 0).ears(20 * side, 20 * side), Ease::inQuad);
        m.pose(f + 10, rounded(-side, -45).root(restCharX, -45, -8 * side).body(-6, -14 * side).neck(10 * side).head(8 * side)
                           .arm(1, 40, -100, 0).arm(2, -110, -90, 0).ears(-20 * side, -20 * side), Ease::linear);
        m.pose(f + 14, rounded(side, -40), Ease::outQuad);
    }
}

// Little running steps to one side and back, the feet twinkling.
void bourree(Motion& m, int b, int beats, int side) {
    const int half = beats / 2;
    Pose there = rounded(side, -38).root(restCharX + 220 * side, -38, -3 * side).arm(1, side > 0 ? 40 : 120, -40, 0)
                     .arm(2, side > 0 ? -120 : -40, -40, 0);
    m.pose(onBeat(b + half), there, Ease::inOutSine);
    m.pose(onBeat(b + beats) - 1, rounded(-side, -38), Ease::inOutSine);
    m.shake(leg(1, Joint::bot), onBeat(b), onBeat(b + beats) - 2, 8, 2);
    m.shake(leg(2, Joint::bot), onBeat(b) + 1, onBeat(b + beats) - 1, 8, 2);
    m.shake(Ch::rootY, onBeat(b), onBeat(b + beats) - 2, 2, 2);
}

// A big leap sideways: a dip, legs split high in the air, a soft landing on the toes.
void leap(Motion& m, int b, int beats, int side) {
    const int f = onBeat(b);
    m.pose(f + 6, rounded(side, -30).body(6, 0).arm(1, 60, -40, 0).arm(2, -60, -40, 0), Ease::inOutSine);
    m.pose(f + 16, rounded(side, -150).root(restCharX + 120 * side, -150, 4 * side).body(-8, 6 * side).neck(-4).head(-6)
                       .arm(1, 150, -20, 10).arm(2, -150, -20, -10).leg(1, 60, -10, 30).leg(2, -60, -10, 30)
                       .ears(20, -20).look(0, -5), Ease::outQuad);
    m.pose(f + 24, rounded(side, -30).root(restCharX + 200 * side, -30, 0).body(4, 2 * side), Ease::inQuad);
    m.pose(onBeat(b + beats) - 1, rounded(-side, tiptoe), Ease::inOutCubic);
}

}  // namespace

AnimClip r_danceBallet() {
    constexpr int length = 540;
    const Pose rest = restPose();
    Motion m(length);
    m.pose(1, rest);
    m.pose(onBeat(1) + 5, rounded(1), Ease::inOutCubic);  // up on the toes
    const int beat = dance(m, 2, {{bendAndRise, 6}, {turn, 4}, {bourree, 4}, {leap, 3}, {bendAndRise, 3}, {bourree, 4},
                                  {turn, 4}, {leap, 3}});
    // The curtsey, then down from the toes.
    const int f = onBeat(beat);
    m.pose(f + 10, rounded(1, -30).body(10, 0).neck(10).head(4).arm(1, 80, -20, 0).arm(2, -80, -20, 0).lidsTop(-30), Ease::inOutSine);
    m.hold(f + 20, f + 32, rounded(1, -28).body(16, 0).neck(14).head(6).arm(1, 95, -10, 0).arm(2, -95, -10, 0).lidsTop(-24));
    m.pose(length - 6, Pose(rest).root(restCharX, -8, 0).lidsBottom(48), Ease::inOutCubic);
    m.pose(length, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    for (int fr : {80, 230, 380}) m.blink(fr);
    return makeClip(m, {.properties = danceProperties(),
                        .sounds = {},
                        .mouth = danceMouth({{1, "smile"}, {226, "smile"}, {406, "laugh"}, {f + 5, "smile"}})});
}

}  // namespace code_animations
