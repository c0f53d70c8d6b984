#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Trying out new arms. The right-hand arms rise sideways, then the left-hand ones rise higher while the right sink most of
// the way back; the head follows, right and then left, and the eyes end looking left.
namespace code_animations {

AnimClip r_switchArm3() {
    Motion m(50);
    m.pose(1, switchStart());
    m.path(Ch::bodyRot, "0 at 1..5, -2 at 6..19, 4 at 29..43, 0 at 48");
    m.path(Ch::neck, "0 at 1, 17 at 10..20, -20 at 30..39, 0 at 50");
    m.path(Ch::head, "0 at 1, 11 at 9..20, -10 at 30, -13 at 34..39, 0 at 50");
    m.path(arm(1, Joint::whole), "35 at 1..20, 71 at 30, 83 at 39, 35 at 50");
    m.path(arm(1, Joint::bot), "-31 at 1..20, -4 at 30..39, -31 at 50");
    m.path(arm(2, Joint::whole), "-39 at 1, -76 at 10..20, -52 at 30..40, -39 at 50");
    m.path(arm(2, Joint::bot), "-24 at 1..11, -10 at 19..21, -26 at 30..45, -24 at 46");
    m.path(arm(3, Joint::whole), "18 at 1..20, 78 at 30, 83 at 37..39, 18 at 50");
    m.path(arm(3, Joint::bot), "-35 at 1..20, -4 at 30..39, -35 at 50");
    m.path(arm(4, Joint::whole), "-31 at 1, -80 at 10..20, -42 at 30..40, -31 at 49");
    m.path(arm(4, Joint::bot), "-52 at 1..10, -33 at 20..39, -52 at 50");
    armSwitchEars(m);
    irisOutline(m, 1, "(2, 2) at 1, (-8, 1) at 5, (12, 7) at 11..21, (-14, 5) at 31");
    irisOutline(m, 2, "(-3, 1) at 1, (-10, 1) at 5, (13, 8) at 11..21, (-13, 8) at 31");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 40 at 6, 32 at 10..41, 66 at 45");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 40 at 6, 32 at 10..41, 64 at 45");
    armSwitchTurns(m);
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
