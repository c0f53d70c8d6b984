#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Showing off its eyes: a slow roll of the irises round the rim with the head following, a double
// blink, and a proud tilt. It is also what plays for a name nobody knows.
namespace code_animations {

AnimClip r_idle5() {
    const Pose rest = restPose();
    Motion m(80);
    m.pose(1, rest);
    // Up first, the lids widen.
    m.pose(8, Pose(rest).look(0, -12).neck(-2).head(-3).lidsTop(lidTopOpen).lidsBottom(lidBotOpen), Ease::outSine);
    // Round the rim: up-right, right, down, left, up-left.
    m.pose(15, Pose(rest).look(10, -9).head(2).neck(-1), Ease::linear);
    m.pose(22, Pose(rest).look(14, 0).head(5).neck(1), Ease::linear);
    m.pose(29, Pose(rest).look(5, 11).head(3).neck(3).lidsTop(-52), Ease::linear);
    m.pose(36, Pose(rest).look(-9, 9).head(-2).neck(2).lidsTop(-52), Ease::linear);
    m.pose(43, Pose(rest).look(-14, 0).head(-5).neck(-1), Ease::linear);
    m.pose(49, Pose(rest).look(-8, -10).head(-3).neck(-2), Ease::linear);
    m.pose(55, Pose(rest).look(0, 0), Ease::outSine);
    // Proud: chin up, a tilt, the body straightens.
    m.hold(62, 70, Pose(rest).root(765, 0, 1).body(-4, 1).neck(-4).head(7).look(1, -2).lidsBottom(50)
                       .arm(1, 30, -40, 0).arm(2, -34, -33, -2).ears(-6, 2));
    m.pose(80, rest);
    m.lag({ear(1), ear(2)}, 3);
    m.blink(56);
    m.blink(63);
    return makeClip(m, {.properties = idleProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
