#pragma once

#include <vector>

#include "app/app.hpp"

namespace drive {

// Plain scenes in place of the screens around the play scene, for the tests that tap through the
// scene flow: each calls the flow's hooks and offers big named buttons for the operations its
// screen offers. They are the driver's alone and never part of the game.
std::vector<app::SceneEntry> standInScenes();

}  // namespace drive
