#pragma once

#include <cstddef>

namespace platform {
class Files;
}

namespace app {

class Settings;

// The stored copy of five user settings, "quillomersettings.json" in the documents folder.
inline constexpr const char* settingsFileName = "quillomersettings.json";
// Five booleans take some 120 bytes; a larger file is bad data.
inline constexpr std::size_t maxSettingsFileBytes = 4096;

// Applies the file's five values when all are there and boolean; otherwise applies none and
// rewrites the file from the current values.
void readSettingsFile(platform::Files& files, Settings& settings);
// Writes the five current values through the platform's whole-or-absent write, so a cut write
// never loses a parent's choices. A failed write is silent; the next one tries again.
void saveSettings(platform::Files& files, const Settings& settings);

}  // namespace app
