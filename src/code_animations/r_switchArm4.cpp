/*
 * Builds a 45-frame arm change from channel paths laid over a start pose on one Motion. Forearms
 * and hands 2 and 4 carry the action, while the legs and arms 1 and 3 answer it with much smaller
 * moves. Only the frame numbers tie the channels together, so shifting a key in one path leaves
 * its partners where they were.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Trying out new arms. The right-hand forearms fold up with the hands bent in while the body dips and the head tilts far
// right to see them; one eye narrows, then the other, and the forearms come down by 45.
namespace code_animations {

AnimClip r_switchArm4() {
    Motion m(45);
    m.pose(1, switchStart());
    // Larger is lower: the body sinks from -1 to 16 by frame 20, comes up halfway to 8 and waits
    // there until 35.
    m.path(Ch::bodyY, "-1 at 1..10, 16 at 20, 8 at 28..35, -1 at 45");
    m.path(Ch::bodyRot, "0 at 1..5, -4 at 12..25, -2 at 26..31, -4 at 32..39, 0 at 45");
    m.path(Ch::neck, "0 at 1, 33 at 10..28, 29 at 34, 0 at 45");
    m.path(Ch::head, "0 at 1, 15 at 10, 21 at 19..28, 30 at 34, 0 at 45");
    m.path(arm(1, Joint::whole), "35 at 1..14, 30 at 19..35, 35 at 42");
    m.path(arm(1, Joint::bot), "-31 at 1..10, -23 at 18..36, -31 at 45");
    m.path(arm(2, Joint::whole), "-39 at 1, -34 at 6..15, -41 at 33..38, -39 at 39");
    // The forearm travels 110, from -24 to 86, while its upper arm shifts by 5 at first; the hand
    // turns the opposite way, to -65, which bends it in.
    m.path(arm(2, Joint::bot), "-24 at 1, 86 at 10, 84 at 12..28, 76 at 34, -24 at 45");
    m.path(arm(2, Joint::end), "-2 at 1, -54 at 10, -65 at 20..28, -31 at 35, -2 at 45");
    m.path(arm(3, Joint::whole), "18 at 1..13, 12 at 19..35, 18 at 44");
    m.path(arm(3, Joint::bot), "-35 at 1..10, -16 at 20..34, -35 at 45");
    m.path(arm(3, Joint::end), "0 at 1..25, 1 at 26, 0 at 27");
    m.path(arm(4, Joint::whole), "-31 at 1..5, -29 at 6..15, -36 at 33..35, -31 at 42");
    m.path(arm(4, Joint::bot), "-52 at 1, 85 at 10, 90 at 19..28, 85 at 34, -52 at 45");
    m.path(arm(4, Joint::end), "0 at 1, -50 at 10, -61 at 19..28, -30 at 34, 0 at 45");
    // Legs 2 and 4 give by 6 at the very most while the body is down, and are back at 0 by 45.
    m.path(leg(2, Joint::whole), "0 at 1..14, 2 at 15..42, 0 at 43");
    m.path(leg(2, Joint::bot), "0 at 1..7, 5 at 15..39, 0 at 45");
    m.path(leg(4, Joint::whole), "0 at 1..11, 3 at 12..41, 0 at 44");
    m.path(leg(4, Joint::bot), "0 at 1..6, 6 at 18..39, 0 at 45");
    armSwitchEars(m);
    irisOutline(m, 1, "(2, 2) at 1, (-8, 1) at 5, (12, 7) at 11..21, (-14, 5) at 26, (12, 7) at 31..40, (-3, 7) at 45");
    irisOutline(m, 2, "(-3, 1) at 1, (-10, 1) at 5, (13, 8) at 11..21, (-13, 8) at 26, (13, 8) at 31..40, (0, 1) at 45");
    // The squint changes sides between 26 and 32: this upper lid drops from -69 to -32 as eye 2's
    // goes back from -30 to -69. For an upper lid, nearer to 0 means narrower.
    m.path(eye(1, EyeField::lidTY), "-69 at 1..26, -32 at 32");
    m.path(eye(1, EyeField::lidBY), "64 at 1..4, 66 at 5..26, 32 at 32");
    m.path(eye(2, EyeField::lidTY), "-69 at 1, -44 at 5, -30 at 11..26, -69 at 32");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 46 at 6, 40 at 11..26, 69 at 32");
    armSwitchTurns(m);
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
