#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// The walk home from the left: the right walk played the other way round.
namespace code_animations {

AnimClip r_walkToCenterFromLeft() { return mirroredClip(r_walkToCenterFromRight()); }

}  // namespace code_animations
