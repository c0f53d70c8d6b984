#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// The walk home from the right: an even cycle of two steps every 20 frames, about 16 units a frame,
// so that it may be entered on any frame; the x falls on every frame until it stops at the centre,
// where the feet come together and the body sways once past upright.
namespace code_animations {

namespace {

constexpr int cycle = 20;
constexpr int arrive = 66;

// The walk at a quarter of the cycle: q 0 and 2 the feet pass, 1 leg 1 reaches forward, 3 leg 2.
Pose stride(int q) {
    const int s = q == 1 ? 1 : q == 3 ? -1 : 0;
    const bool passing = s == 0;
    Pose p = restPose();
    p.root(restCharX, passing ? -5 : 3, -2).body(passing ? -3 : 1, -4).neck(1).head(-3).look(-8, 1);
    // Knees bend against the way it walks: the lower legs of the mirrored slots turn the other way.
    p.leg(1, 22 * s, passing ? -24 : -4, passing ? 0 : 10 * s).leg(2, -22 * s, passing ? 24 : 4, passing ? 0 : 10 * s);
    p.leg(3, -18 * s, passing ? -20 : -4, 0).leg(4, 18 * s, passing ? 20 : 4, 0);
    p.arm(1, 35 - 16 * s, -31 - 6 * s, 0).arm(2, -39 + 16 * s, -24 + 6 * s, -2);
    p.arm(3, 18 + 12 * s, -35, 0).arm(4, -31 - 12 * s, -52, 0);
    p.ears(passing ? -5 : 4, passing ? 5 : -4);
    return p;
}

}  // namespace

AnimClip r_walkToCenterFromRight() {
    Motion m(75);
    for (int f = 1, q = 0; f <= arrive - 6; f += cycle / 4, q = (q + 1) % 4) m.pose(f, stride(q));
    m.path(Ch::rootX, "1765 at 1, 1171 at 38 linear, 797 at 60 linear, 765 at 66 outQuad");
    // The feet come together and the body sways past upright.
    const Pose rest = restPose();
    m.pose(arrive, Pose(rest).root(restCharX, 4, 2).body(2, 3).neck(-2).head(2).look(-2, 2).arm(1, 30, -36, 0)
                       .arm(2, -34, -28, -2), Ease::outQuad);
    m.pose(70, Pose(rest).root(restCharX, -2, -1).body(-2, -1).head(-1).look(1, 0));
    m.pose(75, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.blink(44);
    return makeClip(m, {.properties = softProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
