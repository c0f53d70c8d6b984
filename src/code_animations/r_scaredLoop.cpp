#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Lasting fear, played once or three times: cowering and trembling, the teeth chattering, a peek to
// each side; the last frame joins the first.
namespace code_animations {

AnimClip r_scaredLoop() {
    const Pose cower = cowerPose();
    Motion m(44);
    m.pose(1, cower);
    m.pose(10, Pose(cower).look(-13, -3).head(-6).neck(5).lidsTop(-58));
    m.pose(16, Pose(cower).root(765, 16, 0).body(20, 0).look(-4, 0).lidsTop(-48).lidsBottom(50).ears(-36, 36));
    m.pose(26, Pose(cower).look(13, -3).head(5).neck(9).lidsTop(-60));
    m.pose(34, Pose(cower).root(765, 15, 0).body(19, 0).look(3, 1).lidsTop(-50).lidsBottom(52).ears(-34, 34));
    m.pose(44, cower);
    m.shake(Ch::rootX, 2, 42, 3, 1);
    m.shake(arm(1, Joint::bot), 3, 41, 3, 2);
    m.shake(arm(2, Joint::bot), 3, 41, 3, 2);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    return makeClip(m, {.properties = softProperties(),
                        .sounds = {},
                        .mouth = fixedMouth({{1, {.expr = "sad_cry", .seq = "scaredLoop_seq", .voice = std::nullopt}}})});
}

}  // namespace code_animations
