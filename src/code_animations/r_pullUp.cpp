/*
 * Plays a jump on the spot in 30 frames. The height is written out frame by frame in the root and
 * body y, and the limbs, ears and lids are keyed to its beats: crouch at 10, top at 20, landing at
 * 25, upright by 30. legsBend only adds leg paths to the Motion it is given, so it has to run
 * before makeClip. Trunk and limbs end on their first values, while the eyes end slightly off
 * theirs.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Pulled up: a crouch, a jump to 115 above the floor with the ears flying, a landing crouch as deep
// as the first and a springy recovery; a near blink as it lands. It ends in its first pose.
namespace code_animations {

namespace {

// The crouch and its landing twin: every knee bent, the foot kept flat.
void legsBend(Motion& m) {
    // The three joints of a leg nearly cancel, which keeps the foot flat: 20 - 41 + 19 = -2 here.
    // On legs 2 and 4 the thigh has the opposite sign, so leg 2 works out as 20 - 39 + 18 = -1.
    // Changing one joint means changing another to match.
    m.path(leg(1, Joint::whole), "0 at 1..3, 20 at 9..10, 0 at 15..21, 20 at 24..25, 0 at 30");
    m.path(leg(1, Joint::bot), "0 at 1, -41 at 9..10, 0 at 15..20, -41 at 25, 0 at 30");
    m.path(leg(1, Joint::end), "0 at 1..3, 19 at 9..10, 0 at 15..21, 19 at 25, 0 at 30");
    m.path(leg(2, Joint::whole), "0 at 1, -20 at 8..10, 0 at 15..20, -20 at 24..25, 0 at 30");
    m.path(leg(2, Joint::bot), "0 at 1, -39 at 8..10, 0 at 15..20, -39 at 24..25, 0 at 30");
    m.path(leg(2, Joint::end), "0 at 1..3, 18 at 8..10, 0 at 15..21, 18 at 24..25, 0 at 30");
    // Both bends use the same angles and peak at 10 and 25, the two frames where the root is at
    // its lowest, 35. Shifting one without the other would lift the feet off the floor or push
    // them through it.
    m.path(leg(3, Joint::whole), "0 at 1..3, 19 at 10, 0 at 15..21, 19 at 25, 0 at 30");
    m.path(leg(3, Joint::bot), "0 at 1, -39 at 10, 0 at 15..20, -39 at 25, 0 at 30");
    m.path(leg(3, Joint::end), "0 at 1..3, 19 at 9..10, 0 at 15..21, 19 at 25, 0 at 30");
    m.path(leg(4, Joint::whole), "0 at 1, -22 at 9..10, 0 at 15..20, -22 at 25, 0 at 30");
    m.path(leg(4, Joint::bot), "0 at 1, -42 at 9..10, 0 at 15..20, -42 at 25, 0 at 30");
    m.path(leg(4, Joint::end), "0 at 1..3, 19 at 9..10, 0 at 15..21, 19 at 25, 0 at 30");
}

}  // namespace

AnimClip r_pullUp() {
    Motion m(30);
    m.path(Ch::rootX, "765 at 1");
    // One value for each of the 30 frames, so the list must keep the length of the Motion. The
    // root sinks to 35 at frame 10, climbs for ten frames to -115 at 20 and drops back to 35 in
    // five, which makes the fall twice as quick as the rise.
    m.path(Ch::rootY, eachFrame(1, {0, 4, 8, 12, 16, 19, 23, 27, 31, 35, 6, -19, -42, -61, -78, -91, -102, -109, -114,
                                    -115, -109, -91, -61, -19, 35, 28, 21, 14, 7, 0}));
    m.path(Ch::rootRot, "0 at 1");
    // The pieces are joined by frame number: the 13 values from 3 end at 15 with -24, where the
    // next hold begins, and the five from 21 end at 25 with 15, again the start of a hold. The
    // shared frames carry the same value on both sides and must go on doing so. The body sinks to
    // 98 in the first crouch but only to 15 after landing.
    m.path(Ch::bodyY, outline("-1 at 1..2") + eachFrame(3, {3, 14, 34, 63, 83, 93, 97, 98, 73, 49, 24, 0, -24}) +
                          outline("-24 at 15..20") + eachFrame(21, {-23, -14, 5, 14, 15}) + outline("15 at 25..26") +
                          eachFrame(27, {11, 3, -1}));
    m.path(Ch::bodyRot, "0 at 1, -1 at 2..14, 0 at 15");
    m.path(Ch::neck, "0 at 1");
    m.path(Ch::head, "0 at 1");
    m.path(arm(1, Joint::whole), "27 at 1, 21 at 8..10, 0 at 15..16, 27 at 24");
    m.path(arm(1, Joint::bot), "-20 at 1..2, 0 at 10..25, -20 at 30");
    m.path(arm(2, Joint::whole), "-20 at 1, 0 at 15, -17 at 19..21, -23 at 24..26, -20 at 29");
    m.path(arm(2, Joint::bot), "-13 at 1..3, 0 at 9..26, -13 at 29");
    m.path(arm(3, Joint::whole), "0 at 1, 9 at 8..10, 0 at 15..16, 19 at 24..26, 0 at 29");
    m.path(arm(4, Joint::whole), "0 at 1..3, -10 at 8..10, 0 at 15, -6 at 19..21, -18 at 24..26, 0 at 30");
    for (int s = 1; s <= 4; ++s) m.path(arm(s, Joint::end), "0 at 1");
    m.path(arm(3, Joint::bot), "0 at 1");
    m.path(arm(4, Joint::bot), "0 at 1");
    legsBend(m);
    // The ears are furthest out at the top of the jump, -43 and 36 at 19..20, swing past upright
    // to 16 and -14 on landing, and rest at 30.
    m.path(ear(1), "0 at 1..10, -43 at 19..20, 16 at 25, 0 at 30");
    m.path(ear(2), "0 at 1..10, 36 at 19..20, -14 at 25, 0 at 30");
    // The irises do not return to their first keys: eye 1 starts at -11, 11 and ends at -3, 14.
    m.path(eye(1, EyeField::irisX), "-11 at 1, -4 at 4..17, -8 at 22..23, -2 at 27..28, -3 at 29..30");
    m.path(eye(1, EyeField::irisY), "11 at 1, 14 at 3..17, -14 at 27, 14 at 30");
    m.path(eye(2, EyeField::irisX), "-10 at 1, -3 at 3..17, -11 at 22..23, -1 at 27..28, -2 at 29..30");
    m.path(eye(2, EyeField::irisY), "11 at 1, 13 at 3..17, -12 at 27, 14 at 30");
    // The lids are narrowest at 27, two frames after the landing, with -24 above and 23 below.
    // Before that the bottom lids rise to 35 and 30 in the crouch and drop wide to 70 and 68 in
    // the air.
    m.path(eye(1, EyeField::lidTY), "-69 at 1..23, -24 at 27, -63 at 30");
    m.path(eye(2, EyeField::lidTY), "-69 at 1..23, -24 at 27, -63 at 30");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 35 at 11, 70 at 17, 23 at 27, 62 at 30");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 30 at 10..11, 68 at 17, 23 at 27, 62 at 30");
    stillLids(m);

    ClipProperties props;
    props.soft = true;
    props.skipTransition = true;
    props.animOnComplete = {.kind = creature::ClipFollowUp::Kind::returnToCenter, .clip = {}};
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{4, "jump_up"}}),
                        .mouth = jumpMouth("pullUp_seq"),
                        .everyFrame = false});
}

}  // namespace code_animations
