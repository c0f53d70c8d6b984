#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Asleep in a crouch: one breath a pass, the body rising on the in-breath and sinking on the
// snore out, the head rocking lightly; pass after pass until something wakes it.
namespace code_animations {

Pose sleepingCrouch() {
    Pose p;
    p.root(restCharX, 86, 0).body(67, 0).neck(-1).head(-3);
    p.arm(1, -1, 4, -3).arm(2, 0, -5, 0).arm(3, -6, 6, 0).arm(4, 4, 6, 0);
    p.leg(1, 6, 44, -51).leg(2, -13, 38, -48).leg(3, -5, 55, -51).leg(4, -3, 47, -49);
    p.ears(-44, 40);
    p.iris(1, -2, 14).iris(2, 1, 14);
    p.set(eye(1, EyeField::lidTX), -1).set(eye(1, EyeField::lidTY), -18).set(eye(1, EyeField::lidBX), -1)
        .set(eye(1, EyeField::lidBY), 30);
    p.set(eye(2, EyeField::lidTX), 0).set(eye(2, EyeField::lidTY), -23).set(eye(2, EyeField::lidBX), 0)
        .set(eye(2, EyeField::lidBY), 23);
    for (int s = 1; s <= 2; ++s) p.set(eye(s, EyeField::lidTRot), 0).set(eye(s, EyeField::lidBRot), 0);
    return p;
}

AnimClip r_snore() {
    Motion m(50);
    m.pose(1, sleepingCrouch());
    m.path(Ch::rootX, "765 at 1, 765 at 50");
    m.path(Ch::bodyY, eachFrame(1, {67, 63, 60, 57, 54, 50}) + outline("50 at 6..18") + eachFrame(19, {54, 59, 63, 67}) +
                          outline("67 at 22..50"));
    m.path(Ch::neck, "-1 at 1, -2 at 9, -1 at 17..50");
    m.path(Ch::head, eachFrame(1, {-3}) + outline("-2 at 8, -3 at 10, -2 at 12, -3 at 14") + eachFrame(15, {-1, 1, -2, -3}) +
                         outline("-3 at 19..50"));
    ClipProperties props;
    props.skipTransition = true;
    props.soft = true;
    props.flexMouth = false;
    props.loops = -1;
    props.reloadMouthAnimOnLoop = true;
    props.events[1] = {creature::ShadowRatioEvent{.force = "max"}};
    return makeClip(m, {.name = "snore",
                        .properties = props,
                        .sounds = {},
                        .mouth = fixedMouth({{1, {.expr = "snore", .seq = "snore_seq", .voice = "snore_in"}},
                                             {18, {.expr = std::nullopt, .seq = std::nullopt, .voice = "snore_out"}}}),
                        .everyFrame = false});
}

}  // namespace code_animations
