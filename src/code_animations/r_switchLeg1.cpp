#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Trying out new legs: the left-hand legs lift and hold up in front while the body leans and the head
// tilts the other way to look down at them; the right eye narrows.
namespace code_animations {

AnimClip r_switchLeg1() {
    Motion m(40);
    m.pose(1, Pose(switchStart()).neck(-1));
    m.path(Ch::bodyRot, "0 at 1, 16 at 10, 18 at 20..23, 1 at 40");
    m.path(Ch::neck, "-1 at 1, 2 at 17..23, -11 at 33, -2 at 40");
    m.path(Ch::head, "0 at 1, -30 at 10, -35 at 23, -8 at 33, -1 at 40");
    m.path(arm(1, Joint::whole), "35 at 1, 33 at 7, 35 at 39");
    m.path(arm(1, Joint::bot), "-31 at 1, -16 at 10..33, -29 at 40");
    m.path(arm(2, Joint::whole), "-39 at 1..8, -28 at 25, -29 at 30..33, -37 at 40");
    m.path(arm(2, Joint::bot), "-24 at 1..10, -12 at 25, -13 at 33, -22 at 40");
    m.path(arm(2, Joint::end), "-2 at 1..2, -3 at 3..4, -2 at 5..27, -3 at 28..30, -2 at 31");
    m.path(arm(3, Joint::whole), "18 at 1, 15 at 12..34, 18 at 39");
    m.path(arm(3, Joint::bot), "-35 at 1, -4 at 10, -3 at 16, -4 at 26..33, -31 at 40");
    m.path(arm(4, Joint::whole), "-31 at 1, -20 at 10, -19 at 18, -20 at 30..33, -29 at 40");
    m.path(arm(4, Joint::bot), "-52 at 1, -7 at 10, -2 at 24, -3 at 31..33, -45 at 40");
    m.path(leg(1, Joint::whole), "0 at 1, 56 at 10, 53 at 20..23, 0 at 33");
    m.path(leg(1, Joint::bot), "0 at 1, -42 at 10, -25 at 23, 0 at 33");
    m.path(leg(3, Joint::whole), "0 at 1, 50 at 10, 55 at 22..23, 0 at 33");
    m.path(leg(3, Joint::bot), "0 at 1, -48 at 10, -47 at 20..23, 0 at 33");
    legSwitchEarsAndEyes(m);
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
