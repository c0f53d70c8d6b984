#pragma once

#include "code_animations/clip_kit.hpp"

// The sleeping crouch: the pose every snoring breath starts and ends in, the last pose of falling
// asleep and the first of waking up.
namespace code_animations {

inline Pose sleepingCrouch() {
    Pose p;
    p.root(restCharX, 86, 0).body(67, 0).neck(-1).head(-3);
    p.arm(1, -1, 4, -3).arm(2, 0, -5, 0).arm(3, -6, 6, 0).arm(4, 4, 6, 0);
    p.leg(1, 6, 44, -51).leg(2, -13, 38, -48).leg(3, -5, 55, -51).leg(4, -3, 47, -49);
    p.ears(-44, 40);
    p.iris(1, -2, 14).iris(2, 1, 14);
    p.set(eye(1, EyeField::lidTX), -1).set(eye(1, EyeField::lidTY), -18).set(eye(1, EyeField::lidTRot), 0);
    p.set(eye(1, EyeField::lidBX), -1).set(eye(1, EyeField::lidBY), 30).set(eye(1, EyeField::lidBRot), 0);
    p.set(eye(2, EyeField::lidTX), 0).set(eye(2, EyeField::lidTY), -23).set(eye(2, EyeField::lidTRot), 0);
    p.set(eye(2, EyeField::lidBX), 0).set(eye(2, EyeField::lidBY), 23).set(eye(2, EyeField::lidBRot), 0);
    return p;
}

}  // namespace code_animations
