#pragma once

namespace common {

// The transition slots of an animated object: a new animation of one kind replaces the one that
// runs in its slot.
enum class Slot {
    move = 1,
    moveX,
    moveY,
    scale,
    scaleX,
    scaleY,
    rotation,
    alpha,
    color,
    custom1,
    custom2,
    custom3,
    custom4
};

}  // namespace common
