#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// A sad idle, played once or three times in a row, so it ends in the pose it begins with: slumped,
// head and ears drooping, the lids half down; a long sigh, a slow look away and back, a slow blink.
namespace code_animations {

namespace {

Pose slumped() {
    Pose p = restPose();
    p.root(restCharX, 6, 0).body(9, 0).neck(6).head(-5).look(-1, 7).lidsTop(-40).lidsBottom(58).ears(-22, 22);
    p.arm(1, 12, -10, 0).arm(2, -14, -8, -2).arm(3, 6, -12, 0).arm(4, -8, -14, 0);
    return p;
}

}  // namespace

AnimClip r_idleSad() {
    const Pose sad = slumped();
    Motion m(108);
    m.pose(1, sad);
    // The sigh: up on the in-breath, then lower than before.
    m.pose(16, Pose(sad).root(765, 0, 0).body(2, 0).neck(2).head(-2).lidsTop(-46).arm(1, 16, -14, 0).arm(2, -18, -12, -2),
           Ease::inOutSine);
    m.pose(30, Pose(sad).root(765, 10, 0).body(14, 0).neck(9).head(-7).lidsTop(-34).ears(-28, 28), Ease::outSine);
    // A slow look away to the left and back.
    m.hold(50, 62, Pose(sad).root(764, 8, -1).body(11, -2).neck(3).head(-12).look(-10, 6).lidsTop(-36), Ease::inOutCubic);
    m.pose(80, Pose(sad).body(10, 1).neck(7).head(-3).look(2, 8), Ease::inOutCubic);
    // A slow blink.
    m.hold(90, 93, Pose(sad).body(10, 0).lidsTop(-21).lidsBottom(30), Ease::inSine);
    m.pose(100, Pose(sad).lidsTop(-42), Ease::outSine);
    m.pose(108, sad);
    m.lag({Ch::head, ear(1), ear(2)}, 3);
    return makeClip(m, {.properties = idleProperties(),
                        .sounds = {},
                        .mouth = fixedMouth({{1, {.expr = "sad_cry", .seq = "sadIdlePart1_seq", .voice = std::nullopt}},
                                             {37, {.expr = "sad_cry", .seq = "sadIdlePart2_seq", .voice = std::nullopt}},
                                             {73, {.expr = "sad_cry", .seq = "sadIdlePart3_seq", .voice = std::nullopt}}})});
}

}  // namespace code_animations
