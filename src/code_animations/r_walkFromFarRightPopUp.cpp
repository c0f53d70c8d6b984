#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// An entrance from the right for a creature that may have no legs yet: frames 1 to 24 it peeks round
// the screen's edge and ducks back; from 25, where a creature without legs or torso starts, it hops
// in three bounces of the whole body.
namespace code_animations {

namespace {

constexpr int offRight = 2288;
constexpr int peekX = 1720;

}  // namespace

AnimClip r_walkFromFarRightPopUp() {
    const Pose rest = restPose();
    Motion m(65);
    m.pose(1, Pose(rest).root(offRight, 0, -12).body(-1, -10).neck(-6).head(-8));
    // Lean in, look towards the centre, blink, duck back.
    m.pose(7, Pose(rest).root(peekX, 0, -16).body(-1, -12).neck(-8).head(-10).look(-12, 0).ears(14, 14), Ease::outBack);
    m.hold(10, 17, Pose(rest).root(peekX, 0, -14).body(-1, -10).neck(-6).head(-14).look(-14, -2).ears(8, 8));
    m.hold(24, 25, Pose(rest).root(offRight, 0, -6).body(-1, -4).neck(-2).head(-3), Ease::inCubic);
    // Three bounces in.
    const std::array<int, 4> xs{offRight, 1680, 1180, 765};
    for (int i = 0; i < 3; ++i) {
        const int start = 25 + i * 10;
        const int mid = (xs[static_cast<std::size_t>(i)] + xs[static_cast<std::size_t>(i) + 1]) / 2;
        m.pose(start + 5, Pose(rest).root(mid, -110 + i * 20, -6).body(-6, -5).neck(-3).head(-4).arm(1, 90, -20, 10)
                              .arm(2, -95, -20, -10).ears(-16, 16).look(-8, -6).lidsBottom(50), Ease::outQuad);
        m.pose(start + 10, Pose(crouchPose(14)).root(xs[static_cast<std::size_t>(i) + 1], 14, 0).ears(12, -12)
                               .look(-4, 2), Ease::inQuad);
    }
    m.pose(59, Pose(rest).body(-3, 0).look(0, -2).ears(-5, 5), Ease::outBack);
    m.pose(65, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.blink(14);
    ClipProperties props = softProperties();
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{26, "jump_up"}}),
                        .mouth = [](const creature::ClipMouthParams& ctx) {
                            creature::MouthCues cues = creature::createMouthExpr(ctx, {.type = "look", .frameOffset = 2});
                            cues.merge(creature::createMouthExpr(ctx, {.type = "funny", .frameOffset = 55}));
                            return cues;
                        }});
}

}  // namespace code_animations
