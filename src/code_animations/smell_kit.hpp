#pragma once

#include "code_animations/clip_kit.hpp"

// What the two sniffs share: the ears, the narrowing eyes, the smelling mouth and the flags.
namespace code_animations {

inline void smellEarsAndEyes(Motion& m) {
    m.path(ear(1), "-23 at 1, -50 at 3, 19 at 10..15, -54 at 22");
    m.path(ear(2), "16 at 1, 48 at 3, -15 at 10..15, 53 at 22");
    m.path(eye(1, EyeField::irisX), "-2 at 1..23, 8 at 27..28");
    m.path(eye(1, EyeField::irisY), "14 at 1, -14 at 6..17, 14 at 23, -11 at 28");
    m.path(eye(1, EyeField::lidTY), "-69 at 1, -40 at 8..11, -69 at 20..23, -40 at 30, -73 at 35");
    m.path(eye(1, EyeField::lidBY), "64 at 1, 23 at 8..11, 64 at 23, 23 at 30, 66 at 35");
    m.path(eye(2, EyeField::irisX), "-1 at 1, 1 at 4..18, -9 at 28");
    m.path(eye(2, EyeField::irisY), "12 at 1, -14 at 6..17, 12 at 23, -11 at 28");
    // The right eye's top lid stays a little under half shut after the second squint.
    m.path(eye(2, EyeField::lidTY), "-69 at 1, -40 at 8..11, -69 at 20..23, -40 at 30");
    m.path(eye(2, EyeField::lidBY), "64 at 1, 23 at 8..11, 64 at 20..23, 23 at 30, 61 at 35");
}

// The first keys as the sniffs write them: the second arm and the first, second and fourth forearms a
// turn higher (321 for -39, 309 for -51), the second foot a turn lower (-359 for 1).
inline void smellStartTurns(Motion& m) {
    m.turned(arm(2, Joint::whole), 1, 1, 1).turned(arm(2, Joint::bot), 1, 1, 1);
    m.turned(arm(1, Joint::bot), 1, 1, 1).turned(arm(4, Joint::bot), 1, 1, 1);
    m.turned(leg(2, Joint::end), 1, 1, -1);
}

inline ClipProperties smellProperties() {
    ClipProperties p;
    p.stopsAll = true;
    p.soft = false;
    p.flexMouth = false;
    return p;
}

// A sniff with one of two voices, then a smile.
inline creature::MouthFunction smellMouth() {
    return [](const creature::ClipMouthParams& ctx) {
        creature::MouthCues cues;
        const long n = ctx.random ? ctx.random->between(1, 2) : 1;
        cues[1] = {.expr = "chew", .seq = "smell_seq", .voice = "smell" + std::to_string(n)};
        cues[23] = {.expr = "smile_laugh", .seq = "smileIdle1_seq", .voice = std::nullopt};
        return cues;
    };
}

}  // namespace code_animations
