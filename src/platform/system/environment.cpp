/*
 * Derives the locale, device facts and user folders from environment variables, the kernel's uname
 * and the user-dirs.dirs file. Variables are read through the EnvLookup passed in, so the same
 * code works on the real process or on a substitute. Bad or absent values lead to defaults instead
 * of errors.
 */
#include "platform/system/environment.hpp"

#include <sys/utsname.h>

#include <cstdlib>
#include <sstream>

#include "platform/files/files.hpp"

namespace platform {
namespace {

// Treats a variable set to nothing as unset, so an empty LC_ALL lets LANG decide.
std::optional<std::string> nonEmpty(const EnvLookup& env, const char* name) {
    auto value = env(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::filesystem::path home(const EnvLookup& env) {
    const auto value = nonEmpty(env, "HOME");
    return value ? std::filesystem::path(*value) : std::filesystem::path("/tmp");
}

// The base folder of an XDG variable: its value when absolute, else the default below home.
std::filesystem::path xdgBase(const EnvLookup& env, const char* name, const char* fallback) {
    const auto value = nonEmpty(env, name);
    if (value && std::filesystem::path(*value).is_absolute()) return *value;
    return home(env) / fallback;
}

// "ll_CC.charset@modifier" -> "ll_CC"
std::string trimLocale(std::string value) {
    // Cuts at whichever mark comes first, so "sr_RS@latin" becomes "sr_RS" even without a charset.
    const auto cut = value.find_first_of(".@");
    if (cut != std::string::npos) value.resize(cut);
    return value;
}

// One line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures". Only "$HOME/" is expanded, as
// the file's own rules allow nothing else.
std::optional<std::filesystem::path> picturesLine(const std::string& line, const std::filesystem::path& homeDir) {
    const std::string key = "XDG_PICTURES_DIR=";
    auto start = line.find_first_not_of(" \t");
    // The key must be the first thing after the indent, which also rules out lines commented out
    // with #.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) return std::nullopt;
    std::string value = line.substr(start + key.size());
    if (value.size() < 2 || value.front() != '"') return std::nullopt;
    const auto close = value.find('"', 1);
    if (close == std::string::npos) return std::nullopt;
    value = value.substr(1, close - 1);
    if (value == "$HOME" || value == "$HOME/") return homeDir;
    // Dropping all six characters, slash included, matters: joining a path that starts with a
    // slash would discard homeDir. "$HOME/Bilder" gives Bilder below home.
    if (value.starts_with("$HOME/")) return homeDir / value.substr(6);
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
    return std::nullopt;
}

}  // namespace

EnvLookup processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        // The text is copied because a later change to the environment may overwrite what getenv
        // points to.
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

std::string localeFromEnvironment(const EnvLookup& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = nonEmpty(env, name);
        if (!value) continue;
        std::string locale = trimLocale(*value);
        // The first variable that is set decides: LC_ALL=C gives "en_US" even if LANG names
        // German. The charset is already cut, so "C.UTF-8" counts as "C" too.
        if (locale.empty() || locale == "C" || locale == "POSIX") return "en_US";
        return locale;
    }
    return "en_US";
}

DeviceInfo deviceFromEnvironment(const EnvLookup& env) {
    DeviceInfo info;
    info.platform = "linux";
    info.store = "none";
    info.locale = localeFromEnvironment(env);
    // If uname fails, the version stays empty.
    if (utsname system{}; ::uname(&system) == 0) info.platformVersion = system.release;
    // LANGUAGE lists the user's languages in order of preference ("de:en").
    if (const auto languages = nonEmpty(env, "LANGUAGE")) {
        std::stringstream list(*languages);
        for (std::string item; std::getline(list, item, ':');)
            if (!item.empty()) info.preferredLanguages.push_back(trimLocale(item));
    }
    // Keeps the list from being empty, so its first entry can be read without a check.
    if (info.preferredLanguages.empty()) info.preferredLanguages.push_back(info.locale);
    return info;
}

std::filesystem::path picturesFolder(const EnvLookup& env) {
    const auto homeDir = home(env);
    const auto file = xdgBase(env, "XDG_CONFIG_HOME", ".config") / "user-dirs.dirs";
    // A dozen lines; a pipe or a device in its place is not waited on, a larger file is not read.
    constexpr std::size_t maxBytes = std::size_t{64} << 10;
    std::istringstream in(readFile(file, maxBytes).data);
    std::optional<std::filesystem::path> found;
    // A later line that can't be parsed does not undo an earlier match.
    for (std::string line; std::getline(in, line);)
        if (auto path = picturesLine(line, homeDir)) found = path;  // the last line wins
    return found ? *found : homeDir / "Pictures";
}

UserFolders userFolders(const EnvLookup& env) {
    // Only computes the paths; no folder is created here.
    return {
        .documents = xdgBase(env, "XDG_DATA_HOME", ".local/share") / "quillomer",
        .temporary = xdgBase(env, "XDG_CACHE_HOME", ".cache") / "quillomer",
        .photos = picturesFolder(env) / "Quillomer",
    };
}

}  // namespace platform
