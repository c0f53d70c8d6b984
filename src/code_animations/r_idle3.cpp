#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// An idle in two halves split at frame 155: a big turn of the whole body to the right, a hand raised
// to shade the eyes, then the same to the left. Each turn is there within 15 frames of its start.
namespace code_animations {

namespace {

constexpr int split = 155;

// Arm slot 1 or 3 is on the left of the creature, 2 or 4 on the right; a hand shades the eyes on the
// side it looks to.
void peerAside(Motion& m, int from, int to, int side) {
    const Pose rest = restPose();
    Pose turned = Pose(rest).root(765 + 4 * side, 0, 3 * side).body(-3, 6 * side).neck(9 * side).head(14 * side)
                      .look(13 * side, -3).ears(-8 * side, -8 * side).lidsTop(-50);
    if (side > 0) turned.arm(2, -150, -70, 20).leg(1, -3, 0, 3);
    else turned.arm(1, 150, -70, -20).leg(2, 3, 0, -3);
    m.pose(from, rest);
    // A quick wind-up the other way, then the swing round.
    m.pose(from + 4, Pose(rest).root(765 - 2 * side, 3, -1 * side).body(1, -3 * side).look(-3 * side, 0));
    m.pose(from + 13, Pose(turned).body(-4, 8 * side).head(17 * side), Ease::outBack);
    m.pose(from + 18, turned);
    // Peering: the head searches a little, the lids squint.
    m.pose(from + 40, Pose(turned).head(10 * side).neck(11 * side).look(15 * side, 0).lidsTop(-45));
    m.pose(from + 62, Pose(turned).head(16 * side).look(12 * side, -4));
    m.hold(from + 78, from + 96, Pose(turned).head(13 * side).lidsTop(-54));
    m.pose(to - 22, Pose(rest).root(765 - side, 2, -1 * side).body(0, -2 * side).head(-3 * side).look(-2 * side, 1),
           Ease::inOutCubic);
    m.hold(to - 10, to, rest);
    m.blink(from + 100);
}

}  // namespace

AnimClip r_idle3() {
    Motion m(310);
    peerAside(m, 1, split, 1);
    peerAside(m, split, 310, -1);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.lag({arm(1, Joint::bot), arm(2, Joint::bot), arm(1, Joint::end), arm(2, Joint::end)}, 2);
    return makeClip(m, {.properties = idleProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
