/*
 * Supplies the mouths, motion fragments, flags and poses that several clips have in common. The
 * mouth makers return callables that keep their own copies of the settings and draw from the
 * context's random source when called, so one clip can get different cues at each play. The motion
 * helpers write channels into the `Motion` they are given, and the pose helpers start from the
 * rest pose and change only what differs. Frames count from 1.
 */
#include "code_animations/clip_kit.hpp"

#include <regex>
#include <stdexcept>


namespace code_animations {

creature::MouthFunction dragMouth(int outOf, bool chewCue) {
    return [outOf, chewCue](const creature::ClipMouthParams& ctx) -> creature::MouthCues {
        platform::Random& r = *ctx.random;
        // With `outOf` 5 and `chewCue` set, 1 opens the mouth, 2 chews and 3 to 5 speak. `outOf`
        // must exceed 2 with the chew, or 1 without it, for the speaking faces to be reachable.
        const long draw = r.between(1, outOf);
        if (draw == 1) return creature::openMouthCue(ctx, {.closeAfter = true});
        if (chewCue && draw == 2) return {{1, creature::MouthCue{.expr = "chew", .seq = "moveLeftSoft_seq", .voice = std::nullopt}}};
        static const std::vector<std::string> types{"funny", "angry", "smile", "laugh"};
        // A second draw picks the face, made only when the first one reached this point; the -1
        // turns 1..4 into an index.
        return creature::createMouthExpr(ctx, {.type = types[static_cast<std::size_t>(r.between(1, 4) - 1)]});
    };
}

// The lids keep their x and rotation in both clips: -1 in eye set 1, 0 in set 2, turned 0.
void stillLids(Motion& m) {
    for (int s = 1; s <= 2; ++s) {
        // The resting x differs between the two eye sets, while the rotations below are 0 in both.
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
            // Takes the draw of 4; as the default it also gives every path a return value.
            default: return creature::createMouthExpr(ctx, {.type = "funny"});
        }
    };
}

void mirroredThighsRound(Motion& m) {
    // Slots 2 and 4 are the even, mirrored legs. A whole turn leaves the direction as it was: 0
    // and 360 point the same way.
    m.turned(leg(2, Joint::whole), 1, 1, 1).turned(leg(4, Joint::whole), 1, 1, 1);
}

void irisOutline(Motion& m, int set, std::string_view text) {
    // Groups 1 and 2 are the whole-number x and y, group 3 a frame or a range such as 11..16. The
    // spacing must match exactly, since text that fits no point is skipped. Being static, the
    // pattern is compiled once.
    static const std::regex point(R"(\((-?\d+), (-?\d+)\) at (\d+(\.\.\d+)?))");
    std::string xs, ys;
    // The iterator keeps positions inside this string, so it needs a named copy that outlives the
    // loop.
    const std::string all(text);
    for (auto it = std::sregex_iterator(all.begin(), all.end(), point); it != std::sregex_iterator(); ++it) {
        // Taken before `xs` grows, so both lists get the same separator. "(2, 2) at 1, (-8, 1) at
        // 5" becomes "2 at 1, -8 at 5" for x and "2 at 1, 1 at 5" for y.
        const std::string sep = xs.empty() ? "" : ", ";
        xs += sep + (*it)[1].str() + " at " + (*it)[3].str();
        ys += sep + (*it)[2].str() + " at " + (*it)[3].str();
    }
    // Thrown only when no point at all was recognised, before either channel is written.
    if (xs.empty()) throw std::invalid_argument("no iris points");
    m.path(eye(set, EyeField::irisX), xs);
    m.path(eye(set, EyeField::irisY), ys);
}

ClipProperties switchProperties() {
    ClipProperties p;
    p.soft = true;
    p.flexEyes = false;
    return p;
}

creature::MouthFunction switchMouth() {
    return [](const creature::ClipMouthParams& ctx) {
        // Draws 1 to 3 give the look and 4 the funny face.
        return creature::createMouthExpr(ctx, {.type = ctx.random->between(1, 4) == 4 ? "funny" : "look"});
    };
}

