#pragma once

#include <filesystem>

#include "platform/engine.hpp"

namespace platform {

// Everything a real run on this desktop hands the engine: the user's folders and device facts
// from the environment, the system clock, the sound card (silent when none opens), the real
// file system and desktop dialogs.
Services desktopServices(std::filesystem::path assets);

}  // namespace platform
