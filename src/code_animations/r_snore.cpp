#include "code_animations/clips.hpp"
#include "code_animations/sleep_pose.hpp"

// One snoring breath in the sleeping crouch, pass after pass: the body rises on the legs with the
// in-breath, sinks back with the snort at 18 and rests there; neck and head only rock a little.
namespace code_animations {

AnimClip r_snore() {
    Motion m(50);
    m.pose(1, sleepingCrouch());
    m.path(Ch::bodyY, "67 at 1, 63 at 2, 60 at 3, 57 at 4, 54 at 5, 50 at 6..18, 54 at 19, 59 at 20, 63 at 21, 67 at 22..50");
    // Neck and head step from key to key, with nothing between.
    m.path(Ch::neck, "-1 at 1..8, -2 at 9..16, -1 at 17..50");
    m.path(Ch::head, "-3 at 1..7, -2 at 8..9, -3 at 10..11, -2 at 12..13, -3 at 14, -1 at 15, 1 at 16, -2 at 17, -3 at 18..50");
    // The root's second key, at the breath's end, gives the pass its length.
    m.path(Ch::rootX, "765 at 1, 765 at 50");
    ClipProperties p;
    p.skipTransition = true;
    p.soft = true;
    p.flexMouth = false;
    p.loops = -1;
    p.reloadMouthAnimOnLoop = true;
    p.events[1].push_back(creature::ShadowRatioEvent{.force = "max"});
    creature::MouthCues cues;
    cues[1] = {.expr = "snore", .seq = "snore_seq", .voice = "snore_in"};
    cues[18] = {.expr = std::nullopt, .seq = std::nullopt, .voice = "snore_out"};
    return makeClip(m, {.properties = p, .sounds = {}, .mouth = fixedMouth(cues), .everyFrame = false});
}

}  // namespace code_animations
