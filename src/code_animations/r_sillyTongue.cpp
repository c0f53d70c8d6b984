#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Tongue out and a spit to the screen's left at 13: it draws back, thrusts its head to the left,
// shakes it with the tongue out, and comes back.
namespace code_animations {

AnimClip r_sillyTongue() {
    const Pose rest = restPose();
    Motion m(40);
    m.pose(1, rest);
    // Drawing back and up, eyes screwed up.
    m.pose(10, Pose(rest).root(770, -6, 3).body(-4, 5).neck(6).head(8).lidsTop(-40).lidsBottom(44)
                   .arm(1, 30, -50, 0).arm(2, -46, -40, -5).ears(10, 10), Ease::outSine);
    // The spit: head thrust to the left.
    m.pose(13, Pose(rest).root(758, 4, -4).body(3, -8).neck(-10).head(-12).lidsTop(-30).lidsBottom(36)
                   .arm(1, 48, -20, 10).arm(2, -20, -60, -5).ears(-18, -18).look(-8, 0), Ease::inQuad);
    // Head shakes, the tongue wagging.
    m.pose(17, Pose(rest).root(760, 2, -2).body(1, -5).neck(-6).head(6).lidsTop(-36).ears(8, 8));
    m.pose(21, Pose(rest).root(761, 2, -2).body(1, -5).neck(-6).head(-10).lidsTop(-36).ears(-12, -12));
    m.pose(25, Pose(rest).root(762, 2, -1).body(0, -3).neck(-4).head(5).lidsTop(-40).ears(6, 6));
    m.pose(28, Pose(rest).root(763, 1, -1).body(0, -2).neck(-3).head(-6).lidsTop(-44).ears(-6, -6));
    m.pose(34, Pose(rest).root(765, -2, 0).body(-2, 1).neck(1).head(2).look(2, -1), Ease::outBack);
    m.pose(40, rest);
    m.lag({ear(1), ear(2)}, 2);
    ClipProperties props = softProperties();
    props.flexMouth = false;
    return makeClip(m, {.properties = props,
                        .sounds = {},
                        .mouth = [](const creature::ClipMouthParams& ctx) -> creature::MouthCues {
                            const std::string n = std::to_string(ctx.random->between(1, 5));
                            return {{1, {.expr = "silly_tongue", .seq = "sillyTongue_seq", .voice = "spit_part1_" + n}},
                                    {13, {.expr = std::nullopt, .seq = std::nullopt, .voice = "spit_part2_" + n}}};
                        }});
}

}  // namespace code_animations
