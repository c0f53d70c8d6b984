#include "code_animations/clips.hpp"
#include "code_animations/skate_kit.hpp"

// Jumping an obstacle with the board: a deep crouch, lift-off at 11, the knees tucked at the top at
// 20, the landing at 30 and settled in the riding pose by 34.
namespace code_animations {

AnimClip r_skate_jump() {
    const Pose ride = ridingPose();
    const Pose tuck = Pose(ride).body(40, 0).neck(4).head(2).arm(1, 100, -20, 10).arm(2, -100, -20, -10).arm(3, 70, 0, 0)
                          .arm(4, -70, 0, 0).leg(1, 55, -95, 40).leg(2, 45, 95, -45).leg(3, 45, -90, 40).leg(4, 45, 90, -40)
                          .ears(25, -25).look(0, 6).lidsBottom(50);
    Motion m(34);
    m.pose(1, ride);
    m.hold(7, 10, Pose(ride).body(40, -4).neck(6).head(3).leg(1, 40, -80, 38).leg(2, 30, 78, -46).arm(1, 20, 20, 0)
                      .arm(2, -30, -10, 0).look(0, 4), Ease::inOutSine);
    m.pose(13, Pose(ride).body(10, 2).arm(1, 80, -10, 0).arm(2, -90, -10, 0).leg(1, 20, -30, 20).leg(2, 14, 30, -24),
           Ease::outQuad);
    m.hold(18, 22, tuck, Ease::outQuad);
    m.pose(28, Pose(ride).body(20, 0).arm(1, 70, 0, 0).arm(2, -80, 0, 0).ears(-10, 10).look(0, 2), Ease::inQuad);
    m.pose(31, Pose(ride).body(38, -4).neck(5).arm(1, 50, 10, 0).arm(2, -60, -20, 0).lidsTop(-50), Ease::outQuad);
    m.pose(34, ride, Ease::outSine);
    followBoard(m, "skate_jump");
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    return makeClip(m, {.properties = skateProperties(), .sounds = {}, .mouth = exprMouth("funny")});
}

}  // namespace code_animations
