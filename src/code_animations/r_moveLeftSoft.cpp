#include "code_animations/clips.hpp"
#include "code_animations/head_move_kit.hpp"

// Pushed gently to the left: the whole creature leans left on its feet and rises a little, holds the
// lean with the head kept nearly level against it, rights itself and sways past upright, and
// settles; the face is that of the head turns.
namespace code_animations {

AnimClip r_moveLeftSoft() {
    Motion m(48);
    m.path(Ch::rootX, "765 at 1");
    m.path(Ch::rootY, "0 at 1, -3 at 7..22, 0 at 23");
    m.path(Ch::rootRot, "0 at 1, -12 at 9..15, -11 at 16, 0 at 25");
    m.path(Ch::bodyY, "-1 at 1");
    m.path(Ch::bodyRot, "0 at 1, -22 at 9, -25 at 16, 6 at 25, 4 at 26, -3 at 30, 0 at 35");
    m.path(Ch::neck, "0 at 1, 8 at 9, 10 at 16, 4 at 25, 0 at 31");
    m.path(Ch::head, "0 at 1, 23 at 9, 17 at 16, -11 at 25, -8 at 26, 6 at 30, 0 at 35");
    m.path(arm(1, Joint::whole), "35 at 1, 22 at 9, 30 at 16, 4 at 25, -2 at 30, 26 at 35");
    m.path(arm(1, Joint::bot), "-24 at 1, 6 at 10, -10 at 18, 2 at 25, -20 at 35");
    m.path(arm(1, Joint::end), "0 at 1, 15 at 12, 4 at 25, 0 at 35");
    m.path(arm(2, Joint::whole), "-26 at 1, -40 at 9, -30 at 16, 3 at 25, -10 at 30, -17 at 35");
    m.path(arm(2, Joint::bot), "-15 at 1, 1 at 10, -8 at 20, -3 at 34");
    m.path(arm(2, Joint::end), "-3 at 1, 12 at 12, -8 at 25, -17 at 35");
    m.path(arm(3, Joint::whole), "0 at 1, 12 at 9, 13 at 14, 0 at 25");
    m.path(arm(3, Joint::bot), "0 at 1, 7 at 10, -3 at 22, 0 at 35");
    m.path(arm(3, Joint::end), "0 at 1, -6 at 10, 0 at 24");
    m.path(arm(4, Joint::whole), "0 at 1, -31 at 9, -32 at 14, 1 at 25, -4 at 30, 0 at 34");
    m.path(arm(4, Joint::bot), "0 at 1, 10 at 10, -5 at 22, 0 at 35");
    m.path(arm(4, Joint::end), "0 at 1, -4 at 12, 0 at 34");
    m.path(leg(1, Joint::whole), "0 at 1");
    m.path(leg(1, Joint::bot), "0 at 1");
    m.path(leg(1, Joint::end), "0 at 1, 10 at 9..16, 0 at 25");
    m.path(leg(2, Joint::whole), "0 at 1, -14 at 9..16, 0 at 25");
    m.path(leg(2, Joint::bot), "0 at 1, -1 at 5..12, 0 at 15");
    m.path(leg(2, Joint::end), "0 at 1, 8 at 9, 0 at 16");
    m.path(leg(3, Joint::whole), "0 at 1, -1 at 12, 0 at 25");
    m.path(leg(3, Joint::bot), "0 at 1, -1 at 2, 0 at 3");
    m.path(leg(3, Joint::end), "0 at 1, 12 at 8..16, 0 at 25");
    m.path(leg(4, Joint::whole), "0 at 1, -14 at 9..16, 0 at 25");
    m.path(leg(4, Joint::bot), "0 at 1, -1 at 3, 0 at 5");
    m.path(leg(4, Joint::end), "0 at 1, 15 at 8, 0 at 16");
    headMoveFace(m);
    // Written a turn round: the second arm's start and end, its forearm's one key above 0, the fourth
    // arm's lean and rest, the fourth forearm's rise, and the mirrored legs' rest.
    m.turned(arm(2, Joint::whole), 1, 1, 1).turned(arm(2, Joint::whole), 35, 35, 1);
    m.turned(arm(2, Joint::end), 35, 35, 1);
    m.turned(arm(2, Joint::bot), 10, 10, -1);
    m.turned(arm(4, Joint::whole), 1, 24, 1).turned(arm(4, Joint::whole), 34, 34, 1);
    m.turned(arm(4, Joint::bot), 3, 17, -1);
    mirroredThighsRound(m);
    headMoveLeftIrises(m);
    return makeClip(m, {.properties = headMoveProperties(),
                        .sounds = sounds({{4, "body_move_short"}}),
                        .mouth = dragMouth(6, true),
                        .everyFrame = false,
                        .keys = headMoveKeys("char 18 25, bodyGr 28 35, headNeckGr 16 31, headGr 32 35, "
                                             "arms[1].whole 29 35, arms[1].botGr 28 35, arms[1].handGr 25 35, "
                                             "arms[2].whole 33 35, arms[2].botGr 18 34, arms[2].handGr 25 35, "
                                             "arms[3].whole 20 25, arms[3].botGr 24 35, arms[3].handGr 14 24, "
                                             "arms[4].whole 28 34, arms[4].botGr 23 35, arms[4].handGr 21 34, "
                                             "legs[1].foot 16 25, legs[2].whole 17 25, legs[2].botGr 5 15, "
                                             "legs[2].foot 12 16, legs[3].whole 3 25, legs[3].botGr 3 3, "
                                             "legs[3].foot 16 25, legs[4].whole 17 25, legs[4].botGr 3 5, "
                                             "legs[4].foot 13 16",
                                             true)});
}

}  // namespace code_animations
