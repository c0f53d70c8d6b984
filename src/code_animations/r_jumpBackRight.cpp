#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// The jump home from the left: the left jump played the other way round, from x 359.
namespace code_animations {

AnimClip r_jumpBackRight() { return mirroredClip(r_jumpBackLeft()); }

}  // namespace code_animations
