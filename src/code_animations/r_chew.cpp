#include "code_animations/clips.hpp"
#include "code_animations/clip_kit.hpp"

// Chewing in place: three bobs of the body with the three chews of the mouth, a contented squint,
// hands swinging gently with the bobs, then an ear flick and a blink.
namespace code_animations {

AnimClip r_chew() {
    Motion m(51);
    Pose start = restPose();
    // The mirrored legs and the right arms are written a full turn round, as they always were.
    start.leg(2, 360, 0, 0).leg(4, 360, 0, 0);
    start.arm(1, 39, -30, 0).arm(2, 330, -12, 0).arm(3, 24, -28, 0).arm(4, 329, -29, -3);
    m.pose(1, start);
    m.path(Ch::bodyY, "-1 at 1, 11 at 6, -1 at 12, 11 at 18, -1 at 25, 11 at 32, -1 at 40");
    m.path(arm(1, Joint::whole), "39 at 1, 41 at 8, 39 at 14, 41 at 20, 40 at 27, 39 at 34");
    m.path(arm(1, Joint::bot), "-30 at 1, -29 at 10, -30 at 20, -29 at 32, -30 at 46");
    m.path(arm(1, Joint::end), "0 at 1, 5 at 8, 2 at 14, 9 at 25, 0 at 39");
    m.path(arm(2, Joint::whole), "330 at 1, 328 at 12, 330 at 25, 329 at 38, 330 at 50");
    m.path(arm(2, Joint::bot), "-12 at 1, -14 at 8, -10 at 20, -14 at 34, -9 at 51");
    m.path(arm(2, Joint::end), "0 at 1, -6 at 8, -2 at 16, -22 at 32, 0 at 40");
    m.path(arm(3, Joint::whole), "24 at 1, 27 at 10, 25 at 22, 27 at 34, 24 at 49");
    m.path(arm(3, Joint::bot), "-28 at 1, -21 at 12, -26 at 24, -22 at 36, -28 at 49");
    m.path(arm(3, Joint::end), "0 at 1, 6 at 10, 2 at 20, 12 at 32, 0 at 40");
    m.path(arm(4, Joint::whole), "329 at 1, 334 at 10, 331 at 22, 334 at 34, 329 at 48");
    m.path(arm(4, Joint::bot), "-29 at 1, -23 at 12, -27 at 26, -24 at 36, -29 at 48");
    m.path(arm(4, Joint::end), "-3 at 1, 15 at 18, 6 at 25, 26 at 32, 0 at 40");
    m.path(ear(1), "0 at 1, -24 at 4, -4 at 7, -10 at 28, -12 at 35, -24 at 39, 20 at 44, 0 at 51");
    m.path(ear(2), "0 at 1, 19 at 4, -2 at 7, 9 at 29..35, 15 at 39, -25 at 44, 0 at 51");
    irisOutline(m, 1, "(-8, 1) at 1, (5, -12) at 7, (13, -9) at 19, (9, -8) at 35");
    irisOutline(m, 2, "(-10, 1) at 1, (-6, -12) at 7, (-11, -11) at 19, (-6, -7) at 35");
    for (int set = 1; set <= 2; ++set) m.path(eye(set, EyeField::lidTY), "-69 at 1..45, -35 at 48, -69 at 51");
    // Keys written a full turn round: the second hand's dip, the fourth arm's last forearm keys and the
    // fourth hand's peak, and every key of the right ear at or below 0.
    m.turned(arm(2, Joint::end), 32, 32, 1);
    m.turned(arm(4, Joint::bot), 43, 48, 1);
    m.turned(arm(4, Joint::end), 29, 33, -1);
    m.turned(ear(2), 1, 1, 1).turned(ear(2), 7, 13, 1).turned(ear(2), 42, 51, 1);
    m.path(eye(1, EyeField::lidBY), "64 at 1, 25 at 7..16, 17 at 18..19, 26 at 35..45, 17 at 48, 68 at 51");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 23 at 7..16, 15 at 18..19, 24 at 35..45, 12 at 48, 64 at 51");

    ClipProperties p;
    p.soft = true;
    p.stopsAll = true;
    p.flexMouth = true;
    p.skipTransition = false;
    auto mouth = [](const creature::ClipMouthParams& ctx) {
        creature::MouthCues cues;
        const long n = ctx.random ? ctx.random->between(1, 3) : 1;
        cues[1] = {.expr = "chew", .seq = "chew_seq1", .voice = "chew" + std::to_string(n)};
        cues[17] = {.expr = "chew", .seq = "chew_seq2", .voice = std::nullopt};
        cues[33] = {.expr = "chew", .seq = "chew_seq3", .voice = std::nullopt};
        return cues;
    };
    return makeClip(m, {.properties = p, .sounds = {}, .mouth = mouth,
                        .everyFrame = false,
                        .keys = keyPlans("bodyGr 40 40, arms[1].whole 9 34, arms[1].botGr 13 46, arms[1].handGr 24 39, "
                                         "arms[2].whole 7 50, arms[2].botGr 17 51, arms[2].handGr 33 40, "
                                         "arms[3].whole 7 49, arms[3].botGr 19 49, arms[3].handGr 26 40, "
                                         "arms[4].whole 12 48, arms[4].botGr 17 48, arms[4].handGr 37 40, "
                                         "ears[1] 31 51, ears[2] 36 51, eyes[1].iris 17 35, eyes[2].iris 17 35, "
                                         "eyes[1].lidT 7 51, eyes[2].lidT 7 51, eyes[1].lidB 19 51, eyes[2].lidB 19 51")});
}

}  // namespace code_animations
