#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Trying out new arms. The upper left arm lifts high above the shoulder with its forearm folded back, while the body leans
// right and the head tilts left; the eyes look down to the left, then in towards the nose.
namespace code_animations {

AnimClip r_switchArm5() {
    Motion m(45);
    m.pose(1, Pose(switchStart()).neck(-1).head(1));
    m.path(Ch::bodyRot, "0 at 1, 12 at 9..26, 0 at 43");
    m.path(Ch::neck, "-1 at 1, -22 at 10..18, -19 at 25, -4 at 34, -1 at 41");
    m.path(Ch::head, "1 at 1, -15 at 10, -23 at 23..25, -2 at 34..44, 1 at 45");
    m.path(arm(1, Joint::whole), "35 at 1, 119 at 10..12, 107 at 34, 35 at 45");
    m.path(arm(1, Joint::bot), "-31 at 1, -101 at 10, -82 at 25, -80 at 34, -31 at 45");
    m.path(arm(2, Joint::whole), "-39 at 1, -30 at 9..12, -38 at 25..44, -39 at 45");
    m.path(arm(2, Joint::bot), "-24 at 1, -13 at 9..12, -23 at 23..27, -14 at 34, -24 at 45");
    m.path(arm(2, Joint::end), "-2 at 1..3, -6 at 6..14, -2 at 26");
    m.path(arm(3, Joint::whole), "18 at 1, 29 at 10, 18 at 29");
    m.path(arm(3, Joint::bot), "-35 at 1, -44 at 10, -35 at 25");
    m.path(arm(4, Joint::whole), "-31 at 1, -14 at 10..12, -31 at 34");
    m.path(arm(4, Joint::bot), "-52 at 1, -3 at 10..12, -12 at 25, -45 at 34, -52 at 45");
    m.path(ear(1), "0 at 1..3, 32 at 17..34, 0 at 45");
    m.path(ear(2), "0 at 1..3, -34 at 17..34, 0 at 45");
    irisOutline(m, 1, "(2, 2) at 1, (-11, 11) at 10..27, (9, 2) at 33");
    irisOutline(m, 2, "(-3, 1) at 1, (-10, 11) at 11..27, (-7, 1) at 33");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 70 at 10");
    m.path(eye(2, EyeField::lidTY), "-69 at 1, -44 at 6, -35 at 11..29, -69 at 35");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 40 at 6, 32 at 10..29, 66 at 35");
    armSwitchTurns(m);
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
