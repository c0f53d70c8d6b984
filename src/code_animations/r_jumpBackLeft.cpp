#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// One big jump to the left, home to the centre from where a hard shove left it: a deep crouch, a leap
// with the legs tucked and the arms flung up, a landing crouch and a small proud straightening.
namespace code_animations {

namespace {

constexpr int from = 1171;

}  // namespace

AnimClip r_jumpBackLeft() {
    const Pose rest = restPose();
    Motion m(35);
    m.pose(1, Pose(rest).root(from, 0, 0).look(-6, 0));
    // Crouch, eyes on the landing place.
    m.hold(6, 8, Pose(crouchPose(35)).root(from, 35, -3).body(20, -4).neck(-4).head(-6).arm(1, 60, -30, 10)
                     .arm(2, -20, -60, -5).leg(1, 10, -30, 8).leg(2, -10, -30, 8).look(-12, 4).ears(6, 6), Ease::outQuad);
    // Leap: up and over, legs tucked, the ears streaming behind.
    m.pose(16, Pose(rest).root((from + restCharX) / 2 + 30, -150, -8).body(-6, -6).neck(-3).head(-4).arm(1, 140, -20, 15)
                   .arm(2, -150, -20, -15).arm(3, 110, -30, 5).arm(4, -120, -30, -5).leg(1, 35, -70, 20).leg(2, -35, -70, 20)
                   .leg(3, 30, -60, 15).leg(4, -30, -60, 15).ears(22, 22).look(-10, 8).lidsBottom(48), Ease::outQuad);
    // Down into the landing crouch at the centre.
    m.pose(24, Pose(crouchPose(35)).root(restCharX, 35, 2).body(22, 3).neck(3).head(2).arm(1, 70, -20, 10).arm(2, -74, -20, -10)
                   .ears(-12, -12).look(0, 6).lidsTop(-45), Ease::inQuad);
    m.pose(30, Pose(rest).root(restCharX, -6, 0).body(-4, -1).neck(-2).head(3).look(1, -3).ears(5, -5), Ease::outSine);
    m.pose(35, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.lag({arm(1, Joint::bot), arm(2, Joint::bot)}, 1);
    m.blink(29);
    ClipProperties props = softProperties();
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{9, "jump_to_center"}}),
                        .mouth = [](const creature::ClipMouthParams& ctx) -> creature::MouthCues {
                            const std::string voice = "jump_back_" + std::to_string(ctx.random->between(1, 2));
                            return {{1, creature::MouthCue{.expr = "smile_laugh", .seq = "jumpBackRight_seq", .voice = voice}}};
                        }});
}

}  // namespace code_animations
