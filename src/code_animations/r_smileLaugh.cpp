#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// The laugh: a tiny duck forward, then it throws itself back with the eyes squeezed narrow, the body
// shaking from frame 16 with the laugh's second burst, and a last giggle forward. It may start
// without a tween, so it begins at rest.
namespace code_animations {

AnimClip r_smileLaugh() {
    const Pose rest = restPose();
    const Pose narrow = Pose().lidsTop(-34).lidsBottom(34);
    Motion m(62);
    m.pose(1, rest);
    m.pose(6, Pose(rest).root(765, 6, 0).body(3, 3).neck(5).head(3).lidsTop(-48).lidsBottom(44), Ease::outSine);
    // Thrown back.
    m.pose(13, Pose(rest).root(765, -14, -2).body(-6, -8).neck(-11).head(-7).arm(1, 70, -40, 10).arm(2, -74, -34, -10)
                   .arm(3, 50, -45, 5).arm(4, -62, -60, -5).ears(16, -16).look(0, -5).over(narrow), Ease::outCubic);
    m.hold(16, 28, Pose(rest).root(765, -8, -1).body(-4, -6).neck(-9).head(-5).arm(1, 64, -46, 8).arm(2, -68, -40, -8)
                       .arm(3, 46, -50, 4).arm(4, -58, -64, -4).ears(10, -10).look(0, -4).over(narrow));
    // Second burst, bent forward over the tummy.
    m.hold(34, 46, Pose(rest).root(765, 10, 1).body(6, 5).neck(7).head(4).arm(1, 20, -80, 15).arm(2, -24, -74, -15)
                       .arm(3, 12, -70, 5).arm(4, -20, -78, -5).ears(-8, 8).look(0, 4).over(narrow), Ease::inOutQuad);
    m.pose(54, Pose(rest).root(765, -4, 0).body(-2, -2).neck(-3).head(2).lidsTop(-52).lidsBottom(44));
    m.pose(62, rest);
    m.shake(Ch::bodyY, 16, 46, 3, 2);
    m.shake(Ch::rootY, 17, 45, 2, 2);
    m.shake(Ch::head, 18, 44, 2, 3);
    m.lag({ear(1), ear(2)}, 2);
    return makeClip(m, {.properties = softProperties(), .sounds = {}, .mouth = exprMouth("laugh")});
}

}  // namespace code_animations
