#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// An idle in two halves that toys also play apart: frames 1 to 118 it looks to the screen's right,
// 118 to the end to the left. Both halves start and end in the rest pose.
namespace code_animations {

namespace {

constexpr int split = 118;

// A look to one side (+1 right, -1 left) between `from` and `to`: the eyes lead, then the neck and
// head; a small nod and a blink while it holds; back home before `to`.
void lookAside(Motion& m, int from, int to, int side) {
    const Pose rest = restPose();
    const Pose aside = Pose(rest).neck(6 * side).head(11 * side).body(-2, 2 * side).look(11 * side, -1).ears(
        -5 * side, -5 * side);
    m.pose(from, rest);
    // The eyes go first, the head follows with a small dip the other way.
    m.pose(from + 6, Pose(rest).look(9 * side, 0).neck(-2 * side).head(-2 * side), Ease::outSine);
    m.pose(from + 22, Pose(aside).head(13 * side).neck(7 * side), Ease::outCubic);
    m.hold(from + 28, from + 44, aside);
    // A little nod at what it sees.
    m.pose(from + 52, Pose(aside).head(9 * side).neck(3 * side).body(1, 2 * side).look(11 * side, 3));
    m.hold(from + 60, from + 72, Pose(aside).look(13 * side, -2));
    m.pose(to - 16, Pose(rest).look(-2 * side, 0).neck(-1 * side).head(-2 * side), Ease::inOutCubic);
    m.hold(to - 8, to, rest);
    m.blink(from + 63);
}

}  // namespace

AnimClip r_idle2() {
    Motion m(236);
    lookAside(m, 1, split, 1);
    lookAside(m, split, 236, -1);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    return makeClip(m, {.properties = idleProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
