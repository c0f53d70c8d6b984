/*
 * Builds a 56-frame torso display in two beats on one Motion: the look down, deepest at 33, and
 * the higher arms with the head swung over at 44. No leg is keyed here directly. The two helpers
 * called between the arm and lid paths are shared with the other torso clip, so editing them
 * alters both.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Showing off a new body: the arms swing out, the head cocks and looks down the front with the lids
// low, then the arms rise higher and the head swings over before all returns.
namespace code_animations {

AnimClip r_switchTorso1() {
    Motion m(56);
    m.pose(1, switchStart());
    m.path(Ch::bodyY, "-1 at 1..49, -2 at 50, -1 at 51");
    m.path(Ch::bodyRot, "0 at 1, -4 at 27..33, 3 at 48..50, 0 at 55");
    m.path(Ch::neck, "0 at 1..17, 8 at 22, 9 at 27..33, -2 at 45, 0 at 55");
    // The head stays level until 17, when the arms are already out, goes down to -25 by 33, then
    // crosses zero to 8 at 44.
    m.path(Ch::head, "0 at 1..17, -22 at 22, -25 at 33, 8 at 44, 0 at 55");
    // All four arms sag slightly at 17 between two raised keys, here 75, 69, 75. Arms 1 and 3
    // reach their highest values, 88 and 80, at 44, whereas arms 2 and 4 are widest already at 32
    // and 33.
    m.path(arm(1, Joint::whole), "35 at 1, 75 at 10, 69 at 17, 75 at 22..33, 88 at 44, 62 at 51, 35 at 56");
    m.path(arm(1, Joint::bot), "-31 at 1..10, -18 at 17, -31 at 22..33, -51 at 44, -18 at 50, -31 at 56");
    m.path(arm(2, Joint::whole), "-39 at 1, -73 at 10, -68 at 17, -76 at 22, -79 at 32, -77 at 45, -66 at 50, -39 at 56");
    m.path(arm(2, Joint::bot), "-24 at 1..33, -45 at 44, -24 at 56");
    m.path(arm(2, Joint::end), "-2 at 1..20, -3 at 21, -2 at 22..51, -3 at 52");
    m.path(arm(3, Joint::whole), "18 at 1, 67 at 10, 62 at 17, 67 at 22, 68 at 34, 80 at 44, 61 at 50, 18 at 56");
    m.path(arm(3, Joint::bot), "-35 at 1, -34 at 10, -18 at 17, -35 at 22..33, -67 at 44, -58 at 50, -35 at 56");
    m.path(arm(4, Joint::whole), "-31 at 1, -69 at 10, -67 at 17, -77 at 22, -85 at 33, -57 at 50, -31 at 56");
    m.path(arm(4, Joint::bot), "-52 at 1..10, -43 at 17, -52 at 22, -54 at 41, -62 at 50, -52 at 56");
    torsoSwitchEarsAndIrises(m);
    mirroredThighsRound(m);
    // The upper lids are open again by 33, before the head starts its swing to the other side.
    m.path(eye(1, EyeField::lidTY), "-69 at 1, -49 at 4, -36 at 7, -30 at 11..27, -71 at 33");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 68 at 5, 70 at 10");
    m.path(eye(2, EyeField::lidTY), "-69 at 1, -45 at 5, -35 at 8, -32 at 10..27, -69 at 33");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 66 at 7..32");
    m.path(eye(2, EyeField::lidBX), "0 at 1..2, -1 at 3..31, 0 at 32");
    return makeClip(m, {.properties = switchProperties(),
                        .sounds = {},
                        .mouth = switchMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
