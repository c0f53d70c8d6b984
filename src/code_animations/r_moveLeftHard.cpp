#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// Shoved hard to the left: the right shove played the other way round, ending at x 359, where the
// jump back to the right can take it home. It also whimpers, now and then, as it lands.
namespace code_animations {

AnimClip r_moveLeftHard() {
    AnimClip clip = mirroredClip(r_moveRightHard());
    clip.mouth = [right = dragMouth(5, false)](const creature::ClipMouthParams& ctx) -> creature::MouthCues {
        if (ctx.random->between(1, 6) == 1)
            return {{1, creature::MouthCue{.expr = "sad_cry", .seq = "moveLeftHard_seq", .voice = std::nullopt}}};
        return right(ctx);
    };
    return clip;
}

}  // namespace code_animations
