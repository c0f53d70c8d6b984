#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The device key names the game listens for: "deleteBack", "back", "escape", letters, digits and
// SDL's own lowercased names for the rest.
std::string keyName(SDL_Keycode key);

}  // namespace platform
