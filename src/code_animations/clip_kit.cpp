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

// The lids keep their x and rotation in both clips: -1 in eye set 1, 0 in set 2, turned 0.
void stillLids(Motion& m) {
    for (int s = 1; s <= 2; ++s) {
        const int x = s == 1 ? -1 : 0;
        for (EyeField f : {EyeField::lidTX, EyeField::lidBX}) m.path(eye(s, f), {at(x, 1)});
        for (EyeField f : {EyeField::lidTRot, EyeField::lidBRot}) m.path(eye(s, f), {at(0, 1)});
    }
}

// One draw in four: the clip's own grin, else a look, a smile or a funny face.
creature::MouthFunction jumpMouth(std::string ownSeq) {
    return [ownSeq = std::move(ownSeq)](const creature::ClipMouthParams& ctx) -> creature::MouthCues {
        switch (ctx.random->between(1, 4)) {
            case 1: return {{1, creature::MouthCue{.expr = "smile_laugh", .seq = ownSeq, .voice = std::nullopt}}};
            case 2: return creature::createMouthExpr(ctx, {.type = "look"});
            case 3: return creature::createMouthExpr(ctx, {.type = "smile"});
            default: return creature::createMouthExpr(ctx, {.type = "funny"});
        }
    };
}

}  // namespace code_animations
