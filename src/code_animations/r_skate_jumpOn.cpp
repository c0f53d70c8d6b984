#include "code_animations/clips.hpp"
#include "code_animations/skate_kit.hpp"

// Stepping onto the board: a crouch, a hop that is highest at 18, the landing at 22 in the riding
// pose, and a wobble as the board rolls off under it, caught with the arms.
namespace code_animations {

AnimClip r_skate_jumpOn() {
    const Pose rest = restPose();
    const Pose ride = ridingPose();
    Motion m(45);
    m.pose(1, rest);
    m.pose(8, Pose(crouchPose(14)).look(6, 6).head(3), Ease::outSine);
    m.pose(12, Pose(crouchPose(18)).look(6, 8), Ease::inOutSine);
    m.pose(18, Pose(rest).body(-4, 0).arm(1, 110, -20, 10).arm(2, -110, -20, -10).leg(1, 30, -60, 30).leg(2, 20, 60, -30)
                   .ears(18, -18).look(4, 8), Ease::outQuad);
    m.pose(22, Pose(ride).body(34, -3).arm(1, 70, 0, 0).arm(2, -80, -10, 0).lidsTop(-52), Ease::inQuad);
    m.pose(26, ride, Ease::outSine);
    // The wobble as the board moves: left, right, settle.
    m.pose(32, Pose(ride).body(24, 8).neck(-4).head(-6).arm(1, 20, 30, 0).arm(2, -110, -10, -10).ears(-12, -12).look(-6, 0),
           Ease::inOutSine);
    m.pose(38, Pose(ride).body(30, -10).neck(5).head(6).arm(1, 110, -10, 10).arm(2, -30, -30, 0).ears(12, 12).look(6, 0),
           Ease::inOutSine);
    m.pose(45, ride, Ease::inOutSine);
    followBoard(m, "skate_jumpOn", false);
    m.path(Ch::rootY, "0 at 1, 10 at 8, 14 at 12, -110 at 18 outQuad, -41 at 22..45 inQuad");
    m.path(Ch::rootRot, "0 at 1");
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    return makeClip(m, {.properties = skateProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
