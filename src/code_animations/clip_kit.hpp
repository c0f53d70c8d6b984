#pragma once

#include <string>

#include "creature/clip_authoring.hpp"
#include "creature/clip_format.hpp"
#include "creature/mouth_cues.hpp"
#include "platform/system/random.hpp"

// What the clips share: the idle flags, mouths made of one expression, and a few stock poses.
namespace code_animations {

using namespace creature::authoring;
using creature::AnimClip;
using creature::ClipProperties;
using creature::restCharX;
using platform::Ease;

// An idle gives way to any request and lets the eyes follow what the child shows it.
inline ClipProperties idleProperties() {
    ClipProperties p;
    p.soft = true;
    p.flexEyes = true;
    return p;
}

// Gives way to any request; the clip keeps its own eyes.
inline ClipProperties softProperties() {
    ClipProperties p;
    p.soft = true;
    return p;
}

// The cues of one expression type, drawn afresh at each play.
inline creature::MouthFunction exprMouth(std::string type) {
    return [type = std::move(type)](const creature::ClipMouthParams& ctx) {
        return creature::createMouthExpr(ctx, {.type = type});
    };
}

// The cues of one expression type from a later frame.
inline creature::MouthFunction exprMouthAt(std::string type, int frameOffset) {
    return [type = std::move(type), frameOffset](const creature::ClipMouthParams& ctx) {
        return creature::createMouthExpr(ctx, {.type = type, .frameOffset = frameOffset});
    };
}

// The drag reactions' mouth: one draw in `outOf` opens and shuts the mouth, with `chewCue` one more
// chews without a voice, the rest speak as funny, angry, smile or laugh alike.
creature::MouthFunction dragMouth(int outOf, bool chewCue);

// The jumps' mouth: one draw in four the clip's own grin, else a look, a smile or a funny face.
creature::MouthFunction jumpMouth(std::string ownSeq);

// The mirrored thighs' first key written a full turn round: 360 for upright.
void mirroredThighsRound(Motion& m);

// Lids that keep their x and rotation: -1 in eye set 1, 0 in set 2, turned 0.
void stillLids(Motion& m);

// Both irises of an eye set from points written "(2, 2) at 1, (-8, 1) at 5, (10, 7) at 11..16".
void irisOutline(Motion& m, int set, std::string_view text);

// What every part-switch reaction shares: soft, its own eyes, a look (3 in 4) or a funny face.
ClipProperties switchProperties();
creature::MouthFunction switchMouth();
// The ears of the first four arm reactions: out to -24 and 19 by 17, and left there; the right ear's
// first degree is written -359.
void armSwitchEars(Motion& m);
// The arm reactions' first keys written a turn round: the upper right arm's rest at 321, the mirrored
// thighs at 360.
void armSwitchTurns(Motion& m);
// The ears and eyes the first two leg reactions share: the ears out and back, the irises look down
// at the new legs and end crossed, and the right eye narrows.
void legSwitchEarsAndEyes(Motion& m);
// The ears and irises both torso reactions share.
void torsoSwitchEarsAndIrises(Motion& m);
// The rest pose as the switch reactions hold it: the upper right hand at -2.
Pose switchStart();

// Crouched in fear: low, the arms drawn in before the body, the head ducked, the eyes wide.
Pose cowerPose();
// One cue at frame 1 with a voice drawn from `prefix` + 1..count.
creature::MouthFunction voicedCue(const std::string& expr, const std::string& seq, const std::string& prefix, int count);

// Fixed cues.
inline creature::MouthFunction fixedMouth(creature::MouthCues cues) {
    return [cues = std::move(cues)](const creature::ClipMouthParams&) { return cues; };
}

// The rest pose with the arms, legs and body a little lower: the start of a jump.
inline Pose crouchPose(int depth) {
    Pose p = restPose();
    p.root(creature::restCharX, depth, 0).body(depth / 2, 0);
    p.arm(1, 45, -45, 5).arm(2, -49, -38, -5).arm(3, 28, -48, 0).arm(4, -41, -60, 0);
    p.lidsTop(-52);
    return p;
}

}  // namespace code_animations
