/*
 * Lays the hard shove out as explicit paths over 50 frames and names a return to the centre as
 * what follows. Root, trunk and limbs have separate channels but share the beats at 7, 12, 17, 20
 * and 25, so retiming one means retiming the others. The result is used beyond this clip: the left
 * shove is its mirror image, and the jump home to the left starts from the x where it ends.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Shoved hard to the right: it takes off leaning, flies and drops, slides about 400 units with the
// legs kicking, and settles by 25; the ears and eyes run on to 50 with a blink. From a drag it is
// cut at 30, the creature left standing at its end x.
namespace code_animations {

AnimClip r_moveRightHard() {
    Motion m(50);
    // x waits at 765 until the top of the leap at 7, gains 149 by 12 and another 257 by 17, then
    // stays. The jump back left keeps 1171 as its own constant, and the mirrored shove ends at 765
    // - 406 = 359, so a new end x has to be carried to both jumps home.
    m.path(Ch::rootX, "765 at 1..7, 914 at 12, 1171 at 17..50 inQuad");
    // Negative is up. The root rises 48 by frame 7, slowing towards the top, falls with growing
    // speed to 50 below its rest height at 12, and is back on 0 at 17, the frame in which x
    // arrives.
    m.path(Ch::rootY, "0 at 1, -48 at 7 outQuad, 50 at 12 inQuad, 0 at 17..50");
    m.path(Ch::rootRot, "0 at 1, 15 at 7..12, 0 at 17..50");
    m.path(Ch::bodyY, "-1 at 1..7, 45 at 12, -1 at 17..50");
    m.path(Ch::bodyRot, "0 at 1, 21 at 7, -7 at 17, 4 at 20, 0 at 24..50");
    m.path(Ch::neck, "0 at 1..12, -6 at 17, 3 at 20, 0 at 25..50");
    // The head holds -24 against the lean of the root and the body, 15 and 21 at frame 7, and
    // takes until 25 to come level, eight frames after the root is upright.
    m.path(Ch::head, "0 at 1, -24 at 7..12, 0 at 25..50");

    // The arms overshoot after the stop at 17: this one is thrown out to 57 at 20 with its forearm
    // at -45. By 25 each arm channel is back on its first value, which lets the clip be cut any
    // time after that without a limb caught in mid-swing.
    m.path(arm(1, Joint::whole), "33 at 1, 55 at 7, 24 at 13..17, 57 at 20, 33 at 25..50");
    m.path(arm(1, Joint::bot), "-30 at 1, 9 at 12..17, -45 at 20, -30 at 25..50");
    m.path(arm(1, Joint::end), "0 at 1..17, -40 at 20, 0 at 25..50");
    m.path(arm(2, Joint::whole), "-24 at 1, -62 at 12, -24 at 25..50");
    m.path(arm(2, Joint::bot), "-8 at 1, -16 at 7, 4 at 12, -11 at 17, -8 at 25..50");
    m.path(arm(2, Joint::end), "-25 at 1");
    m.path(arm(3, Joint::whole), "0 at 1, 54 at 7, 18 at 13..17, 24 at 20, 0 at 25..50");
    m.path(arm(3, Joint::bot), "0 at 1..7, 7 at 13..17, -32 at 20, 0 at 25..50");
    m.path(arm(3, Joint::end), "0 at 1, -5 at 13..17, -42 at 20, 0 at 25..50");
    m.path(arm(4, Joint::whole), "-1 at 1, -3 at 7, -65 at 12, -19 at 17, -31 at 20, -1 at 25..50");
    m.path(arm(4, Joint::bot), "-5 at 1, 1 at 17, -5 at 24..50");
    m.path(arm(4, Joint::end), "0 at 1");

    // The legs kick in pairs. Legs 1 and 3 swing to 32 and 41 at frame 7 while 2 and 4 still hang
    // at 0; by 12 the pairs have crossed, with -43 and -40 against 20 and 28.
    m.path(leg(1, Joint::whole), "0 at 1, 32 at 7, -43 at 12, 4 at 17..20, 0 at 24..50");
    m.path(leg(1, Joint::bot), "0 at 1..8, -3 at 12, 2 at 16..21, 0 at 25..50");
    m.path(leg(1, Joint::end), "0 at 1..7, 29 at 12, -5 at 17..20, 0 at 25..50");
    m.path(leg(2, Joint::whole), "0 at 1..7, 20 at 12, -18 at 20, 0 at 25..50");
    // This knee folds twice, to -49 at 15 and -28 at 20, and is nearly straight at 17, when the
    // root is down. Leg 4 does the same with -56 and -20.
    m.path(leg(2, Joint::bot), "0 at 1, -3 at 6..9, -49 at 15, 1 at 17, -28 at 20, 0 at 25..50");
    m.path(leg(2, Joint::end), "0 at 1, 38 at 12, -7 at 20, 0 at 25..50");
    m.path(leg(3, Joint::whole), "0 at 1, 41 at 7, -40 at 12, -3 at 17..21, 0 at 25..50");
    m.path(leg(3, Joint::bot), "0 at 1..8, 6 at 16..21, 0 at 25..50");
    m.path(leg(3, Joint::end), "0 at 1..7, 21 at 12, -7 at 17..20, 0 at 25..50");
    m.path(leg(4, Joint::whole), "0 at 1..7, 28 at 12, -16 at 15, 0 at 25..50");
    m.path(leg(4, Joint::bot), "0 at 1, -2 at 6, 5 at 12, -56 at 15, -1 at 17, -20 at 20, 0 at 25..50");
    m.path(leg(4, Joint::end), "0 at 1, 39 at 12, 5 at 17..20, 0 at 25..50");

    // The ears stir only from 12, well after the take-off, and stop at -9 and 8 rather than 0, so
    // they still hang aside in the last frame.
    m.path(ear(1), "0 at 1..12, -24 at 26..42, -9 at 47..50");
    m.path(ear(2), "0 at 1..12, 19 at 26..42, 8 at 47..50");

    m.path(eye(1, EyeField::irisX), "-2 at 1, -11 at 10..17, -12 at 18..26, -8 at 31..40, -2 at 44..50");
    // The iris crosses from -14 to 14 between 44 and 47, just while the lids open again after the
    // blink.
    m.path(eye(1, EyeField::irisY), "14 at 1, 11 at 8..15, 8 at 20..26, -8 at 31..40, -14 at 44, 14 at 47, -1 at 50");
    m.path(eye(1, EyeField::lidTX), "-1 at 1..10, -14 at 18..40, -1 at 44..50");
    // Read this with lidBY below: the two lids stand 69 + 64 = 133 apart at first, 35 + 35 = 70 at
    // frame 20 and 24 + 23 = 47 at 44, the narrowest point of the blink.
    m.path(eye(1, EyeField::lidTY), "-69 at 1..10, -35 at 20..40, -24 at 44, -63 at 47..50");
    m.path(eye(1, EyeField::lidTRot), "0 at 1..10, -26 at 20..40, 0 at 44..50");
    m.path(eye(1, EyeField::lidBX), "-1 at 1");
    m.path(eye(1, EyeField::lidBY), "64 at 1..10, 35 at 20..25, 25 at 26, 32 at 31..40, 23 at 44, 62 at 47..50");
    m.path(eye(1, EyeField::lidBRot), "0 at 1");

    m.path(eye(2, EyeField::irisX), "-1 at 1, -10 at 10..28, -11 at 29..40, -1 at 44..50");
    m.path(eye(2, EyeField::irisY), "12 at 1, 11 at 4..15, 7 at 20..26, -6 at 31..40, -12 at 44, 14 at 47, -1 at 50");
    m.path(eye(2, EyeField::lidTX), "0 at 1..10, 10 at 19..40, 0 at 44..50");
    m.path(eye(2, EyeField::lidTY), "-69 at 1..10, -40 at 20..40, -24 at 44, -63 at 47..50");
    m.path(eye(2, EyeField::lidTRot), "0 at 1..10, 21 at 19..40, 0 at 44..50");
    m.path(eye(2, EyeField::lidBX), "0 at 1");
    m.path(eye(2, EyeField::lidBY), "64 at 1..10, 30 at 19..25, 23 at 26, 30 at 31..40, 23 at 44, 62 at 47..50");
    m.path(eye(2, EyeField::lidBRot), "0 at 1");

    // The eye on the centre line keeps its iris; its lids half close and blink without slant.
    m.path(eye(3, EyeField::irisX), "-2 at 1");
    m.path(eye(3, EyeField::irisY), "-5 at 1");
    m.path(eye(3, EyeField::lidTX), "-1 at 1");
    // Only the top lid half closes here, from -70 to -36. The bottom one stays at 59 until 40 and
    // joins in for the blink at 44.
    m.path(eye(3, EyeField::lidTY), "-70 at 1..10, -36 at 20..40, -28 at 44, -67 at 47..50");
    m.path(eye(3, EyeField::lidTRot), "0 at 1");
    m.path(eye(3, EyeField::lidBX), "-1 at 1");
    m.path(eye(3, EyeField::lidBY), "59 at 1..40, 28 at 44, 64 at 47..50");
    m.path(eye(3, EyeField::lidBRot), "0 at 1");

    // The clip leaves the creature 406 units off centre, so the follow-up has to bring it home. A
    // cut at 30 costs nothing of the body's movement, as x stands at 1171 from 17 and the limbs
    // are at rest from 25.
    ClipProperties props;
    props.soft = true;
    props.skipTransition = true;
    props.animOnComplete = {.kind = creature::ClipFollowUp::Kind::returnToCenter, .clip = {}};
    // The left shove replaces the mouth after mirroring, but falls back on its own dragMouth(5,
    // false) in most draws. A change of the mouth here has to be made there as well to keep the
    // two alike.
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{5, "body_move_long"}}),
                        .mouth = dragMouth(5, false),
                        .everyFrame = false});
}

}  // namespace code_animations
