#include "code_animations/clips.hpp"
#include "code_animations/skate_kit.hpp"

// Three pushes off the ground with the back leg, each sending the board further left, then a long
// roll home with the arms out for balance.
namespace code_animations {

AnimClip r_skate_roll() {
    const Pose ride = ridingPose();
    Motion m(95);
    m.pose(1, ride);
    // A push: the body dips over the front leg while the back leg reaches down and sweeps back.
    for (int start : {11, 30, 50}) {
        m.pose(start, Pose(ride).body(32, -6).neck(4).head(2).arm(1, 55, 0, 0).arm(2, -40, -30, 0), Ease::inOutSine);
        m.pose(start + 4, Pose(ride).body(34, -8).leg(2, -10, 30, -20).leg(4, -8, 30, -20).arm(1, 70, -10, 0)
                              .arm(2, -30, -40, 0).look(-5, 2), Ease::outQuad);
        m.pose(start + 8, Pose(ride).body(30, -4).leg(2, -40, 20, 0).leg(4, -34, 20, 0).arm(1, 40, 10, 0).arm(2, -70, -10, 0),
               Ease::inOutSine);
        m.pose(start + 12, Pose(ride).body(27, -3), Ease::inOutSine);
    }
    // The roll home: arms out, body upright, a look back over the shoulder.
    m.pose(70, Pose(ride).body(22, 2).arm(1, 80, 10, 0).arm(2, -80, -10, 0).head(6).look(8, 0).ears(-8, -8), Ease::inOutSine);
    m.pose(86, Pose(ride).body(24, -2).arm(1, 60, 10, 0).arm(2, -70, -20, 0).look(-4, 0));
    m.pose(95, ride);
    followBoard(m, "skate_roll");
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.blink(78);
    return makeClip(m, {.properties = skateProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
