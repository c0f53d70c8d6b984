/*
 * Builds a 56-frame torso display on one Motion, paced by the two dips of the body at 26 and 45.
 * Arms 1 and 2 take their elbows-out position early and hold it nearly still, while arms 3 and 4
 * move up a step for each dip. Ears, irises and one more adjustment come from helpers shared with
 * the other torso clip.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Showing off a new body with the elbows out: a one-sided squint, two dips of the body, and the lower
// arms rising higher on the second before all returns.
namespace code_animations {

AnimClip r_switchTorso2() {
    Motion m(56);
    m.pose(1, switchStart());
    // Larger is lower, so 33 is the bottom of each dip; the body is fully up again at 36 between
    // them.
    m.path(Ch::bodyY, "-1 at 1..18, 33 at 26, -1 at 36, 33 at 45, -1 at 56");
    m.path(Ch::bodyRot, "0 at 1, -6 at 14..20, -4 at 26, 6 at 36..45, 0 at 56");
    m.path(Ch::neck, "0 at 1, -17 at 10, -14 at 18, -15 at 26, -3 at 36..49, 0 at 55");
    m.path(Ch::head, "0 at 1, 17 at 10, 12 at 18, 13 at 26, -5 at 36..45, 0 at 56");
    m.path(arm(1, Joint::whole), "35 at 1, 78 at 10..45, 35 at 56");
    m.path(arm(1, Joint::bot), "-31 at 1, -96 at 10..45, -31 at 56");
    m.path(arm(2, Joint::whole), "-39 at 1, -71 at 10, -75 at 21, -74 at 45, -39 at 56");
    m.path(arm(2, Joint::bot), "-24 at 1, -80 at 10, -83 at 17..45, -24 at 56");
    m.path(arm(2, Joint::end), "-2 at 1..29, -3 at 30, -2 at 31");
    // The steps match the dips: 47 is held over 18..26 for the first and 69 over 36..45 for the
    // second. Arm 4 mirrors them with -45 and -64.
    m.path(arm(3, Joint::whole), "18 at 1, 26 at 10, 47 at 18..26, 69 at 36..45, 18 at 56");
    m.path(arm(3, Joint::bot), "-35 at 1, -81 at 10, -100 at 18..26, -107 at 35..45, -35 at 56");
    m.path(arm(4, Joint::whole), "-31 at 1, -24 at 10, -45 at 18..26, -64 at 36..45, -31 at 56");
    m.path(arm(4, Joint::bot), "-52 at 1, -82 at 18, -81 at 26, -90 at 36..45, -52 at 56");
    m.path(arm(4, Joint::end), "0 at 1, -53 at 10..26, -61 at 36..45, 0 at 56");
    torsoSwitchEarsAndIrises(m);
    mirroredThighsRound(m);
    m.path(eye(1, EyeField::lidTY), "-69 at 1, -64 at 9..27, -71 at 33");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 69 at 4, 73 at 10");
    m.path(eye(1, EyeField::lidBX), "-1 at 1..4, -2 at 5");
    // Eye 2 does the squinting, its upper lid coming from -69 to -33 and its lower from 64 to 39,
    // while eye 1's upper lid moves only to -64. Both eyes reopen by 33, before the second dip.
    m.path(eye(2, EyeField::lidTY), "-69 at 1, -56 at 3, -46 at 5, -38 at 7, -33 at 10..27, -69 at 33");
    m.path(eye(2, EyeField::lidTX), "0 at 1, -4 at 7..28, 0 at 33");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 51 at 4, 41 at 8, 39 at 10..26, 37 at 27, 66 at 33");
    m.path(eye(2, EyeField::lidBX), "0 at 1..2, -1 at 3..31, 0 at 32");
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
