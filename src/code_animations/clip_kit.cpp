#include "code_animations/clip_kit.hpp"


namespace code_animations {

creature::MouthFunction dragMouth(int outOf, bool chewCue) {
    return [outOf, chewCue](const creature::ClipMouthParams& ctx) -> creature::MouthCues {
        platform::Random& r = *ctx.random;
        const long draw = r.between(1, outOf);
        if (draw == 1) return creature::openMouthCue(ctx, {.closeAfter = true});
        if (chewCue && draw == 2) return {{1, creature::MouthCue{.expr = "chew", .seq = "moveLeftSoft_seq", .voice = std::nullopt}}};
        static const std::vector<std::string> types{"funny", "angry", "smile", "laugh"};
        return creature::createMouthExpr(ctx, {.type = types[static_cast<std::size_t>(r.between(1, 4) - 1)]});
    };
}

}  // namespace code_animations
