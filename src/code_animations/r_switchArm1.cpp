#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Trying out new arms. The right-hand arms swing out and unfold their forearms sideways, widest at 17 and 18, while the head
// tilts right to look at them and the eyes glance left, then down to the right; back by 27.
namespace code_animations {

AnimClip r_switchArm1() {
    Motion m(27);
    m.pose(1, switchStart());
    m.path(Ch::bodyRot, "0 at 1, -4 at 5..21, 0 at 27");
    m.path(Ch::neck, "0 at 1, -7 at 6..14, 0 at 26");
    m.path(Ch::head, "0 at 1, 25 at 7, 15 at 18, 0 at 27");
    m.path(arm(1, Joint::whole), "35 at 1..3, 31 at 6..20, 35 at 26");
    m.path(arm(1, Joint::bot), "-31 at 1, -20 at 6..20, -31 at 27");
    m.path(arm(2, Joint::whole), "-39 at 1, -53 at 7, -56 at 14..19, -39 at 27");
    m.path(arm(2, Joint::bot), "-24 at 1, 7 at 7, 16 at 16..18, -24 at 27");
    m.path(arm(3, Joint::whole), "18 at 1..3, 15 at 4..22, 18 at 24");
    m.path(arm(3, Joint::bot), "-35 at 1, -21 at 7..18, -35 at 27");
    m.path(arm(4, Joint::whole), "-31 at 1, -54 at 7..10, -49 at 18, -31 at 27");
    m.path(arm(4, Joint::bot), "-52 at 1, 9 at 7, 35 at 18, -52 at 27");
    armSwitchEars(m);
    irisOutline(m, 1, "(2, 2) at 1, (-8, 1) at 5, (10, 7) at 11..16, (14, 10) at 17..23, (2, 2) at 24");
    irisOutline(m, 2, "(-3, 1) at 1, (-10, 1) at 5, (12, 6) at 11..16, (15, 9) at 17..23, (-3, 1) at 24");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 40 at 6, 32 at 10");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 40 at 6, 32 at 10");
    armSwitchTurns(m);
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
