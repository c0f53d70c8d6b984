#include "code_animations/clips.hpp"
#include "code_animations/clip_kit.hpp"

// The creature's part in the elephant's chase: startled as the elephant steps in, relieved when it
// smiles, then off the left edge ahead of its charge. When the elephant turns it dashes across to
// the right a little ahead of the trunk, and later back to the left ahead of the elephant's last
// charge, before it comes home to the centre, out of breath. Where it waits it is out of sight on
// the widest screens. The elephant's run table follows the same frames.
namespace code_animations {

namespace {

constexpr int fledTo = -1900;  // beyond the left edge of a wide screen
constexpr int offRight = 3300;

// A running stride every four frames: arms flailing high, the body leaning into the run, the ears
// streaming back; `dir` -1 runs left, +1 right.
Pose stride(int x, int phase, int dir) {
    const int s = phase % 2 == 0 ? 1 : -1;
    Pose p = restPose();
    p.root(x, s > 0 ? -14 : 4, 6 * dir).body(s > 0 ? -4 : 2, 8 * dir).neck(-4 * dir).head(-6 * dir);
    p.arm(1, s > 0 ? 150 : 90, -40, 20).arm(2, s > 0 ? -90 : -150, -40, -20).arm(3, 100, -30, 0).arm(4, -100, -30, 0);
    p.leg(1, -35 * s * dir, s > 0 ? -10 : -50, 10).leg(2, -35 * s * dir, s > 0 ? 50 : 10, 10);
    p.leg(3, 30 * s * dir, -30, 0).leg(4, 30 * s * dir, 30, 0);
    p.ears(-30 * dir, -30 * dir).look(10 * dir, -2).lidsTop(lidTopOpen).lidsBottom(lidBotOpen);
    return p;
}

// A dash from x0 to x1 over the frames, strides every four frames.
void dash(Motion& m, int from, int to, int x0, int x1, int dir) {
    for (int f = from, i = 0; f <= to; f += 4, ++i) {
        const double t = static_cast<double>(f - from) / (to - from);
        m.pose(f, stride(x0 + static_cast<int>((x1 - x0) * t), i, dir), Ease::linear);
    }
    m.pose(to, stride(x1, 0, dir), Ease::linear);
}

}  // namespace

AnimClip r_elephantRun() {
    const Pose rest = restPose();
    Motion m(340);
    m.pose(1, Pose(rest).look(8, 0));
    // Startled: a jump with the arms up as the elephant appears on the right, then trembling.
    m.pose(5, Pose(rest).root(765, -36, -3).body(-6, -4).arm(1, 140, -20, 20).arm(2, -140, -20, -20).ears(30, -30)
                  .look(14, -3).lidsTop(lidTopOpen).lidsBottom(lidBotOpen), Ease::outQuad);
    m.pose(10, Pose(cowerPose()).look(14, -2).head(6), Ease::inQuad);
    m.hold(14, 30, Pose(cowerPose()).look(15, -3).head(8).neck(4));
    m.shake(Ch::rootX, 12, 32, 2, 1);
    // Waiting, then the elephant smiles at 49: relief, a sigh and a smile.
    // It leans away from the huge head above it, so that its face stays in view under it.
    m.hold(36, 46, Pose(cowerPose()).root(765, 8, -6).body(16, -4).look(12, -2).lidsTop(-56));
    m.pose(52, Pose(rest).root(765, -6, -10).body(-4, -8).neck(2).head(8).look(10, -4).lidsBottom(44).ears(-6, 6), Ease::outBack);
    m.hold(56, 68, Pose(rest).root(765, 4, -11).body(6, -8).neck(4).head(10).look(10, -4).lidsTop(-50).lidsBottom(42)
                       .arm(1, 25, -40, 0).arm(2, -29, -34, -2));
    // It turns angry at 70: a start, then the flight off the left edge, ahead of the charge.
    m.pose(71, Pose(rest).root(768, -10, 4).body(-4, 6).arm(1, 120, -30, 10).arm(2, -120, -30, -10).ears(24, -24)
                   .look(14, -4).lidsTop(lidTopOpen).lidsBottom(lidBotOpen), Ease::outQuad);
    // Its head stays clear of the elephant's: the charge starts at 78, 135 a frame.
    dash(m, 72, 92, 765, fledTo, -1);
    m.hold(93, 150, stride(fledTo, 0, -1));
    // Across to the right at the elephant's pace, the trunk about 600 behind it.
    dash(m, 152, 190, fledTo, offRight, 1);
    m.hold(191, 244, stride(offRight, 0, 1));
    // Back to the left; the elephant turns at 260 and gains on it, but only out of sight.
    dash(m, 245, 280, offRight, fledTo, -1);
    m.hold(281, 298, stride(fledTo, 0, -1));
    // Home to the centre from the left, slowing; out of breath, then upright.
    dash(m, 300, 318, fledTo, 700, 1);
    m.pose(324, Pose(rest).root(765, 10, 2).body(12, 4).neck(8).head(4).arm(1, 20, -20, 0).arm(2, -20, -20, 0)
                    .lidsTop(-44).lidsBottom(50).look(-4, 6).ears(-20, 20), Ease::outQuad);
    m.shake(Ch::bodyY, 325, 332, 3, 2);
    m.pose(334, Pose(rest).root(765, 2, 0).body(2, 0).lidsTop(-54), Ease::inOutSine);
    m.pose(340, rest);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.blink(62);
    ClipProperties props;
    props.stopsAll = true;
    props.soft = false;
    props.flexEyes = false;
    props.skipTransition = true;  // in step with the toy's timetable from the tap on
    creature::BodySounds run;
    for (int f : {72, 152, 245, 300}) run[f] = creature::BodySound{.ids = {"elephant_running_creature"}, .all = false};
    return makeClip(m, {.properties = props,
                        .sounds = run,
                        .mouth = [](const creature::ClipMouthParams& ctx) -> creature::MouthCues {
                            creature::MouthCues cues;
                            for (int f : {1, 72, 152, 245}) {
                                cues[f] = {.expr = "sad_cry", .seq = "elephantRun1_seq",
                                           .voice = creature::getScaredVoice(ctx.random, false)};
                                cues[f + 25] = {.expr = "sad_cry", .seq = "elephantRun2_seq", .voice = std::nullopt};
                            }
                            cues.merge(creature::createMouthExpr(ctx, {.type = "smile", .frameOffset = 49}));
                            return cues;
                        }});
}

}  // namespace code_animations
