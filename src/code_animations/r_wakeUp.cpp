/*
 * Builds the 40-frame jump from sleep to standing, starting from the same crouch that the snore
 * uses. Root and body heights set the timing, with the top of the leap at 8, the squat at 15 and
 * standing from 20, and the limb paths are keyed around those frames. Besides the motion, the clip
 * carries shadow and eye events, a bell on frame 1 and a follow-up clip.
 */
#include "code_animations/clips.hpp"
#include "code_animations/sleep_pose.hpp"

// Woken with a start: the bell, the eyes snap open, a leap out of the crouch with the arms thrown
// up, a squat landing, standing up, a look to the left and to the right, and a settle from which
// the laugh follows.
namespace code_animations {

AnimClip r_wakeUp() {
    Motion m(40);
    // Arm 2 and the ears depart from the crouch here, with the same values that open their paths
    // below: -11, -5, 0 and -44, 36.
    m.pose(1, Pose(sleepingCrouch()).arm(2, -11, -5, 0).ears(-44, 36));
    // Smaller is higher: the root rises from 86 to -178, drops past its standing height to 33 in
    // the squat, and stands at 0. Each ease belongs to the stretch that ends at its key, so the
    // rise slows towards the top and the fall gathers speed.
    m.path(Ch::rootY, "86 at 1, -178 at 8 outSine, 33 at 15 inQuad, 0 at 20..40");
    m.path(Ch::bodyY, "67 at 1, -12 at 8, 38 at 15, 5 at 20..40");
    m.path(Ch::bodyRot, "0 at 1..20, 2 at 25, -4 at 30..35, -1 at 40");
    m.path(Ch::neck, "-1 at 1, 2 at 5..13, 11 at 22..25, -9 at 30, -7 at 36, 6 at 40");
    m.path(Ch::head, "-3 at 1, 11 at 5..10, 0 at 15, -3 at 20..25, 14 at 30..35, -6 at 40");
    m.path(arm(1, Joint::whole), "-1 at 1, 122 at 8, 42 at 15, 52 at 22, 38 at 40");
    m.path(arm(1, Joint::bot), "4 at 1, 6 at 3, 0 at 8, 7 at 11, -29 at 20..25, -1 at 30..35, -21 at 40");
    m.path(arm(1, Joint::end), "-3 at 1..30, 11 at 35, 12 at 38");
    m.path(arm(2, Joint::whole), "-11 at 1, -127 at 8, -45 at 15, -48 at 20..31, -34 at 40");
    m.path(arm(2, Joint::bot), "-5 at 1, 2 at 8, -2 at 10, 1 at 15, -17 at 20, -15 at 25, -18 at 31, -9 at 40");
    m.path(arm(2, Joint::end), "0 at 1..20, 20 at 25, 0 at 30, -3 at 39");
    m.path(arm(3, Joint::whole), "-6 at 1, 56 at 5, 52 at 8, 56 at 10, 43 at 15, 46 at 21, 21 at 40");
    m.path(arm(3, Joint::bot), "6 at 1, 2 at 8, 5 at 10, -66 at 15, -94 at 21..25, -12 at 30, -9 at 35, -23 at 40");
    m.path(arm(3, Joint::end), "0 at 1..30, 28 at 35..38");
    m.path(arm(4, Joint::whole), "4 at 1, -67 at 5, -54 at 8, -67 at 10, -36 at 22, -40 at 30, -21 at 40");
    m.path(arm(4, Joint::bot), "6 at 1, -33 at 15, -7 at 20..25, -61 at 30..35, -15 at 40");
    m.path(arm(4, Joint::end), "0 at 1..20, 19 at 25, 0 at 30");
    m.path(leg(1, Joint::whole), "6 at 1, 30 at 8, 1 at 20");
    // The shins are nearly straight in the air and bend the other way on landing, here from 6 to
    // -41, while the feet turn by the opposite sign. All four legs have that landing key at 15,
    // together with the root.
    m.path(leg(1, Joint::bot), "44 at 1, 6 at 5..10, -41 at 15, 1 at 20");
    m.path(leg(1, Joint::end), "-51 at 1, -5 at 5..10, 26 at 15, -5 at 20");
    m.path(leg(2, Joint::whole), "-13 at 1, -30 at 8, -20 at 10..15, -1 at 20");
    m.path(leg(2, Joint::bot), "38 at 1, 4 at 5..10, -43 at 15, -2 at 20");
    m.path(leg(2, Joint::end), "-48 at 1, -14 at 5..10, 22 at 15, 1 at 20");
    m.path(leg(3, Joint::whole), "-5 at 1, 40 at 8, -1 at 20");
    m.path(leg(3, Joint::bot), "55 at 1, 3 at 5..10, -40 at 15, -2 at 20");
    m.path(leg(3, Joint::end), "-51 at 1, 4 at 5..10, 30 at 15, 5 at 20");
    m.path(leg(4, Joint::whole), "-3 at 1, -34 at 8, -2 at 20");
    m.path(leg(4, Joint::bot), "47 at 1, 2 at 5..10, -39 at 15, -1 at 20");
    m.path(leg(4, Joint::end), "-49 at 1, -5 at 5..10, 28 at 15, -1 at 20");
    // The ears flap on shared frames with opposite signs. Ear 1 swings from -44 to 24 and then
    // only to 11, so the second flap is weaker.
    m.path(ear(1), "-44 at 1, 24 at 5, -44 at 9, 11 at 13, -44 at 17, -15 at 23");
    m.path(ear(2), "36 at 1, -15 at 5, 36 at 9, -11 at 13, 36 at 17, 17 at 23");
    irisOutline(m, 1, "(-2, 14) at 1, (0, 1) at 5..20, (-16, 2) at 25, (14, 0) at 30..35, (0, 1) at 40");
    irisOutline(m, 2, "(1, 14) at 1, (0, 1) at 5..20, (-15, 2) at 25, (13, 0) at 30..35, (2, 1) at 40");
    // The lids open in even steps, every frame to 5, and are left so.
    m.path(eye(1, EyeField::lidTY), "-18 at 1, -67 at 5 linear");
    m.path(eye(1, EyeField::lidTX), "-1 at 1, -2 at 5 linear");
    m.path(eye(1, EyeField::lidBY), "30 at 1, 69 at 5 linear");
    m.path(eye(1, EyeField::lidBX), "-1 at 1, 2 at 5 linear");
    m.path(eye(2, EyeField::lidTY), "-23 at 1, -69 at 5 linear");
    m.path(eye(2, EyeField::lidBY), "23 at 1, 68 at 5 linear");
    m.path(eye(2, EyeField::lidBX), "0 at 1, 4 at 5 linear");

    ClipProperties p;
    // Frame 1 is already the sleeping crouch, so no tween into it is wanted.
    p.skipTransition = true;
    p.stopsAll = true;
    p.soft = false;
    // Each event carries its own frame as curFr, so the loop keeps the two in step. The range 1 to
    // 15 runs from the first key to the landing.
    for (int f : {1, 4, 8, 12})
        p.events[f].push_back(creature::ShadowRatioEvent{.curFr = f, .minFr = 1, .maxFr = 15, .invert = true});
    p.events[6].push_back(creature::GrowEyesEvent{});
    // The laugh is chosen by its name as a string, so the compiler will not notice if that clip is
    // renamed.
    p.animOnComplete = {.kind = creature::ClipFollowUp::Kind::playClip, .clip = "smileLaugh"};
    return makeClip(m, {.properties = p,
                        .sounds = sounds({{1, "wakeUpBell"}}),
                        .mouth = exprMouth("scared"),
                        .everyFrame = false});
}

}  // namespace code_animations
