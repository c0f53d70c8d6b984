#pragma once

#include "app/app.hpp"

namespace code_interactions {

// The play scene with every toy that is built, each made afresh for one run by the dispatcher.
app::SceneEntry playSceneEntry();

}  // namespace code_interactions
