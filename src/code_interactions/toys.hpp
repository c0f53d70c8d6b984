#pragma once

#include "app/app.hpp"
#include "code_interactions/toy.hpp"

namespace code_interactions {

// What every toy borrows from the app.
ToyServices toyServices(app::App& app);

// The play scene with every toy that is built, each made afresh for one run by the dispatcher.
app::SceneEntry playSceneEntry();

}  // namespace code_interactions
