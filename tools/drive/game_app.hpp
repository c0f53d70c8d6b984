#pragma once

#include <memory>

#include "drive/app.hpp"

namespace app {
class App;
}

namespace drive {

// Which screens the game runs: its own, or the plain stand-ins that the scene-flow tests tap
// through (the play scene is the real one in both).
enum class Screens { real, standIns };

// The game itself, on the driver's engine: the release profile unless the options ask for the
// test profile, with the options' build flags set over it.
std::unique_ptr<App> makeGameApp(Screens screens = Screens::real);

// The game inside an App made by makeGameApp, or null for any other app.
app::App* gameOf(App& app);

}  // namespace drive
