#pragma once

#include <string>
#include <vector>

namespace platform {

// What the device reports about itself. This build reports platform "linux" and store "none";
// tests and the driver replace it to walk the other platforms' branches.
struct DeviceInfo {
    std::string platform = "linux";  // "android", "ios", "macos", "win32", "linux"
    std::string platformVersion;
    std::string store = "none";          // "apple", "google", "amazon", "none"
    std::string environment = "device";  // "device" or "simulator"
    std::string locale = "en_US";        // language_COUNTRY
    std::vector<std::string> preferredLanguages;
    long textureMemoryBytes = 512L * 1024 * 1024;
    // Safe area insets in pixels (a notch).
    int safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;
};

}  // namespace platform
