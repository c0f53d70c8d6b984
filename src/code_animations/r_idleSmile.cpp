#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// A short happy idle: the cheeks push the bottom lids up, the body sways from side to side with the
// head tilting after it, and the ears bob.
namespace code_animations {

AnimClip r_idleSmile() {
    const Pose rest = restPose();
    const int smileLid = 42;
    Motion m(100);
    m.pose(1, rest);
    m.pose(8, Pose(rest).body(-3, 0).lidsBottom(smileLid).look(0, -2), Ease::outSine);
    auto sway = [&](int side) {
        return Pose(rest).root(765 + 2 * side, 1, 2 * side).body(-2, 4 * side).neck(3 * side).head(7 * side)
            .arm(1, 38 + 4 * side, -28, 3).arm(2, -42 + 4 * side, -21, -3).ears(-7 * side, -7 * side)
            .lidsBottom(smileLid).look(3 * side, -1);
    };
    m.pose(22, sway(1));
    m.pose(38, sway(-1));
    m.pose(54, sway(1));
    // A bigger squeeze of happiness before settling.
    m.pose(66, Pose(rest).root(765, 4, 0).body(2, 0).neck(-3).head(-2).lidsBottom(smileLid - 8).lidsTop(-50)
                   .arm(1, 26, -50, 8).arm(2, -30, -44, -8).ears(8, -8));
    m.pose(76, Pose(rest).body(-4, 0).lidsBottom(smileLid).ears(-4, 4), Ease::outBack);
    m.pose(88, Pose(rest).lidsBottom(smileLid + 6));
    m.pose(100, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 3);
    m.lag({Ch::neck}, 1);
    m.blink(45);
    return makeClip(m, {.properties = idleProperties(), .sounds = {}, .mouth = exprMouth("smile")});
}

}  // namespace code_animations
