/*
 * Builds a 45-frame arm change as separate channel paths on one Motion, which makeClip then turns
 * into the returned clip. The start pose goes down first at frame 1, and the body, neck, head and
 * arm paths end on the value they began with. Ears, turns, properties and mouth come from helpers
 * that the other arm clips call too, so a change to those reaches beyond this one.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Trying out new arms. The right-hand arms fold in across the front, hold there while the head tilts slowly left and the
// eyes look down at them, and unfold by 45.
namespace code_animations {

AnimClip r_switchArm2() {
    Motion m(45);
    m.pose(1, switchStart());
    m.path(Ch::bodyRot, "0 at 1..15, -2 at 16..31, 0 at 32");
    m.path(Ch::neck, "0 at 1..3, -3 at 4..12, 0 at 16");
    m.path(Ch::head, "0 at 1, -18 at 7, -28 at 24..32, 0 at 45");
    m.path(arm(1, Joint::whole), "35 at 1..3, 31 at 5..36, 35 at 44");
    m.path(arm(1, Joint::bot), "-31 at 1, -19 at 7..33, -31 at 45");
    // The sign change, -39 to 19, carries the arm over to the front; the fourth arm does the same
    // by frame 7, from -31 to 14.
    m.path(arm(2, Joint::whole), "-39 at 1, 19 at 7..24, 15 at 32, -39 at 45");
    m.path(arm(2, Joint::bot), "-24 at 1, -48 at 7..22, -54 at 29..32, -24 at 45");
    m.path(arm(2, Joint::end), "-2 at 1, -30 at 7, -34 at 15..32, -2 at 45");
    m.path(arm(3, Joint::whole), "18 at 1..3, 14 at 6..36, 18 at 43");
    m.path(arm(3, Joint::bot), "-35 at 1, -20 at 7..33, -35 at 45");
    m.path(arm(4, Joint::whole), "-31 at 1, 14 at 7..31, -31 at 45");
    m.path(arm(4, Joint::bot), "-52 at 1, -58 at 7..26, -61 at 27..34, -52 at 44");
    m.path(arm(4, Joint::end), "0 at 1, -20 at 7..12, -22 at 20..32, 0 at 45");
    armSwitchEars(m);
    // The glance ends first: both irises are back at their starting offsets by 31, while the head
    // stays down until 32 and needs until 45 to come upright.
    irisOutline(m, 1, "(2, 2) at 1, (-8, 1) at 5, (-4, 13) at 11..20, (-1, 10) at 21..30, (2, 2) at 31");
    irisOutline(m, 2, "(-3, 1) at 1, (-10, 1) at 5, (-4, 12) at 11..20, (4, 12) at 21..30, (-3, 1) at 31");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 40 at 6, 32 at 10");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 40 at 6, 32 at 10");
    armSwitchTurns(m);
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
