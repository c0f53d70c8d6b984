/*
 * Builds a 45-frame leg change for legs 2 and 4 from channel paths on one Motion. Unlike the
 * left-leg clips it calls no shared helper for ears and eyes but keys them here, so timing changes
 * to the legs have to be carried into those paths by hand.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Trying out new legs on the other side: the right-hand legs swing up and fold while the body leans
// left and the head tilts right to look at them.
namespace code_animations {

AnimClip r_switchLeg3() {
    Motion m(45);
    // The pose sets leg 2 to -1, -1, 0 so that it agrees with the leg paths below, whose first
    // keys are also -1; the foot has no path and takes its 0 from here.
    m.pose(1, Pose(switchStart()).leg(2, -1, -1, 0));
    m.path(Ch::bodyRot, "0 at 1, -7 at 7, -10 at 20, -9 at 28..29, -1 at 35, 0 at 45");
    m.path(Ch::neck, "0 at 1..12, -8 at 21, 0 at 43");
    // The head waits until 12, through the small first lift, and turns only with the full swing
    // that peaks at 21.
    m.path(Ch::head, "0 at 1..12, 23 at 21, 0 at 45");
    m.path(arm(1, Joint::whole), "35 at 1..14, 31 at 21..36, 35 at 43");
    m.path(arm(1, Joint::bot), "-31 at 1, -30 at 5..12, -18 at 21, -19 at 36, -31 at 45");
    m.path(arm(2, Joint::whole), "-39 at 1, -37 at 17, -39 at 45");
    m.path(arm(2, Joint::bot), "-24 at 1, -23 at 4..13, -13 at 21..34, -24 at 45");
    // The hand merely alternates between -2 and -3, one unit apart, and settles on -2 from 35.
    m.path(arm(2, Joint::end), "-2 at 1..3, -3 at 4..6, -2 at 7..13, -3 at 14, -2 at 15..16, -3 at 17, -2 at 18..24, -3 at 25..27, -2 at 28..30, -3 at 31, -2 at 32..33, -3 at 34, -2 at 35");
    m.path(arm(3, Joint::whole), "18 at 1, 16 at 13, 19 at 42, 18 at 45");
    m.path(arm(3, Joint::bot), "-35 at 1, -25 at 6, -24 at 7..12, -2 at 21..35, -35 at 45");
    m.path(arm(4, Joint::whole), "-31 at 1, -27 at 7, -26 at 17..34, -31 at 45");
    m.path(arm(4, Joint::bot), "-52 at 1, -38 at 7, -37 at 13, -20 at 21, -21 at 35, -52 at 45");
    // The lift has two stages: the thigh pauses at -18 over 7..12 with the shin at 0, then swings
    // to -61 by 21 as the shin folds to -71.
    m.path(leg(2, Joint::whole), "-1 at 1, -18 at 7..12, -61 at 21..29, -1 at 35");
    m.path(leg(2, Joint::bot), "-1 at 1, 0 at 2..12, -71 at 21..29, -1 at 35");
    m.path(leg(4, Joint::whole), "0 at 1, -21 at 7..12, -58 at 21..29, 0 at 35");
    m.path(leg(4, Joint::bot), "0 at 1..12, -67 at 21..29, 0 at 35");
    // The ears hold until 35, the frame on which the legs are down again, and only then relax.
    m.path(ear(1), "0 at 1..3, -42 at 17..35, 0 at 45");
    m.path(ear(2), "0 at 1..3, 32 at 17..35, 0 at 45");
    m.path(eye(1, EyeField::irisX), "2 at 1, 10 at 6..29, 9 at 30..34");
    m.path(eye(1, EyeField::irisY), "2 at 1, 12 at 5..28, 2 at 34");
    m.path(eye(1, EyeField::lidTX), "-1 at 1..29, 0 at 30");
    m.path(eye(1, EyeField::lidBX), "-1 at 1..28, 3 at 34");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 70 at 10..34");
    m.path(eye(2, EyeField::irisX), "-3 at 1, 6 at 5..28, -7 at 34");
    m.path(eye(2, EyeField::irisY), "1 at 1, 9 at 3, 13 at 6..28, 1 at 34");
    // Eye 2 narrows from both lids, the upper to -35 and the lower to 32, while eye 1's lower lid
    // opens a little, from 64 to 70.
    m.path(eye(2, EyeField::lidTY), "-69 at 1, -44 at 6, -38 at 8, -35 at 11..28, -69 at 34");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 40 at 6, 33 at 9, 32 at 10..28, 66 at 34");
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
