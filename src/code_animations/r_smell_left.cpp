#include "code_animations/clips.hpp"
#include "code_animations/smell_kit.hpp"

// A sniff towards the screen's left: the body leans over, the neck reaches out while the head keeps
// the face near level, two sniffs with the eyes narrowed, a smile, and back.
namespace code_animations {

AnimClip r_smell_left() {
    Motion m(35);
    m.pose(1, Pose(restPose()).body(-1, -1).head(1).arm(1, 34, -51, 0).arm(2, -30, -39, 0).arm(3, 23, -49, 0)
                  .arm(4, -19, -51, 0).leg(2, -1, -1, 1).leg(4, 0, 1, -1));
    m.path(Ch::bodyRot, "-1 at 1, -13 at 11..24, -1 at 35");
    m.path(Ch::neck, "0 at 1, -37 at 13, -32 at 15, -36 at 17, -28 at 21, -32 at 24, 0 at 35");
    m.path(Ch::head, "1 at 1, 42 at 13, 36 at 15, 41 at 17, 25 at 19, 36 at 24, 1 at 35");
    m.path(arm(1, Joint::whole), "34 at 1, 30 at 11..24, 34 at 34");
    m.path(arm(1, Joint::bot), "-51 at 1, -38 at 11..24, -51 at 34");
    m.path(arm(2, Joint::whole), "-30 at 1, -31 at 3, -32 at 17, -31 at 33, -30 at 34");
    m.path(arm(2, Joint::bot), "-39 at 1, -19 at 11..24, -39 at 35");
    m.path(arm(3, Joint::whole), "23 at 1, 20 at 11..24, 23 at 33");
    m.path(arm(3, Joint::bot), "-49 at 1, -17 at 11..24, -49 at 35");
    m.path(arm(4, Joint::whole), "-19 at 1, -14 at 9..26, -19 at 34");
    m.path(arm(4, Joint::bot), "-51 at 1, -11 at 11..24, -51 at 35");
    m.path(leg(2, Joint::whole), "-1 at 1, -10 at 7..30, -1 at 35");
    m.path(leg(2, Joint::bot), "-1 at 1, 2 at 7..32, -1 at 35");
    m.path(leg(2, Joint::end), "1 at 1, -10 at 7..30, 1 at 35");
    m.path(leg(4, Joint::whole), "0 at 1, -16 at 7..30, 0 at 35");
    m.path(leg(4, Joint::end), "-1 at 1, -4 at 7..30, -1 at 33");
    smellEarsAndEyes(m);
    smellStartTurns(m);
    // The fourth thigh stands upright at 360 and comes back to -360.
    m.turned(leg(4, Joint::whole), 1, 1, 1).turned(leg(4, Joint::whole), 35, 35, -1);
    return makeClip(m, {.properties = smellProperties(), .sounds = {}, .mouth = smellMouth(),
                        .everyFrame = false});
}

}  // namespace code_animations
