#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"
#include "code_animations/sleep_pose.hpp"

// Falling asleep before the swinging medallion: the eyes follow the swing as the lids grow heavy, a
// big yawn with the arms stretched, a nod or two, and a slow sink into the sleeping crouch, ending in
// the first pose of the snore that follows. It turns soft once it is down.
namespace code_animations {

namespace {

constexpr int length = 150;
constexpr int down = 130;  // in the crouch from here

}  // namespace

AnimClip r_sleep() {
    const Pose rest = restPose();
    Motion m(length);
    m.pose(1, rest);
    // Watching the swing: the irises go right, left, right, slower each time; the lids droop.
    m.pose(12, Pose(rest).look(12, 2).head(4).neck(2).lidsTop(-52), Ease::inOutSine);
    m.pose(26, Pose(rest).look(-12, 3).head(-4).neck(-2).lidsTop(-44), Ease::inOutSine);
    m.pose(42, Pose(rest).look(11, 5).head(3).neck(1).lidsTop(-36).lidsBottom(50), Ease::inOutSine);
    // The yawn: the head tips back, the arms stretch up, the eyes squeeze.
    m.pose(52, Pose(rest).root(765, -4, 0).body(-6, 0).neck(-10).head(-8).look(0, -4).lidsTop(-30).lidsBottom(40)
                   .arm(1, 150, -40, 10).arm(2, -150, -40, -10).arm(3, 90, -30, 0).arm(4, -90, -30, 0).ears(-10, 10),
           Ease::outSine);
    m.hold(58, 66, Pose(rest).root(765, -6, 0).body(-7, 0).neck(-12).head(-10).lidsTop(-22).lidsBottom(30)
                       .arm(1, 160, -30, 15).arm(2, -160, -30, -15).arm(3, 95, -25, 0).arm(4, -95, -25, 0).ears(-14, 14));
    // Arms down, drowsy; the head nods twice, each time lower.
    m.pose(78, Pose(rest).root(765, 6, 0).body(6, 0).neck(5).head(4).look(0, 8).lidsTop(-28).lidsBottom(34)
                   .arm(1, 20, -10, 0).arm(2, -22, -10, 0).ears(-20, 20), Ease::inOutCubic);
    m.pose(86, Pose(rest).root(765, 8, 0).body(10, 0).neck(10).head(6).look(0, 10).lidsTop(-22).ears(-26, 26));
    m.pose(92, Pose(rest).root(765, 4, 0).body(6, 0).neck(1).head(-1).look(0, 6).lidsTop(-36).lidsBottom(40).ears(-22, 22),
           Ease::outBack);
    m.pose(104, Pose(rest).root(765, 20, 0).body(24, 0).neck(9).head(5).look(0, 12).lidsTop(-20).lidsBottom(30)
                    .arm(1, 8, 0, 0).arm(2, -8, 0, 0).leg(1, 3, 14, -16).leg(2, -6, 12, -14).ears(-32, 30));
    // The sink into the crouch.
    m.hold(down, length, sleepingCrouch(), Ease::inOutSine);
    m.lag({Ch::head, ear(1), ear(2)}, 2);

    ClipProperties props;
    props.stopsAll = true;
    props.flexMouth = false;
    props.animOnComplete = {.kind = creature::ClipFollowUp::Kind::playClip, .clip = "snore"};
    props.events[down].push_back(creature::BecomeSoftEvent{});
    // The shadow widens as it sinks, to its largest on the last frame.
    for (int f = 90; f <= length; f += 10)
        props.events[f].push_back(creature::ShadowRatioEvent{.curFr = f, .minFr = 90, .maxFr = length});
    return makeClip(m, {.properties = props,
                        .sounds = {},
                        .mouth = fixedMouth({{50, {.expr = "chew", .seq = "openCloseMouthLong_seq", .voice = std::nullopt}}})});
}

}  // namespace code_animations
