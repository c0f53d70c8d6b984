#pragma once

#include <vector>

#include "app/app.hpp"

namespace screens {

// Plain scenes in place of the seven screens not built yet. Each calls the scene flow's hooks and
// offers big buttons for the flow operations its screen will offer.
std::vector<app::SceneEntry> standInScenes();

}  // namespace screens
