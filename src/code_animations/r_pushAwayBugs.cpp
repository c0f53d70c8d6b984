/*
 * Builds a 45-frame loop from whole poses rather than single channels. Each pose is a copy of the
 * squinting start pose with a few parts changed, so whatever it leaves out falls back to that
 * start. The second swat is the first with its signs turned and the other arm, 17 frames later: x
 * 757 at 11 answers 773 at 28, eight units either side of 765.
 */
#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Swatting insects away, twice round: one arm swats high on the left while the head dodges right,
// then the other on the right; the eyes squint; the last frame joins the first.
namespace code_animations {

AnimClip r_pushAwayBugs() {
    const Pose rest = restPose();
    const Pose start = Pose(rest).lidsTop(-50).lidsBottom(52);
    Motion m(45);
    m.pose(1, start);
    m.pose(6, Pose(start).root(760, 0, -2).body(-1, -3).neck(3).head(8).arm(1, 150, -70, 20).look(-10, -6), Ease::outQuad);
    // The squint tightens as the arm comes down, the top lids going from -50 to -36, and eases
    // again because the next pose does not set them.
    m.pose(11, Pose(start).root(757, 2, -3).body(1, -5).neck(5).head(12).arm(1, 80, -20, -10).lidsTop(-36).look(-8, -4)
                   .ears(10, 10), Ease::inQuad);
    m.pose(17, Pose(start).root(763, 0, 0).head(2).arm(1, 50, -40, 0).look(2, -3));
    m.pose(23, Pose(start).root(770, 0, 2).body(-1, 3).neck(-3).head(-8).arm(2, -150, -70, -20).look(10, -6), Ease::outQuad);
    m.pose(28, Pose(start).root(773, 2, 3).body(1, 5).neck(-5).head(-12).arm(2, -80, -20, 10).lidsTop(-36).look(8, -4)
                   .ears(-10, -10), Ease::inQuad);
    m.pose(34, Pose(start).root(767, 0, 0).head(-2).arm(2, -50, -40, 0).look(-2, -3));
    m.pose(40, Pose(start).root(765, 3, 0).body(3, 0).arm(3, 40, -50, 0).arm(4, -50, -60, 0).look(0, -5));
    // The same pose as frame 1, which is what closes the loop; change start and both ends follow.
    m.pose(45, start);
    m.lag({Ch::head, ear(1), ear(2)}, 2);
    m.lag({arm(1, Joint::bot), arm(2, Joint::bot), arm(1, Joint::end), arm(2, Joint::end)}, 1);
    ClipProperties props = softProperties();
    // The mouth is drawn at random when the function below runs, so reloading it on each loop lets
    // the face change between angry and dislike from one round to the next.
    props.reloadMouthAnimOnLoop = true;
    return makeClip(m, {.properties = props,
                        .sounds = sounds({{6, "body_move_short"}}),
                        .mouth = [](const creature::ClipMouthParams& ctx) {
                            return creature::createMouthExpr(ctx, {.type = ctx.random->between(1, 2) == 1 ? "angry" : "dislike"});
                        }});
}

}  // namespace code_animations
