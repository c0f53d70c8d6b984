#pragma once

#include <vector>

#include "app/app.hpp"
#include "screens/menu_video.hpp"

namespace screens {

// Every scene of the game by name (the menu screens and the play scene) and the catalogue of other apps.
// `videos` makes the video views of the splash and the loading screen.
app::GameModules gameScenes(const VideoMaker& videos = videosThatFail());

}  // namespace screens
