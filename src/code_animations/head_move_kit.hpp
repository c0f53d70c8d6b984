#pragma once

#include "code_animations/clip_kit.hpp"

// The face of the head-move clips and the soft left shove: the ears fold out and back, the lower
// lids rise and a blink at 38 with the irises looking up, down and level; the irises of the left
// head turn glide left and rise.
namespace code_animations {

inline void headMoveFace(Motion& m) {
    m.path(ear(1), "0 at 1..12, -24 at 26..42, -9 at 47");
    m.path(ear(2), "0 at 1..12, 19 at 26..42, 8 at 47");
    m.turned(ear(2), 1, 1, 1);  // the right ear's rest is written 360
    m.path(eye(1, EyeField::lidTY), "-69 at 1..35, -24 at 38, -63 at 41");
    m.path(eye(2, EyeField::lidTY), "-69 at 1..35, -24 at 38, -63 at 41");
    m.path(eye(1, EyeField::lidBY), "64 at 1..10, 49 at 13, 25 at 26, 32 at 31, 30 at 35, 23 at 38, 62 at 41..43, 36 at 47");
    m.path(eye(2, EyeField::lidBY), "64 at 1..10, 47 at 13, 23 at 26, 30 at 31, 28 at 35, 23 at 38, 62 at 41..43, 36 at 47");
    stillLids(m);
}

// The head turns' arm poses as they are written: the right arms start a turn round and the upper ones
// end so, the mirrored legs stand at 360.
inline void headMoveTurns(Motion& m, int upperArmEnd) {
    m.turned(arm(2, Joint::whole), 1, 1, 1).turned(arm(2, Joint::whole), upperArmEnd, upperArmEnd, 1);
    m.turned(arm(4, Joint::whole), 1, 1, 1).turned(arm(4, Joint::whole), 36, 36, 1);
    m.turned(arm(4, Joint::bot), 1, 1, 1);
    mirroredThighsRound(m);
}

// The irises from frame 31 on, the same in all three clips.
inline constexpr std::string_view irisEnd1X = "-8 at 31..35, -2 at 38..47, -8 at 48";
inline constexpr std::string_view irisEnd1Y = "-8 at 31..35, -14 at 38, 14 at 41, -1 at 44..48";
inline constexpr std::string_view irisEnd2X = "-6 at 31..35, -1 at 38..47, -7 at 48";
inline constexpr std::string_view irisEnd2Y = "-6 at 31..35, -12 at 38, 14 at 41, -1 at 44..48";

inline void headMoveLeftIrises(Motion& m) {
    m.path(eye(1, EyeField::irisX), outline("-2 at 1, -11 at 10 linear, -12 at 20, -9 at 30") + outline(irisEnd1X));
    m.path(eye(1, EyeField::irisY), outline("14 at 1, 11 at 8..12, -5 at 30") + outline(irisEnd1Y));
    m.path(eye(2, EyeField::irisX), outline("-1 at 1, -10 at 10 linear, -11 at 28") + outline(irisEnd2X));
    m.path(eye(2, EyeField::irisY), outline("12 at 1, 11 at 8..12, -3 at 30") + outline(irisEnd2Y));
}

// How the face and the irises of the left turn are keyed, and the three clips' own tracks.
inline constexpr std::string_view headMoveFaceKeys =
    "ears[1] 20 47, ears[2] 20 47, eyes[1].lidT 8 41, eyes[1].lidB 26 47, eyes[2].lidT 8 41, eyes[2].lidB 26 47";
inline constexpr std::string_view headMoveLeftIrisKeys = "eyes[1].iris 29 48, eyes[2].iris 30 48";

inline std::vector<KeyPlan> headMoveKeys(std::string_view own, bool leftIrises) {
    std::vector<KeyPlan> out = keyPlans(headMoveFaceKeys);
    if (leftIrises)
        for (const auto& k : keyPlans(headMoveLeftIrisKeys)) out.push_back(k);
    for (const auto& k : keyPlans(own)) out.push_back(k);
    return out;
}

inline ClipProperties headMoveProperties() {
    ClipProperties p;
    p.soft = true;
    p.skipTransition = true;
    p.animOnComplete = {.kind = creature::ClipFollowUp::Kind::returnToCenter, .clip = {}};
    return p;
}

}  // namespace code_animations
