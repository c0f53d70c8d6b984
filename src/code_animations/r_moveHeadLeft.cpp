#include "code_animations/clips.hpp"
#include "code_animations/head_move_kit.hpp"

// The head pushed to the left: a wind-up to the left, a swing back past upright and a dying
// counter-swing, the arms swinging with it; then the face alone, a blink and a glance aside.
namespace code_animations {

AnimClip r_moveHeadLeft() {
    Motion m(48);
    m.path(Ch::rootX, "765 at 1");
    m.path(Ch::rootY, "0 at 1");
    m.path(Ch::rootRot, "0 at 1");
    m.path(Ch::bodyY, "-1 at 1");
    m.path(Ch::bodyRot, "0 at 1, -6 at 9, 4 at 17, -2 at 24, 0 at 30");
    m.path(Ch::neck, "0 at 1, -20 at 11, 2 at 17, -6 at 24, 1 at 29, 0 at 32");
    m.path(Ch::head, "0 at 1, -15 at 10, 11 at 18, -5 at 24, 3 at 29, 0 at 34");
    m.path(arm(1, Joint::whole), "38 at 1, 16 at 10, 30 at 18, 22 at 26, 19 at 35");
    m.path(arm(1, Joint::bot), "-29 at 1, 0 at 10, -40 at 17, -20 at 26, -8 at 35");
    m.path(arm(1, Joint::end), "0 at 1, 4 at 10, -10 at 20, -21 at 35");
    m.path(arm(2, Joint::whole), "-30 at 1, -38 at 10, -10 at 17, -28 at 26, -22 at 35");
    m.path(arm(2, Joint::bot), "-8 at 1, -26 at 12, 0 at 20, -16 at 35");
    m.path(arm(2, Joint::end), "0 at 1, -18 at 18, 0 at 36");
    m.path(arm(3, Joint::whole), "13 at 1, 7 at 8, 21 at 17, 1 at 26, 3 at 34");
    m.path(arm(3, Joint::bot), "-15 at 1, 2 at 10, -26 at 18, -9 at 36");
    m.path(arm(3, Joint::end), "0 at 1, 25 at 10, -43 at 18, 0 at 35");
    m.path(arm(4, Joint::whole), "-21 at 1, 1 at 10, -23 at 18, -5 at 36");
    m.path(arm(4, Joint::bot), "-21 at 1, -2 at 10, -28 at 18, -3 at 36");
    m.path(arm(4, Joint::end), "0 at 1, 1 at 12, 0 at 23");
    for (int s = 1; s <= 4; ++s)
        for (Joint j : {Joint::whole, Joint::bot, Joint::end}) m.path(leg(s, j), "0 at 1");
    headMoveFace(m);
    headMoveTurns(m, 35);
    // The second forearm's upright key and the second hand's dip are written a turn round too.
    m.turned(arm(2, Joint::bot), 20, 20, 1).turned(arm(2, Joint::end), 18, 18, 1);
    headMoveLeftIrises(m);
    return makeClip(m, {.properties = headMoveProperties(),
                        .sounds = sounds({{4, "head_move"}}),
                        .mouth = dragMouth(6, true),
                        .everyFrame = false,
                        .keys = headMoveKeys("bodyGr 20 30, headNeckGr 25 32, headGr 27 34, "
                                             "arms[1].whole 24 35, arms[1].botGr 27 35, arms[1].handGr 8 35, "
                                             "arms[2].whole 28 35, arms[2].botGr 20 35, arms[2].handGr 10 36, "
                                             "arms[3].whole 25 34, arms[3].botGr 29 36, arms[3].handGr 31 35, "
                                             "arms[4].whole 22 36, arms[4].botGr 25 36, arms[4].handGr 3 23",
                                             true)});
}

}  // namespace code_animations
