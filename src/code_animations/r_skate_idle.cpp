#include "code_animations/clips.hpp"
#include "code_animations/skate_kit.hpp"

// Riding: the board carries it left and back; it balances with the arms, the body swaying against
// each change of way, the head steady, a blink.
namespace code_animations {

AnimClip r_skate_idle() {
    const Pose ride = ridingPose();
    Motion m(110);
    m.pose(1, ride);
    m.pose(20, Pose(ride).body(28, -6).neck(3).head(2).arm(1, 50, 5, 5).arm(2, -48, -30, -2).look(-4, 0));
    m.pose(39, Pose(ride).body(30, 2).neck(-2).head(-1).arm(1, 30, 20, 0).arm(2, -70, -15, -4).ears(6, 6).look(-6, 1));
    m.pose(56, Pose(ride).body(24, 5).neck(-3).head(-2).arm(1, 28, 18, 0).arm(2, -72, -12, -4).look(5, 0));
    m.pose(73, Pose(ride).body(30, -3).neck(3).head(2).arm(1, 52, 4, 6).arm(2, -46, -32, 0).ears(-6, -6).look(6, 1));
    m.pose(92, Pose(ride).body(25, 1).look(-2, 0));
    m.pose(110, ride);
    followBoard(m, "skate_idle");
    m.lag({Ch::head, ear(1), ear(2)}, 3);
    m.blink(60);
    return makeClip(m, {.properties = skateProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
