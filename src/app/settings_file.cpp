/*
 * Copies five booleans between Settings and a JSON file, with one table driving both directions.
 * Reading either applies a full set, or leaves Settings alone and writes its current values out,
 * which also covers a first run with no file.
 */
#include "app/settings_file.hpp"

#include <array>
#include <functional>

#include "app/settings.hpp"
#include "platform/files/files.hpp"
#include "platform/files/json.hpp"

namespace app {
namespace {

struct StoredSetting {
    const char* key;
    bool (Settings::*get)() const;
    void (Settings::*set)(bool);
};

// Reading and writing both walk this table, so a new row is enough to store another boolean; files
// written without its key then count as unusable and are rewritten.
constexpr std::array<StoredSetting, 5> stored{{
    {"savePhotos", &Settings::getSavePhotos, &Settings::setSavePhotos},
    {"musicEnabled", &Settings::getMusicEnabled, &Settings::setMusicEnabled},
    {"vegetarian", &Settings::getVegetarian, &Settings::setVegetarian},
    {"helpEnabled", &Settings::getHelpEnabled, &Settings::setHelpEnabled},
    {"autoSaveEnabled", &Settings::getAutoSaveEnabled, &Settings::setAutoSaveEnabled},
}};

}  // namespace

void readSettingsFile(platform::Files& files, Settings& settings) {
    const platform::FileRead read = files.read(platform::Folder::documents, settingsFileName, maxSettingsFileBytes);
    std::optional<platform::Json> json;
    if (read.ok()) json = platform::parseJson(read.data);
    std::array<bool, stored.size()> values{};
    bool usable = json && json->type() == platform::Json::Type::object;
    for (std::size_t i = 0; usable && i < stored.size(); ++i) {
        const platform::Json* value = json->find(stored[i].key);
        usable = value != nullptr && value->type() == platform::Json::Type::boolean;
        if (usable) values[i] = value->asBool();
    }
    if (!usable) {
        saveSettings(files, settings);
        return;
    }
    // Set only after the last check: setting inside the loop above would leave a mix of old and
    // stored values if, say, the fourth key were missing.
    for (std::size_t i = 0; i < stored.size(); ++i) (settings.*stored[i].set)(values[i]);
}

void saveSettings(platform::Files& files, const Settings& settings) {
    platform::Json object = platform::Json::object();
    for (const auto& s : stored) object.set(s.key, (settings.*s.get)());
    files.write(platform::Folder::documents, settingsFileName, platform::writeJson(object));
}

}  // namespace app
