#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Crying: the head goes back with the lids squeezed shut, the hands come up to the eyes and the
// shoulders heave with each sob; by 75 it has nearly got over it.
namespace code_animations {

AnimClip r_sadCry() {
    const Pose rest = restPose();
    const Pose wail = Pose(rest).root(765, -6, 0).body(-4, 0).neck(-10).head(-6).lidsTop(lidTopShut).lidsBottom(lidBotShut)
                          .arm(1, 55, -125, -20).arm(2, -58, -120, -20).arm(3, 30, -50, 0).arm(4, -34, -55, 0)
                          .ears(-26, 26).look(0, 6);
    Motion m(80);
    m.pose(1, rest);
    m.pose(5, Pose(rest).root(765, 4, 0).body(4, 0).neck(4).head(3).lidsTop(-40).lidsBottom(50), Ease::outSine);
    m.pose(12, wail, Ease::outBack);
    m.hold(14, 52, Pose(wail).body(-2, 0).neck(-8));
    // Sniffing it back: the hands come down, the eyes open, a last sob.
    m.pose(62, Pose(rest).root(765, 4, 0).body(6, 0).neck(5).head(-3).lidsTop(-42).lidsBottom(44).look(0, 8)
                   .arm(1, 28, -60, -5).arm(2, -32, -55, -5).ears(-14, 14), Ease::inOutCubic);
    m.pose(68, Pose(rest).root(765, 1, 0).body(2, 0).neck(2).lidsTop(-48).lidsBottom(50).look(0, 5).ears(-8, 8));
    m.pose(75, Pose(rest).lidsTop(-60).look(0, 3), Ease::outSine);
    m.pose(80, rest);
    // The sobs: the shoulders heave every four frames.
    m.shake(Ch::bodyY, 15, 52, 3, 2);
    m.shake(Ch::rootY, 16, 51, 2, 2);
    m.shake(Ch::neck, 17, 50, 2, 4);
    m.lag({ear(1), ear(2)}, 2);
    return makeClip(m, {.properties = softProperties(), .sounds = {}, .mouth = exprMouth("cry")});
}

}  // namespace code_animations
