/*
 * Drives the same channels as the hard shove, with smaller moves and x almost still, over 48
 * frames. Root and legs hold the lean until about 15 and give it up by 25, trunk and arms rock on
 * to 35, and ears and eyes fill the rest. The left counterpart has paths of its own instead of
 * mirroring these, so a change made here does not reach it.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Pushed gently to the right: it leans and lifts a little on the spot, holds, lets go and drifts 11
// units right, settling by 35; the ears run on, and the eyes blink and glance back left.
namespace code_animations {

AnimClip r_moveRightSoft() {
    Motion m(48);
    // x moves only once the lift and the lean are let go at 15, so the 11 units are covered on the
    // way down. All three root channels arrive together at 25.
    m.path(Ch::rootX, "765 at 1..15, 776 at 25..48");
    m.path(Ch::rootY, "0 at 1, -24 at 9..15, 0 at 25..48");
    m.path(Ch::rootRot, "0 at 1, 11 at 9..15, 0 at 25..48");
    m.path(Ch::bodyY, "-1 at 1");
    m.path(Ch::bodyRot, "0 at 1, 25 at 16, -7 at 25, 0 at 35..48");
    m.path(Ch::neck, "0 at 1, -12 at 8, -14 at 15, 6 at 20, 0 at 31..48");
    // Neck and head turn against the lean, about -12 and -21 at frame 9 while the root stands at
    // 11 and the body is on its way to 25. Afterwards the head rocks out through 3, -11 and 6, a
    // key every five frames, to reach 0 with the body at 35.
    m.path(Ch::head, "0 at 1, -21 at 9, 3 at 20, -11 at 25, 6 at 30, 0 at 35..48");

    // Arms 1 and 2 settle into a different hang from the one they begin with, here 35 to 26, and
    // -26 to -17 for the second. Arms 3 and 4 do return to 0.
    m.path(arm(1, Joint::whole), "35 at 1, 50 at 9, 47 at 15, 4 at 25, 26 at 34..48");
    m.path(arm(1, Joint::bot), "-24 at 1, 5 at 10, -7 at 16, 7 at 20, -10 at 25, -8 at 29, -20 at 35..48");
    m.path(arm(1, Joint::end), "0 at 1..16, 15 at 25, 0 at 35..48");
    m.path(arm(2, Joint::whole), "-26 at 1, -16 at 8..10, -30 at 16, 7 at 30, -17 at 35..48");
    m.path(arm(2, Joint::bot), "-15 at 1, 1 at 8..11, -7 at 25, 1 at 30, -3 at 34..48");
    m.path(arm(2, Joint::end), "-3 at 1, 18 at 16, -4 at 25, 0 at 30, -18 at 35..48");
    m.path(arm(3, Joint::whole), "0 at 1, 40 at 9, 37 at 16, 2 at 25, 4 at 29, 0 at 35..48");
    m.path(arm(3, Joint::bot), "0 at 1, 7 at 9, -4 at 16, 4 at 20, -11 at 24, 0 at 35..48");
    m.path(arm(3, Joint::end), "0 at 1, -6 at 9..17, 0 at 24..48");
    m.path(arm(4, Joint::whole), "0 at 1, -22 at 16, 0 at 30..48");
    m.path(arm(4, Joint::bot), "0 at 1..4, 6 at 16, -16 at 30, 0 at 35..48");
    m.path(arm(4, Joint::end), "0 at 1..4, -3 at 7..10, 19 at 16, -2 at 20, 0 at 25, -3 at 29, 0 at 35..48");

    // Thighs 1 and 3 tip to 20 during the lean while 2 and 4 stay at 0, and those two legs answer
    // almost only with the feet, at 10 and 14 over 8..18.
    m.path(leg(1, Joint::whole), "0 at 1, 20 at 9..17, 0 at 23..48");
    m.path(leg(1, Joint::bot), "0 at 1, -3 at 9..11, 0 at 14..48");
    m.path(leg(1, Joint::end), "0 at 1, 22 at 10, -9 at 15..18, 0 at 23..48");
    m.path(leg(2, Joint::whole), "0 at 1");
    m.path(leg(2, Joint::bot), "0 at 1..7, -1 at 8..18, 0 at 19..48");
    m.path(leg(2, Joint::end), "0 at 1, 10 at 8..18, 0 at 25..48");
    m.path(leg(3, Joint::whole), "0 at 1, 20 at 9..17, 0 at 23..48");
    m.path(leg(3, Joint::bot), "0 at 1, -2 at 6..19, 0 at 23..48");
    m.path(leg(3, Joint::end), "0 at 1, 24 at 9, -4 at 15..18, 0 at 22..48");
    m.path(leg(4, Joint::whole), "0 at 1");
    m.path(leg(4, Joint::bot), "0 at 1");
    m.path(leg(4, Joint::end), "0 at 1, 14 at 8..18, 0 at 25..48");

    // Both ears follow the hard shove's keys; only the last hold is shorter, to end with this clip
    // at 48.
    m.path(ear(1), "0 at 1..12, -24 at 26..42, -9 at 47..48");
    m.path(ear(2), "0 at 1..12, 19 at 26..42, 8 at 47..48");

    // The glance is a jump within the last frame: this iris goes from -2 to -8 and the other from
    // -1 to -7, six units each, one frame after the bottom lids have reached 36.
    m.path(eye(1, EyeField::irisX), "-2 at 1, -11 at 10..17, -12 at 18..26, -8 at 31..34, -2 at 38..47, -8 at 48");
    m.path(eye(1, EyeField::irisY), "14 at 1, 11 at 8..15, 8 at 20..26, -8 at 31..34, -14 at 38, 14 at 41, -1 at 44..48");
    m.path(eye(1, EyeField::lidTY), "-69 at 1..34, -24 at 38, -63 at 41..48");
    // The top lids stay at -69 until 34, so the squint before the blink comes from the bottom lids
    // alone, 64 to 35 here. At 38 both pairs are closest, at -24 and 23.
    m.path(eye(1, EyeField::lidBY), "64 at 1..10, 35 at 20..25, 25 at 26, 32 at 31..34, 23 at 38, 62 at 41..44, 36 at 47..48");
    m.path(eye(2, EyeField::irisX), "-1 at 1, -10 at 10..28, -11 at 29..34, -1 at 38..47, -7 at 48");
    m.path(eye(2, EyeField::irisY), "12 at 1, 11 at 4..15, 7 at 20..26, -6 at 31..34, -12 at 38, 14 at 41, -1 at 44..48");
    m.path(eye(2, EyeField::lidTY), "-69 at 1..34, -24 at 38, -63 at 41..48");
    m.path(eye(2, EyeField::lidBY), "64 at 1..10, 30 at 19..25, 23 at 26, 30 at 31..34, 23 at 38, 62 at 41..44, 36 at 47..48");
    stillLids(m);

    // The end x is 776, not 765, so even this small push names a return to the centre. The kind
    // alone says what follows, and clip stays empty.
    ClipProperties props;
    props.soft = true;
    props.skipTransition = true;
    props.animOnComplete = {.kind = creature::ClipFollowUp::Kind::returnToCenter, .clip = {}};
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{4, "body_move_short"}}),
                        .mouth = dragMouth(6, true),
                        .everyFrame = false});
}

}  // namespace code_animations
