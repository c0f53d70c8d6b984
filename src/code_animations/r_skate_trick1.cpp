#include "code_animations/clips.hpp"
#include "code_animations/skate_kit.hpp"

// A trick while riding: up onto one leg with the arms out level, the free leg stretched out behind,
// a wobble at the turn, and back down into the riding pose.
namespace code_animations {

AnimClip r_skate_trick1() {
    const Pose ride = ridingPose();
    const Pose oneLeg = Pose(ride).body(12, 4).neck(-3).head(-4).arm(1, 95, 0, 0).arm(2, -95, 0, 0).arm(3, 70, 10, 0)
                            .arm(4, -70, -10, 0).leg(2, -55, 20, 10).leg(4, -45, 20, 10).look(-6, -2).lidsBottom(52);
    Motion m(110);
    m.pose(1, ride);
    m.pose(14, Pose(ride).body(34, 0).arm(1, 50, 0, 0).arm(2, -70, 0, 0), Ease::inOutSine);
    m.pose(24, oneLeg, Ease::outBack);
    m.hold(30, 62, Pose(oneLeg).body(12, 2));
    m.pose(68, Pose(oneLeg).body(14, 8).arm(1, 110, -10, 10).arm(2, -70, 10, -10).head(4).look(6, 0), Ease::inOutSine);
    m.pose(74, Pose(oneLeg).body(13, -2).arm(1, 80, 10, 0).arm(2, -110, -10, -10).head(-5), Ease::inOutSine);
    m.hold(80, 88, oneLeg);
    m.pose(100, Pose(ride).body(30, -2), Ease::inOutCubic);
    m.pose(110, ride);
    followBoard(m, "skate_trick1");
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.blink(50);
    return makeClip(m, {.properties = skateProperties(), .sounds = {}, .mouth = exprMouth("funny")});
}

}  // namespace code_animations
