#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/system/device.hpp"

namespace platform {

// Reads one environment variable; a test hands in its own.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
EnvLookup processEnvironment();

// "en_US" from LC_ALL, else LC_MESSAGES, else LANG ("de_DE.UTF-8@euro" -> "de_DE"); "en_US" when
// none is set or the value is "C" or "POSIX".
std::string localeFromEnvironment(const EnvLookup& env);

// This machine's facts: locale and languages from the environment, the kernel release as the
// platform version, platform "linux", store "none".
DeviceInfo deviceFromEnvironment(const EnvLookup& env);

struct UserFolders {
    std::filesystem::path documents;  // $XDG_DATA_HOME/quillomer, default ~/.local/share/quillomer
    std::filesystem::path temporary;  // $XDG_CACHE_HOME/quillomer, default ~/.cache/quillomer
    std::filesystem::path photos;     // the pictures folder's Quillomer folder
};

// The pictures folder as ~/.config/user-dirs.dirs (or $XDG_CONFIG_HOME's) names it, with $HOME
// expanded; ~/Pictures when the file does not say.
std::filesystem::path picturesFolder(const EnvLookup& env);
UserFolders userFolders(const EnvLookup& env);

}  // namespace platform
