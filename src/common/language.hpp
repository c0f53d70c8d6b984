#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/device.hpp"

namespace platform {
class Files;
}

namespace common {

class Log;

// What `getString` returns: the text ("" when there is none) and the entry's attributes
// (`name`, and `custom1` or `sizeOff` where present, as text).
struct StringRecord {
    std::string text;
    std::map<std::string, std::string> attributes;
    // An attribute read as a whole number, or the fallback.
    [[nodiscard]] int number(const std::string& key, int fallback = 0) const;
};

struct LanguageConfig {
    std::vector<std::string> supported;  // language ids, in the build's order
    std::string platform;                // as the store-and-platform rule reports it
    bool testMode = false;
};

// Picks the app's language once from the device's preferences and serves texts by id from one
// XML file per language and group: "texts/x_lang_<id>.xml", and for the group "moreApps"
// "moreApps/texts/x_more_lang_<id>.xml".
class Language {
  public:
    // One language's texts of a group take a few KiB; a larger file is bad data.
    static constexpr std::size_t maxTextFileBytes = std::size_t{1} << 20;

    Language(platform::Files& files, const Log& log, LanguageConfig config, platform::DeviceInfo device);

    // A supported id is taken as it is; otherwise the device's language is detected.
    void loadLanguage(const std::string& id = {});
    [[nodiscard]] const std::string& getLanguage() const { return current_; }
    [[nodiscard]] std::string getLanguageGroup() const;
    StringRecord getString(const std::string& key, const std::string& group = "default");
    void loadStringsOfGroup(const std::string& group = "default");
    void unloadStringsOfGroup(const std::string& group = "default");

    // The detection rule alone, for a device's locale and interface language.
    [[nodiscard]] std::string detect() const;

    // Every text file and text id asked for and not found, once each, in order: a file by its
    // name, an id as "text:<id>" ("text:<group>:<id>" outside the default group).
    [[nodiscard]] const std::vector<std::string>& missing() const { return missing_; }

  private:
    struct Entry {
        std::string text;
        std::map<std::string, std::string> attributes;
    };
    [[nodiscard]] std::string fileOf(const std::string& group, const std::string& id) const;
    [[nodiscard]] bool supported(const std::string& id) const;
    void noteMissing(std::string what);

    platform::Files& files_;
    const Log& log_;
    LanguageConfig config_;
    platform::DeviceInfo device_;
    std::string current_ = "en_us";
    std::map<std::string, std::vector<Entry>> groups_;
    std::vector<std::string> missing_;
    std::set<std::string> missingSeen_;
};

}  // namespace common
