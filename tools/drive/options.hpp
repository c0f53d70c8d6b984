#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace drive {

// The driver's command line. Outside scripts rely on these names.
struct DriveOptions {
    int width = 768;
    int height = 1024;
    long seed = 1;                  // the virtual wall clock's start in seconds, and so the random seed
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    std::filesystem::path assets;   // empty: the baked assets beside the driver
    std::string locale = "en_US";
    std::string platform = "linux";
    std::string store = "none";
    int notch = 0;  // the top safe-area inset in pixels: a notched phone
    bool testProfile = false;
    std::map<std::string, std::string> flags;  // --set NAME=VALUE
    std::optional<std::filesystem::path> script;
};

struct ParsedOptions {
    DriveOptions options;
    bool help = false;  // --help: print the usage and do nothing else
    std::string error;  // empty when the line made sense
};

// What --help prints.
extern const char* const usage;

ParsedOptions parseOptions(const std::vector<std::string>& args);

}  // namespace drive
