#pragma once

#include "creature/rig/character.hpp"

namespace creature {

// The pose a creature holds in a still picture (a menu, a contact sheet): each arm turned out at its
// socket until its hand clears the torso's side, the elbow and wrist a little bent, the left arm not
// quite the mirror of the right, the lower pair closer to the body. Wings and legs keep their rest.
void holdStillPose(character& rig);

}  // namespace creature
