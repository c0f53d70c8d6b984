#pragma once

#include <vector>

#include "app/app.hpp"
#include "misc/menu_video.hpp"

namespace wiring {

// Every scene of the game by name (the menu screens and the play scene) and the catalogue of other apps.
// `videos` makes the video views of the splash and the loading screen.
app::GameModules gameScenes(const misc::VideoMaker& videos = misc::videosThatFail());

}  // namespace wiring
