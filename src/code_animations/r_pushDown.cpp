/*
 * Keys a 48-frame clip channel by channel on one Motion, then hands it to makeClip() with its
 * properties, one sound and the mouth. Root, body and legs do the squash and are back at 0, or
 * already past it, by frame 20. The arms swing on until about 30, and the ears and eyes fill the
 * rest up to 47 and 48. The channels share nothing but the frame numbers, so retiming the squash
 * means moving the same frames in many lines.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Pushed down: a squash held for a moment, a spring back past standing, a rebound, then a look up
// with a near blink; it ends with the ears out and the lower lids half raised.
namespace code_animations {

AnimClip r_pushDown() {
    Motion m(48);
    m.path(Ch::rootX, "765 at 1");
    // Positive is down. Ten values from frame 1 end with 35 on frame 10, the same value and frame
    // where the hold begins, so the join has no step. The release takes frames 17 to 20: 33, 26,
    // 15, 0.
    m.path(Ch::rootY, eachFrame(1, {0, 1, 2, 4, 7, 11, 16, 21, 27, 35}) + outline("35 at 10..16") +
                          eachFrame(17, {33, 26, 15, 0}));
    m.path(Ch::rootRot, "0 at 1");
    // The body lets go at 16, one frame before the root. Its fourteen closing values run from 16
    // to 29: -24 at 20 is the overshoot, just as the root reaches 0, and 15 at 25 and 26 is the
    // rebound.
    m.path(Ch::bodyY, eachFrame(1, {-1, -1, 3, 14, 34, 63, 83, 93, 97, 98}) + outline("98 at 10..15") +
                          eachFrame(16, {73, 49, 24, 0, -24, -23, -14, 5, 14, 15, 15, 11, 3, -1}));
    m.path(Ch::bodyRot, "0 at 1, -1 at 2..19, 0 at 20");
    m.path(Ch::neck, "0 at 1");
    m.path(Ch::head, "0 at 1");
    m.path(arm(1, Joint::whole), "34 at 1, 27 at 8..15, 3 at 24..25, 29 at 30");
    m.path(arm(1, Joint::bot), "-30 at 1..2, 0 at 9..21, -18 at 29");
    m.path(arm(1, Joint::end), "0 at 1..21, 4 at 24..26, 0 at 29");
    m.path(arm(2, Joint::whole), "-31 at 1, -22 at 10..15, 0 at 25, -17 at 29");
    m.path(arm(2, Joint::bot), "-23 at 1..2, 0 at 10..22, -2 at 29, -1 at 30");
    m.path(arm(2, Joint::end), "0 at 1..21, -13 at 30");
    m.path(arm(3, Joint::whole), "0 at 1, 11 at 8..15, -4 at 24..26, 0 at 30");
    m.path(arm(3, Joint::bot), outline("0 at 1..22") + eachFrame(23, {-1, 0, -1, 0, -1, -1, 0}));
    m.path(arm(3, Joint::end), "0 at 1..20, -6 at 24..26, 0 at 29");
    m.path(arm(4, Joint::whole), "0 at 1..3, -15 at 9..15, 0 at 24..30");
    m.path(arm(4, Joint::bot), "0 at 1..22, -3 at 25..26, 0 at 28");
    m.path(arm(4, Joint::end), "0 at 1..21, 10 at 25, 0 at 30");
    // The four legs fold by 8 to 10, hold to 15 and are straight at 20, together with the root.
    // The upper joints mirror in sign (20 against -20), but the shins all bend negative.
    m.path(leg(1, Joint::whole), "0 at 1..3, 20 at 9..15, 0 at 20");
    m.path(leg(1, Joint::bot), "0 at 1, -41 at 9..15, 0 at 20");
    m.path(leg(1, Joint::end), "0 at 1..3, 19 at 9..15, 0 at 20");
    m.path(leg(2, Joint::whole), "0 at 1, -20 at 8..15, 0 at 20");
    m.path(leg(2, Joint::bot), "0 at 1, -39 at 8..15, 0 at 20");
    m.path(leg(2, Joint::end), "0 at 1..3, 18 at 8..15, 0 at 20");
    m.path(leg(3, Joint::whole), "0 at 1..3, 19 at 10..15, 0 at 20");
    m.path(leg(3, Joint::bot), "0 at 1, -39 at 10..15, 0 at 20");
    m.path(leg(3, Joint::end), "0 at 1..3, 19 at 9..15, 0 at 20");
    m.path(leg(4, Joint::whole), "0 at 1, -22 at 9..15, 0 at 20");
    m.path(leg(4, Joint::bot), "0 at 1, -42 at 9..15, 0 at 20");
    m.path(leg(4, Joint::end), "0 at 1..3, 19 at 9..15, 0 at 20");
    m.path(ear(1), "0 at 1..12, -24 at 26..42, -9 at 47");
    m.path(ear(2), "0 at 1..12, 19 at 26..42, 8 at 47");
    m.path(eye(1, EyeField::irisX), "-2 at 1, -11 at 10..17, -12 at 18..26, -8 at 31..34, -2 at 38..39, -8 at 48");
    m.path(eye(1, EyeField::irisY), "14 at 1, 11 at 8..15, 8 at 20..26, -8 at 31..34, -14 at 38, 14 at 41, -1 at 44..48");
    m.path(eye(2, EyeField::irisX), "-1 at 1, -10 at 10..28, -11 at 29..34, -1 at 38..39, -7 at 48");
    m.path(eye(2, EyeField::irisY), "12 at 1..3, 11 at 4..15, 7 at 20..26, -6 at 31..34, -12 at 38, 14 at 41, -1 at 44..48");
    // Frame 38 is the near blink: upper lid at -24 and lower at 23 leave 47 between them, against
    // 133 at the start. The irises swing from their highest to their lowest between 38 and 41,
    // while the lids reopen.
    m.path(eye(1, EyeField::lidTY), "-69 at 1..34, -24 at 38, -63 at 41");
    m.path(eye(2, EyeField::lidTY), "-69 at 1..34, -24 at 38, -63 at 41");
    m.path(eye(1, EyeField::lidBY), "64 at 1..10, 35 at 20..25, 25 at 26, 32 at 31..34, 23 at 38, 62 at 41..44, 36 at 47");
    m.path(eye(2, EyeField::lidBY), "64 at 1..10, 30 at 19..25, 23 at 26, 30 at 31..34, 23 at 38, 62 at 41..44, 36 at 47");
    stillLids(m);

    ClipProperties props;
    props.soft = true;
    props.skipTransition = true;
    // The ears, irises and lower lids do not end where they began, so the clip names a return to
    // centre as its follow-up.
    props.animOnComplete = {.kind = creature::ClipFollowUp::Kind::returnToCenter, .clip = {}};
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{4, "pull_down"}}),
                        .mouth = jumpMouth("pushDown_seq"),
                        .everyFrame = false});
}

}  // namespace code_animations
