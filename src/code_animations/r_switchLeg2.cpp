/*
 * Builds a 40-frame kick from channel paths on one Motion, with the start pose laid down first.
 * The action has two beats, the lift with its key at 10 and the straightened kick at about 18 to
 * 23, and the arm paths are keyed to both. Ears and eyes come from the helper that the other
 * left-leg clip also uses.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Trying out new legs with a sideways kick: the left-hand legs swing up and straighten out, the arms
// fling out for balance, and the head tilts away to watch.
namespace code_animations {

AnimClip r_switchLeg2() {
    Motion m(40);
    m.pose(1, switchStart());
    m.path(Ch::bodyRot, "0 at 1, 16 at 10, 18 at 16..23, 0 at 40");
    m.path(Ch::neck, "0 at 1, 2 at 14..23, -11 at 32, 0 at 40");
    m.path(Ch::head, "0 at 1, -30 at 10, -35 at 18..23, -8 at 32, 0 at 40");
    m.path(arm(1, Joint::whole), "35 at 1, 32 at 16, 41 at 23, 33 at 32, 35 at 38");
    m.path(arm(1, Joint::bot), "-31 at 1, -2 at 18, -6 at 25, -31 at 40");
    m.path(arm(1, Joint::end), "0 at 1..10, 12 at 18, 0 at 23");
    m.path(arm(2, Joint::whole), "-39 at 1, -38 at 9..11, -43 at 16..23, -29 at 32, -39 at 40");
    m.path(arm(2, Joint::bot), "-24 at 1..10, -34 at 18..23, -13 at 32, -24 at 40");
    m.path(arm(2, Joint::end), "-2 at 1..2, -3 at 3..4, -2 at 5..11, -3 at 12..24, -2 at 25..28, -3 at 29..30, -2 at 31");
    m.path(arm(3, Joint::whole), "18 at 1, 19 at 2..8, 26 at 18, 18 at 23, 15 at 32, 18 at 38");
    m.path(arm(3, Joint::bot), "-35 at 1, -29 at 10, -51 at 18, -4 at 32, -35 at 40");
    m.path(arm(4, Joint::whole), "-31 at 1, -20 at 10, -34 at 18..23, -20 at 32, -31 at 40");
    // The forearm reverses with each beat: nearly straight at -7 for the lift, folded to -73 for
    // the kick, open again at -3 on 32, then home to -52.
    m.path(arm(4, Joint::bot), "-52 at 1, -7 at 10, -73 at 18..23, -3 at 32, -52 at 40");
    m.path(leg(1, Joint::whole), "0 at 1, 56 at 10, 57 at 17..23, 0 at 32");
    // The shin makes the kick: the thigh stays near 56 from 10 on while the shin opens from -42 to
    // -5 by 18. Leg 3 does the same, from -48 to 1.
    m.path(leg(1, Joint::bot), "0 at 1, -42 at 10, -5 at 18, 0 at 32");
    m.path(leg(3, Joint::whole), "0 at 1, 50 at 10, 58 at 18..23, 0 at 32");
    // This shin starts from -1 and its foot from 1, not 0, and both paths return to those values
    // at 32.
    m.path(leg(3, Joint::bot), "-1 at 1, -48 at 10, 1 at 18, 2 at 24, -1 at 32");
    m.path(leg(3, Joint::end), "1 at 1, 0 at 2..31, 1 at 32");
    legSwitchEarsAndEyes(m);
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
