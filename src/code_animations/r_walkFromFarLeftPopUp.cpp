#include "code_animations/clip_kit.hpp"
#include "code_animations/clips.hpp"

// The pop-up entrance from the left: the right one played the other way round.
namespace code_animations {

AnimClip r_walkFromFarLeftPopUp() { return mirroredClip(r_walkFromFarRightPopUp()); }

}  // namespace code_animations
