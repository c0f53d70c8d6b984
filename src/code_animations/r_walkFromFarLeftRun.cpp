/*
 * Builds a 50-frame run-in on one Motion, using lists of keys in place of the text paths of the
 * switch clips. The root's slide sets the timing: the run up to 11, the skid to 20, and then the
 * body's pitch and recovery with the root at rest. The limbs, ears and eyes are keyed around those
 * stages, and a local helper builds the ear flutter. The finished Motion goes to makeClip with a
 * slip sound and an empty set of mouth cues.
 */
#include <algorithm>

#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// The run-in entrance: in from far off the left, a skid to a halt at the centre by frame 20, a pitch
// forward from the sudden stop, settled by 43; the arms finish at 47 and the bottom lids at 50.
namespace code_animations {

namespace {

constexpr Ease slowing = Ease::outQuad;

// The ears flutter after the skid: a value on each frame of 21..32.
std::vector<Point> flutter(int a, int b, int start, int peak, int back) {
    // The lead-in: level at 1..2, start held over 10..12, then a swing to peak at 17 and to back
    // at 19. The caller changes element 1 afterwards, so the order of these keys matters.
    std::vector<Point> pts{at(0, 1, 2), at(start, 10, 12), at(peak, 17), at(back, 19)};
    // These five frames take a and the other seven take b. The gaps are uneven, so ear 1 runs 21,
    // 16, 21, 16, 21, 16, 16, 21, 16, 21, 16, 16.
    const std::vector<int> high{21, 23, 25, 28, 30};
    for (int f = 21; f <= 32; ++f) {
        const bool isHigh = std::find(high.begin(), high.end(), f) != high.end();
        pts.push_back(at(isHigh ? a : b, f, Ease::linear));
    }
    pts.push_back(at(0, 36));
    return pts;
}

}  // namespace

AnimClip r_walkFromFarLeftRun() {
    Motion m(50);
    // Each stretch is slower than the last: 1302 units in the first 10 frames, about 130 a frame,
    // then 116 in 4, or 29 a frame, then 105 in 5, or 21 a frame.
    m.path(Ch::rootX, {at(-758, 1), at(544, 11, slowing), at(660, 15, slowing), at(765, 20, slowing)});
    m.path(Ch::rootY, {at(-5, 1), at(66, 11, 15, slowing), at(0, 20)});
    // No start pose is laid down in this clip, so channels that stay still also need their one key
    // at frame 1.
    m.path(Ch::rootRot, {at(0, 1)});
    m.path(Ch::bodyY, {at(-1, 1)});
    // The body is still leaning back when the root stops at 20; it then pitches to 32 by frame 32,
    // swings past upright to -5 and settles at -1.
    m.path(Ch::bodyRot, {at(-27, 1), at(-10, 6, 12, Ease::outSine), at(-5, 20), at(32, 32, Ease::outSine),
                         at(-5, 39), at(-1, 43)});
    m.path(Ch::neck, {at(-8, 1), at(-9, 6, 12), at(-19, 20), at(13, 31, 33), at(0, 43)});
    m.path(Ch::head, {at(-13, 1), at(2, 6, 20), at(-8, 27, 29), at(-11, 38, 39), at(1, 43)});

    // Arms 1 and 3 stay flung out at 69 through the whole pitch, 20..32, and come down only as the
    // body recovers.
    m.path(arm(1, Joint::whole), {at(-84, 1, 6), at(69, 20, 32), at(56, 43), at(41, 47)});
    m.path(arm(1, Joint::bot), {at(4, 1, 6), at(-94, 11), at(-4, 20, 32), at(2, 39, 43), at(-28, 47)});
    m.path(arm(1, Joint::end), {at(-30, 1, 32), at(2, 39), at(3, 46)});
    m.path(arm(2, Joint::whole), {at(-76, 1, 9), at(-74, 10, 12), at(-82, 23, 24), at(-58, 43), at(-34, 47)});
    m.path(arm(2, Joint::bot), {at(4, 1, 6), at(43, 11), at(9, 20, 32), at(-6, 39, 43), at(-15, 47)});
    m.path(arm(2, Joint::end), {at(-8, 1, 32), at(0, 39)});
    m.path(arm(3, Joint::whole), {at(-84, 1, 6), at(69, 20, 32), at(59, 43), at(24, 47)});
    m.path(arm(3, Joint::bot), {at(1, 1, 6), at(-88, 11), at(-8, 20, 32), at(2, 39, 43), at(-28, 47)});
    m.path(arm(3, Joint::end), {at(-11, 1, 32), at(0, 39)});
    m.path(arm(4, Joint::whole), {at(-76, 1, 6), at(-88, 11), at(-69, 20, 24), at(-57, 42, 43), at(-22, 47)});
    m.path(arm(4, Joint::bot), {at(6, 1, 6), at(14, 11), at(4, 20, 32), at(-19, 39, 43), at(-21, 45)});
    m.path(arm(4, Joint::end), {at(2, 1, 35), at(0, 38)});

    // The stride starts wide, with legs 1 and 3 at 36 and 30 against -96 and -102 for legs 2 and
    // 4. By 11 all four thighs lie between -28 and -37 for the skid. Afterwards legs 1 and 3 swing
    // the other way, peaking at 32 with the body's pitch, while legs 2 and 4 are down by 25.
    m.path(leg(1, Joint::whole), {at(36, 1), at(-37, 6), at(-35, 10, 20), at(26, 32), at(0, 39)});
    m.path(leg(1, Joint::bot), {at(71, 1, 6), at(4, 11, 21), at(0, 24)});
    m.path(leg(1, Joint::end), {at(-5, 1, 6), at(23, 11, 20), at(0, 25)});
    m.path(leg(2, Joint::whole), {at(-96, 1), at(-34, 11, 20), at(0, 25)});
    m.path(leg(2, Joint::bot), {at(-115, 1), at(-34, 6, Ease::outQuad), at(-6, 11, 20), at(0, 25)});
    m.path(leg(2, Joint::end), {at(39, 1), at(-15, 6), at(-27, 11, 20), at(0, 25)});
    m.path(leg(3, Joint::whole), {at(30, 1), at(-39, 6), at(-36, 10, 20), at(29, 32), at(-1, 39)});
    m.path(leg(3, Joint::bot), {at(68, 1, 6), at(4, 11, 21), at(0, 25)});
    m.path(leg(3, Joint::end), {at(-10, 1, 6), at(30, 11, 20), at(0, 25)});
    m.path(leg(4, Joint::whole), {at(-102, 1), at(-28, 11, 20), at(-1, 25)});
    m.path(leg(4, Joint::bot), {at(-116, 1), at(-38, 6, Ease::outQuad), at(2, 11, 21), at(0, 24)});
    m.path(leg(4, Joint::end), {at(39, 1), at(-4, 6), at(-27, 11, 20), at(0, 25)});
    // Written a turn round: the second thigh's stride (264) and its shin and foot on landing (360, -360).
    m.turned(leg(2, Joint::whole), 1, 1, 1).turned(leg(2, Joint::bot), 25, 25, 1).turned(leg(2, Joint::end), 25, 25, -1);

    m.path(ear(1), flutter(21, 16, -49, 23, 14));
    // Ear 2 peaks a frame later than ear 1.
    auto ear2 = flutter(-27, -19, 53, -29, -22);
    // Replaces the key that flutter set over 10..12: the value 53 and the end at 12 stay, and only
    // the arrival moves to 11.
    ear2[1] = at(53, 11, 12);
    m.path(ear(2), ear2);

    m.path(eye(1, EyeField::irisX), {at(-2, 1), at(-8, 5, 6), at(5, 11, 20), at(13, 23, 27), at(9, 31, 39)});
    m.path(eye(1, EyeField::irisY), {at(14, 1), at(-12, 11, 20), at(-9, 23, 27), at(1, 31, 36), at(-8, 39)});
    m.path(eye(2, EyeField::irisX), {at(-1, 1), at(-10, 5, 7), at(-6, 11, 20), at(-11, 23, 27), at(-6, 31, 39)});
    m.path(eye(2, EyeField::irisY), {at(12, 1), at(-12, 11, 22), at(-11, 23, 27), at(2, 31, 36), at(-7, 39)});
    for (int s = 1; s <= 2; ++s) {
        const int x = s == 1 ? -1 : 0;
        // The lower lid's narrowest value, from which its other squint keys are offset. Eye 1 goes
        // 64, 25, 17, 26, 65 and eye 2 goes 64, 23, 15, 24, 65. The upper lids stay at lidTopOpen,
        // so the lower ones make the whole squint.
        const int shut = s == 1 ? 17 : 15;
        m.path(eye(s, EyeField::lidTX), {at(x, 1)});
        m.path(eye(s, EyeField::lidTY), {at(lidTopOpen, 1)});
        m.path(eye(s, EyeField::lidTRot), {at(0, 1)});
        m.path(eye(s, EyeField::lidBX), {at(x, 1)});
        m.path(eye(s, EyeField::lidBRot), {at(0, 1)});
        m.path(eye(s, EyeField::lidBY), {at(64, 1), at(shut + 8, 11, 20), at(shut, 23, 36), at(shut + 9, 39, 46),
                                         at(65, 50, Ease::linear)});
    }

    ClipProperties props;
    props.stopsAll = false;
    props.soft = true;
    props.flexMouth = true;
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{4, "slip"}}),
                        .mouth = fixedMouth({}),
                        .everyFrame = false});
}

}  // namespace code_animations
