#include "code_animations/clips.hpp"
#include "code_animations/smell_kit.hpp"

// A sniff towards the screen's right. Not the left one mirrored: the upper arms and the first hand
// join in, and the left legs brace.
namespace code_animations {

AnimClip r_smell_right() {
    Motion m(35);
    m.pose(1, Pose(restPose()).body(-1, 0).arm(1, 33, -51, 0).arm(2, -31, -39, 0).arm(3, 22, -49, 0)
                  .arm(4, -20, -51, 0).leg(2, 0, 0, 1));
    m.path(Ch::bodyRot, "0 at 1, 14 at 11..24, 0 at 35");
    m.path(Ch::neck, "0 at 1, 26 at 13, 22 at 15, 26 at 17, 16 at 19, 23 at 21..24, 0 at 35");
    m.path(Ch::head, "0 at 1, -40 at 13, -34 at 15, -40 at 17, -23 at 19, -34 at 22..24, 0 at 35");
    m.path(arm(1, Joint::whole), "33 at 1, 50 at 11..24, 33 at 35");
    m.path(arm(1, Joint::bot), "-51 at 1, -20 at 11..24, -51 at 35");
    m.path(arm(1, Joint::end), "0 at 1, -9 at 11..24, 0 at 35");
    m.path(arm(2, Joint::whole), "-31 at 1, -19 at 11..24, -31 at 35");
    m.path(arm(2, Joint::bot), "-39 at 1, 4 at 11..24, -39 at 35");
    // The third upper arm only twitches between 23 and 24 while the others travel.
    m.path(arm(3, Joint::whole), eachFrame(1, {22, 23, 24, 23, 24, 23, 24, 23, 24, 23}) + outline("24 at 11..24") +
                                     eachFrame(25, {23, 24, 23, 24, 23, 24, 23, 24, 23, 24, 22}));
    m.path(arm(3, Joint::bot), "-49 at 1, -9 at 11..24, -49 at 35");
    m.path(arm(4, Joint::whole), "-20 at 1, -6 at 11..24, -20 at 35");
    m.path(arm(4, Joint::bot), "-51 at 1, 0 at 11..24, -51 at 35");
    m.path(leg(1, Joint::whole), "0 at 1, 17 at 7, 13 at 27, 0 at 35");
    m.path(leg(1, Joint::bot), "0 at 1, -7 at 7, 1 at 29, 0 at 32");
    m.path(leg(2, Joint::whole), "0 at 1, 3 at 7..30, 0 at 34..35");
    m.path(leg(2, Joint::bot), "0 at 1, 6 at 7..30, 0 at 35");
    m.path(leg(3, Joint::whole), "0 at 1, 25 at 7, 21 at 30, 0 at 35");
    m.path(leg(3, Joint::bot), "0 at 1, -6 at 7..30, 0 at 35");
    m.path(leg(3, Joint::end), "0 at 1, -7 at 7..30, 0 at 35");
    m.path(leg(4, Joint::bot), "0 at 1, 3 at 7..30, 0 at 35");
    smellEarsAndEyes(m);
    smellStartTurns(m);
    // The mirrored thighs stand upright at 360, the second comes back to -360.
    mirroredThighsRound(m);
    m.turned(leg(2, Joint::whole), 34, 34, -1);
    return makeClip(m, {.properties = smellProperties(), .sounds = {}, .mouth = smellMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