void armSwitchEars(Motion& m) {
    m.path(ear(1), "0 at 1..3, -24 at 17");
    m.path(ear(2), "0 at 1..4, 19 at 17");
    // One turn back at frame 6 alone: 1 degree less 360 is -359, the same direction.
    m.turned(ear(2), 6, 6, -1);
}

void armSwitchTurns(Motion& m) {
    // The rest angle of -39 plus 360 gives 321.
    m.turned(arm(2, Joint::whole), 1, 1, 1);
    mirroredThighsRound(m);
}

void legSwitchEarsAndEyes(Motion& m) {
    m.path(ear(1), "0 at 1..3, 32 at 17..30, 0 at 40");
    m.path(ear(2), "0 at 1..3, -34 at 17..30, 0 at 40");
    m.path(eye(1, EyeField::irisX), "2 at 1, -8 at 10..23, 9 at 29");
    m.path(eye(1, EyeField::irisY), "2 at 1, 11 at 6, 14 at 10..23, 2 at 29");
    // Set 1 gets only its lower lid here; its upper lid is left to the clip that calls this.
    m.path(eye(1, EyeField::lidBY), "64 at 1, 70 at 10");
    m.path(eye(2, EyeField::irisX), "-3 at 1, -9 at 9, -7 at 28..29");
    m.path(eye(2, EyeField::irisY), "1 at 1, 11 at 9..23, 1 at 29");
    // With the next path this halves the gap between the lids, from 133 (-69 to 64) to 67 (-35 to
    // 32), and opens it again by 31.
    m.path(eye(2, EyeField::lidTY), "-69 at 1, -44 at 6, -38 at 8, -35 at 11..25, -69 at 31");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 40 at 6, 33 at 9, 32 at 10..25, 66 at 31");
}

void torsoSwitchEarsAndIrises(Motion& m) {
    m.path(ear(1), "0 at 1..3, 16 at 10, 3 at 17..34, -21 at 44, 0 at 55");
    m.path(ear(2), "0 at 1..3, -17 at 10, 3 at 17..34, 17 at 44, 0 at 55");
    m.path(eye(1, EyeField::irisX), "2 at 1, 1 at 20, -7 at 23..33, 6 at 42");
    m.path(eye(1, EyeField::irisY), "2 at 1, 11 at 4, 15 at 7..20, 12 at 23, 11 at 42");
    m.path(eye(2, EyeField::irisX), "-3 at 1, 0 at 7..20, -10 at 23..33, 2 at 42");
    // Both irises end still lowered, at 11 and 14, though they began at 2 and 1.
    m.path(eye(2, EyeField::irisY), "1 at 1, 8 at 3, 14 at 7..21, 12 at 23..34, 14 at 42");
}

Pose switchStart() {
    Pose p = restPose();
    p.set(arm(2, Joint::end), -2);
    return p;
}

Pose cowerPose() {
    Pose p = restPose();
    p.root(restCharX, 12, 0).body(16, 0).neck(7).head(-4);
    p.arm(1, 22, -105, -20).arm(2, -26, -100, -20).arm(3, 10, -60, 0).arm(4, -14, -65, 0);
    p.leg(1, 6, -12, 6).leg(2, -6, -12, 6);
    p.ears(-30, 30).look(0, -3).lidsTop(-62).lidsBottom(60);
    return p;
}

creature::MouthFunction voicedCue(const std::string& expr, const std::string& seq, const std::string& prefix, int count) {
    // Captures by value, because the callable outlives the strings passed by reference. A prefix
    // "roar" with count 3 gives "roar1" to "roar3".
    return [=](const creature::ClipMouthParams& ctx) -> creature::MouthCues {
        const std::string voice = prefix + std::to_string(ctx.random->between(1, count));
        return {{1, creature::MouthCue{.expr = expr, .seq = seq, .voice = voice}}};
    };
}

}  // namespace code_animations
