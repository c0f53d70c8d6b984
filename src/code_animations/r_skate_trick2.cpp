#include "code_animations/clips.hpp"
#include "code_animations/skate_kit.hpp"

// A second trick, standing tall on the board rather than crouched (a leg type that sinks in the
// riding pose rides this one better): arms thrown up in a V, a lean back, a little shimmy.
namespace code_animations {

AnimClip r_skate_trick2() {
    const Pose ride = ridingPose();
    const Pose tall = Pose(ride).body(6, -4).neck(-4).head(-6).arm(1, 150, -20, 10).arm(2, -150, -20, -10)
                          .arm(3, 110, -10, 0).arm(4, -110, -10, 0).leg(1, 14, -20, 6).leg(2, 10, 20, -10)
                          .leg(3, 10, -18, 8).leg(4, 10, 18, -8).look(0, -6).lidsBottom(48).ears(-10, 10);
    Motion m(110);
    m.pose(1, ride);
    m.pose(10, Pose(ride).body(34, 0).arm(1, 20, 30, 0).arm(2, -40, -40, 0), Ease::inOutSine);
    m.pose(20, tall, Ease::outBack);
    m.hold(24, 36, tall);
    for (int i = 0; i < 6; ++i)
        m.pose(40 + i * 6, Pose(tall).body(6, i % 2 == 0 ? 4 : -8).head(i % 2 == 0 ? 6 : -8).ears(i % 2 == 0 ? 10 : -10, 10));
    m.hold(80, 90, tall);
    m.pose(102, Pose(ride).body(28, -3), Ease::inOutCubic);
    m.pose(110, ride);
    followBoard(m, "skate_trick2");
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.blink(86);
    return makeClip(m, {.properties = skateProperties(), .sounds = {}, .mouth = exprMouth("laugh")});
}

}  // namespace code_animations
