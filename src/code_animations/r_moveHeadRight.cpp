/*
 * Fills one Motion channel by channel and hands it to makeClip as a 48-frame clip. Each path
 * string lists values at frames: a range such as 28..35 is a hold, and a lone key such as 0 at 1
 * keeps the channel still. The root keeps its place while trunk and arms swing and settle by 36;
 * the eyes run on into the iris endings taken from the head move kit. The key list at the end
 * repeats timing from the paths, so the two change together.
 */
#include "code_animations/clips.hpp"
#include "code_animations/head_move_kit.hpp"

// The head pushed to the right: its own wind-up and dying swing, the eyes rolling round in a full
// circle meanwhile; then the face of the left turn.
namespace code_animations {

AnimClip r_moveHeadRight() {
    Motion m(48);
    m.path(Ch::rootX, "765 at 1");
    m.path(Ch::rootY, "0 at 1");
    m.path(Ch::rootRot, "0 at 1");
    m.path(Ch::bodyY, "-1 at 1");
    // The swing climbs from the body up: 7 at frame 9, then the neck's 12 at 10, then the head's
    // 16 at 12. Body and neck wait at -1 and 1 until 35, so that all three come to 0 together on
    // 36.
    m.path(Ch::bodyRot, "0 at 1, 7 at 9, -6 at 17, 4 at 24, -1 at 28..35, 0 at 36");
    m.path(Ch::neck, "0 at 1, 12 at 10, -1 at 18, 3 at 25, 1 at 29..35, 0 at 36");
    m.path(Ch::head, "0 at 1, 16 at 12, -16 at 17, 13 at 24, -9 at 30, 0 at 36");
    // The arms do not come back to where they start: this one goes from 38 to 19, the second from
    // -30 to -22. The last frame therefore does not join the first.
    m.path(arm(1, Joint::whole), "38 at 1, 24 at 10, 36 at 18, 21 at 28, 19 at 36");
    m.path(arm(1, Joint::bot), "-29 at 1, 0 at 10, -40 at 17, -20 at 26, -8 at 35");
    m.path(arm(1, Joint::end), "0 at 1, 4 at 10, -10 at 20, -21 at 35");
    m.path(arm(2, Joint::whole), "-30 at 1, -19 at 10, -29 at 18, -15 at 26, -22 at 36");
    m.path(arm(2, Joint::bot), "-8 at 1, -21 at 12, 5 at 20, -16 at 35");
    m.path(arm(2, Joint::end), "0 at 1, -19 at 18, 0 at 36");
    m.path(arm(3, Joint::whole), "13 at 1, 27 at 9, 8 at 18, 20 at 26, 1 at 32, 3 at 36");
    m.path(arm(3, Joint::bot), "-15 at 1, 2 at 10, -26 at 18, -9 at 36");
    m.path(arm(3, Joint::end), "0 at 1, 25 at 10, -43 at 18, 0 at 35");
    m.path(arm(4, Joint::whole), "-21 at 1, -4 at 10, -20 at 18, -10 at 26, -5 at 36");
    m.path(arm(4, Joint::bot), "-21 at 1, -3 at 10, -29 at 18, -3 at 35");
    m.path(arm(4, Joint::end), "0 at 1");
    for (int s = 1; s <= 4; ++s)
        for (Joint j : {Joint::whole, Joint::bot, Joint::end}) m.path(leg(s, j), "0 at 1");
    headMoveFace(m);
    headMoveTurns(m, 36);
    // The second forearm's upright key and the second hand's dip are written a turn round too.
    m.turned(arm(2, Joint::bot), 25, 25, 1).turned(arm(2, Joint::end), 18, 18, 1);
    // The eyes roll round: eye 1 from frame 11, eye 2 from 16.
    m.path(eye(1, EyeField::irisX), outline("-2 at 1, -11 at 10 linear, 12 at 15, 0 at 17..20, -13 at 23, 0 at 26") +
                                        outline(irisEnd1X));
    // With the X path above, this takes eye 1 round in quarter turns: 12, 2 at 15, then 0, -10
    // over 17..20, -13, 0 at 23 and 0, 12 at 26. Keys of X and Y that share a frame must move
    // together, or the iris cuts across the eye instead of circling.
    m.path(eye(1, EyeField::irisY), outline("14 at 1, 11 at 8..12, 2 at 15, -10 at 17..20, 0 at 23, 12 at 26, -13 at 29") +
                                        outline(irisEnd1Y));
    // Eye 2 passes the same corners later: 13, 0 at 20, then 0, -12 at 23 and -10, 0 at 26. It is
    // five frames behind eye 1 at the first of them and three behind at the last.
    m.path(eye(2, EyeField::irisX), outline("-1 at 1, -10 at 10..15, 13 at 20, 0 at 23, -10 at 26") + outline(irisEnd2X));
    m.path(eye(2, EyeField::irisY), outline("12 at 1, 11 at 8..15, 0 at 20, -12 at 23, 0 at 26, 15 at 29") +
                                        outline(irisEnd2Y));
    // For trunk and arms, the second number of each entry is the frame of that channel's last key
    // above, as in bodyGr 21 36 for a body that reaches 0 at 36. The fourth hand has no entry,
    // since its path is a single still key.
    return makeClip(m, {.properties = headMoveProperties(),
                        .sounds = sounds({{4, "head_move"}}),
                        .mouth = dragMouth(6, true),
                        .everyFrame = false,
                        .keys = headMoveKeys("bodyGr 21 36, headNeckGr 21 36, headGr 31 36, "
                                             "arms[1].whole 22 36, arms[1].botGr 28 35, arms[1].handGr 9 35, "
                                             "arms[2].whole 27 36, arms[2].botGr 28 35, arms[2].handGr 12 36, "
                                             "arms[3].whole 26 36, arms[3].botGr 30 36, arms[3].handGr 32 35, "
                                             "arms[4].whole 21 36, arms[4].botGr 23 35, "
                                             "eyes[1].iris 42 48, eyes[2].iris 37 48",
                                             false)});
}

}  // namespace code_animations
