#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// The plain idle: a breath in and out, the weight onto one foot and back, one blink. It never leaves
// the ground, so it can stand in for a jump while the lamp is on.
namespace code_animations {

AnimClip r_idle1() {
    const Pose rest = restPose();
    Motion m(90);
    m.pose(1, rest);
    // Breathe in: the chest rises, the arms float out a little.
    m.pose(14, Pose(rest).body(-5, 0).neck(-1).arm(1, 39, -33, 2).arm(2, -43, -26, -4).arm(3, 21, -37, 2)
                   .arm(4, -34, -54, -2).ears(-4, 4), Ease::outSine);
    // Out again, the knees give a little.
    m.pose(26, Pose(rest).root(765, 4, 0).body(1, 0).neck(1), Ease::inOutSine);
    // The weight goes over to the right foot; the body counters, the head leans into it.
    m.hold(40, 50, Pose(rest).root(768, 2, 2).body(0, -3).neck(3).head(4).arm(1, 33, -28, 0).arm(2, -36, -30, -4)
                   .leg(1, -3, 0, 2).leg(2, -3, 2, 0).look(4, 1).ears(3, 6));
    // Back through the middle, a touch past it.
    m.pose(62, Pose(rest).root(763, 3, -1).body(0, 2).neck(-2).head(-3).look(-2, 0).ears(-3, -2));
    // One more small breath and home.
    m.pose(76, Pose(rest).body(-3, 0).neck(-1).arm(1, 37, -32, 1).arm(2, -41, -25, -3));
    m.pose(90, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 3);
    m.lag({Ch::neck}, 1);
    m.blink(33);
    return makeClip(m, {.properties = idleProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
