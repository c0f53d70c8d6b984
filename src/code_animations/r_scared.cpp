#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// A fright: a start with a little hop, eyes wide and arms flung up, then down into a cower that the
// fearful loop picks up from frame 50. The eyes carry it in the dark, when only they are seen.
namespace code_animations {

AnimClip r_scared() {
    const Pose rest = restPose();
    Motion m(55);
    m.pose(1, rest);
    m.pose(3, Pose(rest).root(765, 5, 0).body(4, 0).lidsTop(-50).lidsBottom(52), Ease::outQuad);
    // The start: up, arms flung, eyes wide open, ears straight out.
    m.pose(7, Pose(rest).root(765, -34, 0).body(-8, 0).neck(-5).head(-4).arm(1, 140, -20, 20).arm(2, -140, -20, -20)
                  .arm(3, 100, -30, 10).arm(4, -100, -30, -10).ears(35, -35).look(0, -2).lidsTop(lidTopOpen)
                  .lidsBottom(lidBotOpen), Ease::outQuad);
    m.pose(12, Pose(rest).root(765, 0, 0).body(2, 0).arm(1, 120, -40, 15).arm(2, -120, -40, -15).ears(20, -20), Ease::inQuad);
    // Darting looks while it shrinks down.
    m.pose(20, Pose(cowerPose()).look(-12, -2).head(-8).neck(4), Ease::outCubic);
    m.pose(28, Pose(cowerPose()).look(12, -2).head(4).neck(8));
    m.pose(36, Pose(cowerPose()).look(-10, 0).head(-6));
    m.hold(44, 55, cowerPose(), Ease::inOutSine);
    m.shake(Ch::rootX, 40, 55, 2, 1);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    ClipProperties props = softProperties();
    props.events[6].push_back(creature::GrowEyesEvent{});
    return makeClip(m, {.properties = props, .sounds = {}, .mouth = exprMouth("scared")});
}

}  // namespace code_animations
