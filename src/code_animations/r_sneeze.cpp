#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// A sneeze: two in-breaths, the head going further back each time with the eyes half shut, the
// blast to the screen's left at 38 and 39, and a dazed recovery.
namespace code_animations {

AnimClip r_sneeze() {
    const Pose rest = restPose();
    Motion m(65);
    m.pose(1, rest);
    m.pose(14, Pose(rest).root(767, -4, 2).body(-3, 4).neck(6).head(6).lidsTop(-42).lidsBottom(50).look(0, -4)
                   .arm(1, 40, -40, 0).arm(2, -44, -34, -2), Ease::inOutSine);
    m.pose(20, Pose(rest).root(766, -2, 1).body(-2, 2).neck(3).head(3).lidsTop(-48), Ease::inOutSine);
    m.pose(37, Pose(rest).root(769, -10, 4).body(-6, 7).neck(10).head(11).lidsTop(-30).lidsBottom(40).look(0, -7)
                   .arm(1, 50, -50, 5).arm(2, -54, -44, -5).ears(8, 8), Ease::inCubic);
    // The blast.
    m.pose(39, Pose(rest).root(756, 8, -6).body(8, -10).neck(-12).head(-14).lidsTop(lidTopShut).lidsBottom(lidBotShut)
                   .arm(1, 70, -10, 15).arm(2, -10, -70, -10).arm(3, 40, -20, 0).arm(4, -10, -60, 0).ears(-30, -30),
           Ease::linear);
    m.pose(46, Pose(rest).root(759, 4, -3).body(4, -5).neck(-6).head(-5).lidsTop(-36).lidsBottom(44).ears(-12, -12),
           Ease::outSine);
    // Dazed: a little shake of the head, then back.
    m.pose(52, Pose(rest).root(762, 2, -1).body(1, -2).neck(-2).head(6).look(3, 2).lidsTop(-50));
    m.pose(57, Pose(rest).root(764, 0, 0).head(-4).look(-2, 1).lidsTop(-56));
    m.pose(65, rest, Ease::outSine);
    m.lag({ear(1), ear(2)}, 2);
    m.blink(59);
    ClipProperties props;
    props.flexMouth = false;
    return makeClip(m, {.properties = props,
                        .sounds = {},
                        .mouth = voicedCue("sneeze", "sneeze_seq", "sneeze", 3)});
}

}  // namespace code_animations
