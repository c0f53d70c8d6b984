#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// A perky bounce, over by frame 30: a dip, a hop, a springy landing, then a pleased little sway that
// callers may cut anywhere after frame 30. The eyes are open from the first frame, as it also rises
// out of the sleeping crouch.
namespace code_animations {

AnimClip r_idle4() {
    const Pose rest = restPose();
    Motion m(60);
    m.pose(1, Pose(rest).lidsTop(-62));
    // Dip to spring.
    m.pose(5, Pose(crouchPose(12)).neck(3).head(-3).look(0, 3), Ease::outSine);
    m.pose(10, Pose(rest).root(765, 0, 0).body(-4, 0).arm(1, 60, -20, 5).arm(2, -64, -16, -5).arm(3, 40, -25, 0)
                   .arm(4, -52, -40, 0).look(0, -4), Ease::inSine);
    // Up: arms fling out, ears trail.
    m.pose(15, Pose(rest).root(765, -26, 0).body(-6, 0).neck(-3).head(2).arm(1, 95, -10, 10).arm(2, -99, -8, -10)
                   .arm(3, 70, -15, 5).arm(4, -80, -25, -5).leg(1, 6, -10, 8).leg(2, -6, -10, 8).ears(-18, 18)
                   .look(0, -7).lidsBottom(52), Ease::outQuad);
    m.pose(21, Pose(rest).root(765, 0, 0).body(2, 0).ears(10, -10), Ease::inQuad);
    // Springy landing.
    m.pose(25, Pose(crouchPose(9)).ears(14, -14).lidsTop(-60), Ease::outQuad);
    m.hold(30, 35, Pose(rest).body(-2, 0).ears(-4, 4).look(2, -1), Ease::outSine);
    // Pleased: a sway to each side.
    m.pose(43, Pose(rest).root(766, 1, 2).body(-1, 3).neck(3).head(4).look(4, 0).lidsBottom(48));
    m.pose(51, Pose(rest).root(764, 1, -1).body(-1, -2).neck(-2).head(-3).look(-2, 0).lidsBottom(52));
    m.pose(60, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.blink(52);
    return makeClip(m, {.properties = idleProperties(), .sounds = {}, .mouth = exprMouth("idle")});
}

}  // namespace code_animations
