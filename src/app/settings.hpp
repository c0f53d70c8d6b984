#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/device.hpp"

namespace app {

// The build profile: flags chosen at build time (or by the driver's test profile), applied once
// before anything else is made, and fixed for the run.
struct BuildProfile {
    std::string appLocalName = "quillomer";
    std::string drawMode = "normal";
    bool printsEnabled = false;
    bool showSplash = true;
    bool loadMoreAppsFromServer = true;
    bool parentsGate = true;
    bool loadSettingsFromFile = true;
    int max_num_creatures = 42;
    bool enableInteractions = true;
    bool testInitChar = false;
    bool testCharacters = false;
    bool showTestButtons = false;
    bool showTestInterButton = false;
    bool autoPlaceDnaButton = false;
    bool skipSpiralAnim = false;
    bool skipPuzzles = false;
    bool testMemory = false;
    std::optional<std::string> screenAfterSplash;
    std::optional<std::string> forceInteraction;
    bool manualAppStore = false;
    bool externalLinksAllowed = true;
};

struct StoreAndPlatform {
    std::string store;
    std::string platform;
};

struct LanguageId {
    std::string id;
};

// The engine configuration's fixed values.
struct AppMetadata {
    static constexpr const char* appName = "Quillomer";
    static constexpr const char* appVersion = "1.4";
    static constexpr const char* mode = "release";
};

// The build profile, the module switches and the user settings of one run. Nothing here touches
// a file: the settings file is read and written by the scene flow.
class Settings {
  public:
    Settings(bool testMode, platform::DeviceInfo device);

    [[nodiscard]] bool getTestMode() const { return testMode_; }
    // Demo mode is off and nothing sets it.
    [[nodiscard]] std::optional<bool> getDemoMode() const { return std::nullopt; }

    void loadDefaults();
    void loadTestDefaults();
    // Sets one flag of the profile by name ("skipPuzzles", "true"); false for an unknown name or
    // a value of the wrong kind. The driver's --set uses it after the profile is applied.
    bool setFlag(const std::string& name, const std::string& value);

    [[nodiscard]] StoreAndPlatform getStoreAndPlatform() const;
    [[nodiscard]] static std::vector<LanguageId> getLanguages();

    BuildProfile profile;
    // Module switches, the same in both profiles.
    // The catalogue of the maker's other apps: off, on, or on without its card on the home screen.
    enum class MoreApps { off, on, noIcon };
    MoreApps showMoreApps = MoreApps::on;
    std::vector<std::string> moreAppsIconScenes{"navHome"};
    bool singleXmlTexts = true;

    [[nodiscard]] bool getMusicEnabled() const { return music_; }
    void setMusicEnabled(bool v) { music_ = v; }
    [[nodiscard]] bool getHelpEnabled() const { return help_; }
    void setHelpEnabled(bool v) { help_ = v; }
    [[nodiscard]] bool getAutoSaveEnabled() const { return autoSave_; }
    void setAutoSaveEnabled(bool v) { autoSave_ = v; }
    [[nodiscard]] bool getVegetarian() const { return vegetarian_; }
    void setVegetarian(bool v) { vegetarian_ = v; }
    [[nodiscard]] bool getSavePhotos() const { return savePhotos_; }
    void setSavePhotos(bool v) { savePhotos_ = v; }
    [[nodiscard]] bool getMutateOnTouch() const { return mutateOnTouch_; }
    void setMutateOnTouch(bool v) { mutateOnTouch_ = v; }
    [[nodiscard]] std::optional<bool> getRemoteDataStoredLocally() const { return remoteStored_; }
    void setRemoteDataStoredLocally(bool v) { remoteStored_ = v; }

    [[nodiscard]] const platform::DeviceInfo& device() const { return device_; }

  private:
    void applyUserDefaults();
    void computeExternalLinks();

    bool testMode_;
    platform::DeviceInfo device_;
    bool music_ = true;
    bool help_ = true;
    bool autoSave_ = true;
    bool vegetarian_ = false;
    bool savePhotos_ = true;
    bool mutateOnTouch_ = true;
    std::optional<bool> remoteStored_;
};

}  // namespace app
