/*
 * Keys a 35-frame leap channel by channel, from a riding stance at root height -41 to standing at
 * 0. The root's height sets the timing, and the other channels are placed around its low at 10,
 * its top at 19 and its landing at 27. Once the paths are laid, turned() moves a few leg keys by
 * whole turns, and makeClip() takes the result. Unlike the other skating clips here, it neither
 * builds on ridingPose() nor calls followBoard().
 */
#include "code_animations/clips.hpp"
#include "code_animations/skate_kit.hpp"

// Off the board: a deeper crouch, a spring high into the air at 11 as the board shoots away, the top
// at 19, a deep squat on landing at 26 to 28, standing by 32 a little left of its place; the eyes
// finish at 35.
namespace code_animations {

AnimClip r_skate_jumpOff() {
    Motion m(35);
    m.path(Ch::rootX, "765 at 1..27, 749 at 32");
    // Smaller is higher. The crouch sinks 66 in nine frames and the single linear frame to 11 wins
    // it all back, which gives the snap of the take-off. outQuad then slows the rise towards -287,
    // and inQuad speeds up the fall to 132, well below standing height.
    m.path(Ch::rootY, "-41 at 1, 25 at 10, -41 at 11 linear, -287 at 19 outQuad, 132 at 27 inQuad, 0 at 32");
    m.path(Ch::rootRot, "0 at 1");
    // The body is lowest at 28, one frame after the root, so the weight arrives late.
    m.path(Ch::bodyY, "26 at 1, 108 at 8..9, -24 at 15..23, 81 at 28, -1 at 33");
    m.path(Ch::bodyRot, "-3 at 1..10, 13 at 19..24, 0 at 27");
    m.path(Ch::neck, "-1 at 1..11, -2 at 12, 0 at 14..28, -1 at 29..31, 0 at 32");
    m.path(Ch::head, "1 at 1..13, 0 at 14..27, 1 at 28..31, 0 at 32");
    // The upper arms peak at 23, four frames after the top of the jump, so they trail the body
    // into the fall.
    m.path(arm(1, Joint::whole), "38 at 1..10, 108 at 23, 43 at 32");
    m.path(arm(1, Joint::bot), "13 at 1..11, 0 at 15..16, -71 at 23..24, -20 at 32");
    m.path(arm(2, Joint::whole), "-58 at 1..10, -104 at 23, -57 at 27, -37 at 33");
    m.path(arm(2, Joint::bot), "-22 at 1..10, 0 at 15..16, -46 at 27..29, -13 at 33");
    m.path(arm(3, Joint::whole), "20 at 1..10, 94 at 23, 19 at 29, 22 at 32");
    m.path(arm(3, Joint::bot), "36 at 1..10, 0 at 15..16, -57 at 23, 0 at 28");
    m.path(arm(4, Joint::whole), "-43 at 1..10, -101 at 23, -18 at 28, -25 at 32");
    m.path(arm(4, Joint::bot), "-26 at 1..10, 0 at 15..16, -46 at 23, 0 at 28");
    m.path(arm(4, Joint::end), "10 at 1..10, 0 at 15");
    // Stops at 3 because the fourth arm has its own path just above, going from 10 to 0.
    for (int s = 1; s <= 3; ++s) m.path(arm(s, Joint::end), "0 at 1");
    m.path(leg(1, Joint::whole), "32 at 1, 44 at 7..10, 39 at 12..14, 60 at 19, 33 at 23, 38 at 28, -1 at 33");
    m.path(leg(1, Joint::bot), "-60 at 1, -84 at 8..9, -4 at 16, -75 at 19, -65 at 23, -77 at 28, 0 at 33");
    m.path(leg(1, Joint::end), "29 at 1..3, 42 at 8..11, 2 at 20..22, 32 at 28, 1 at 33");
    m.path(leg(2, Joint::whole), "21 at 1, 38 at 8..9, -17 at 15..16, -6 at 19..23, -36 at 28, 0 at 33");
    // The second and fourth shins change the side they bend to: positive on the board (58, then
    // 84), negative in the landing squat (-74), where they match the first and third.
    m.path(leg(2, Joint::bot), "58 at 1, 84 at 8..9, -36 at 15..16, -9 at 19..23, -74 at 28, 0 at 33");
    m.path(leg(2, Joint::end), "-37 at 1, -50 at 7..9, 1 at 16..23, 38 at 28, 0 at 33");
    m.path(leg(3, Joint::whole), "24 at 1, 37 at 7..14, 54 at 19, 19 at 23, 35 at 28, 0 at 33");
    m.path(leg(3, Joint::bot), "-58 at 1, -84 at 8..9, 9 at 16, -80 at 19, -58 at 23, -76 at 28, -1 at 33");
    m.path(leg(3, Joint::end), "34 at 1, 48 at 8..10, 21 at 19..23, 38 at 28, 1 at 33");
    m.path(leg(4, Joint::whole), "24 at 1, 37 at 8..9, -6 at 13..16, -1 at 19..23, -38 at 28, -1 at 33");
    m.path(leg(4, Joint::bot), "58 at 1, 83 at 8..9, -19 at 15..16, -6 at 19..23, -76 at 28, -1 at 33");
    m.path(leg(4, Joint::end), "-35 at 1..13, -2 at 17..23, 35 at 28, 0 at 33");
    // Written a turn round: the second shin's first key (-302) and the mirrored legs' last zeros (360).
    m.turned(leg(2, Joint::bot), 1, 1, -1);
    // All three joints of this leg key 0 at 33, so one turn makes each 360: the same direction,
    // but a different number.
    for (Joint j : {Joint::whole, Joint::bot, Joint::end}) m.turned(leg(2, j), 33, 33, 1);
    // Just the end joint here, as the fourth leg's other two joints finish on -1, not 0.
    m.turned(leg(4, Joint::end), 33, 33, 1);
    m.path(ear(1), "0 at 1..10, -43 at 19..20, 16 at 25, 0 at 30");
    m.path(ear(2), "0 at 1..10, 36 at 19..20, -14 at 25, 0 at 30");
    m.path(eye(1, EyeField::irisX), "-1 at 1, -4 at 4..17, 12 at 18, -13 at 25..31, -8 at 32..35");
    m.path(eye(1, EyeField::irisY), "1 at 1, 11 at 5..17, -7 at 18, 0 at 25..31, -3 at 32, 7 at 35");
    m.path(eye(2, EyeField::irisX), "1 at 1, -9 at 5..17, -14 at 25..31, -12 at 33..35");
    m.path(eye(2, EyeField::irisY), "1 at 1, 13 at 4..17, -8 at 18, 3 at 25..31, -8 at 32, 5 at 35");
    m.path(eye(1, EyeField::lidTX), "-1 at 1, 0 at 4..26, -1 at 27..32, -4 at 35");
    // The eyes take turns: the second's upper lid is lowered at -23 from 10 to 23, the first's at
    // -27 from 30 to 32.
    m.path(eye(1, EyeField::lidTY), "-69 at 1, -66 at 8..23, -27 at 30..32, -75 at 35");
    m.path(eye(1, EyeField::lidBX), "-1 at 1");
    m.path(eye(1, EyeField::lidBY), "64 at 1");
    m.path(eye(2, EyeField::lidTX), "0 at 1");
    m.path(eye(2, EyeField::lidTY), "-69 at 1, -23 at 10..23, -72 at 30");
    m.path(eye(2, EyeField::lidBX), "0 at 1..28, -1 at 29");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 45 at 11..23, 68 at 30");
    // Keeps both lids of both eyes unrotated, four channels in all.
    for (int s = 1; s <= 2; ++s)
        for (EyeField f : {EyeField::lidTRot, EyeField::lidBRot}) m.path(eye(s, f), "0 at 1");
    ClipProperties props;
    props.soft = false;
    return makeClip(m, {.properties = props,
                        .sounds = {},
                        .mouth = exprMouth("idle"),
                        .everyFrame = false});
}

}  // namespace code_animations
