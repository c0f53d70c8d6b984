#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// An entrance from far off the right in dance steps: four hops on the beat with the arms waving
// overhead in turn, a spin of the head at the centre and a flourish with both arms up.
namespace code_animations {

namespace {

constexpr int offRight = 2288;  // the run-in's start, mirrored
constexpr int beat = 12;

}  // namespace

AnimClip r_walkFromFarRightDancing() {
    const Pose rest = restPose();
    Motion m(90);
    m.pose(1, Pose(rest).root(offRight, 0, -4).body(-1, -5).arm(1, 130, -40, 10).arm(2, -60, -30, 0));
    // Four steps to the left, each a hop with a lean and one arm up.
    const int stepLength = (offRight - restCharX) / 4;
    for (int i = 0; i < 4; ++i) {
        const int start = 1 + i * beat;
        const int side = i % 2 == 0 ? 1 : -1;
        const int x0 = offRight - i * stepLength;
        Pose air = Pose(rest).root(x0 - stepLength / 2, -34, -4 * side).body(-4, -6 * side).neck(4 * side)
                       .head(6 * side).ears(-12 * side, -12 * side).look(-8, -3);
        if (side > 0) air.arm(1, 150, -30, 15).arm(2, -70, -60, 0).leg(1, 30, -50, 10).leg(2, -10, 0, 0);
        else air.arm(2, -150, -30, -15).arm(1, 70, -60, 0).leg(2, -30, -50, 10).leg(1, 10, 0, 0);
        Pose land = Pose(rest).root(x0 - stepLength, 10, 0).body(6, 3 * side).neck(-2 * side).look(-6, 2);
        m.pose(start + beat / 2, air, Ease::outQuad);
        m.pose(start + beat, land, Ease::inQuad);
    }
    // At the centre: a head spin (ears flying), then the flourish.
    m.pose(55, Pose(rest).root(765, -6, 0).body(-3, 0).neck(-6).head(-12).ears(20, -20).look(8, -6));
    m.pose(62, Pose(rest).root(765, -12, 0).body(-5, 0).neck(5).head(12).ears(-22, 22).look(-8, -6));
    m.hold(68, 76, Pose(rest).root(765, -4, 0).body(-6, 0).neck(0).head(3).arm(1, 160, -10, 20).arm(2, -160, -10, -20)
                       .arm(3, 120, -20, 10).arm(4, -120, -20, -10).look(0, -3).lidsBottom(46), Ease::outBack);
    m.pose(84, Pose(rest).body(1, 0).lidsBottom(52), Ease::inOutCubic);
    m.pose(90, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.blink(79);
    ClipProperties props = softProperties();
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{49, "jump_to_center"}}),
                        .mouth = exprMouthAt("smile", 55)});
}

}  // namespace code_animations
