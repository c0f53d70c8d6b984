#pragma once

#include <memory>

#include "drive/app.hpp"

namespace app {
class App;
}

namespace drive {

// The game itself, on the driver's engine: the release profile unless the options ask for the
// test profile, with the options' build flags set over it.
std::unique_ptr<App> makeGameApp();

// The game inside an App made by makeGameApp, or null for any other app.
app::App* gameOf(App& app);

}  // namespace drive
