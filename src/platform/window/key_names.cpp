/*
 * Maps a few keys to fixed names and lowercases SDL's own name for the others, so SDLK_a, which
 * SDL calls "A", becomes "a".
 */
#include "platform/window/key_names.hpp"

#include <cctype>

namespace platform {

std::string keyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return "deleteBack";
        case SDLK_AC_BACK:
            return "back";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_RETURN:
            return "enter";
        case SDLK_SPACE:
            return "space";
        default:
            break;
    }
    std::string name = SDL_GetKeyName(key);
    // tolower takes no negative value but EOF, and bytes above 127 may be negative as char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace platform
