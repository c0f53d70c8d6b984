/*
 * Holds the run's build profile and user settings in memory and fills them from one of two sets of
 * defaults. Either load replaces the whole profile and resets six user settings, so setFlag calls
 * and stored settings must be applied after it. Whether external links are allowed is derived from
 * the store, which the profile can override.
 */
#include "app/settings.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace app {

Settings::Settings(bool testMode, platform::DeviceInfo device) : testMode_(testMode), device_(std::move(device)) {}

void Settings::loadDefaults() {
    profile = BuildProfile{};
    computeExternalLinks();
    applyUserDefaults();
}

void Settings::loadTestDefaults() {
    profile = BuildProfile{};
    profile.printsEnabled = true;
    profile.showSplash = false;
    profile.parentsGate = false;
    profile.loadSettingsFromFile = false;
    profile.screenAfterSplash = "navHome";
    profile.forceInteraction = "skate";
    profile.manualAppStore = true;
    // Must follow the manualAppStore assignment above: the override reports google, so links come
    // out allowed even when the device's store is samsung.
    computeExternalLinks();
    applyUserDefaults();
}

void Settings::computeExternalLinks() {
    profile.externalLinksAllowed = getStoreAndPlatform().store != "samsung";
}

void Settings::applyUserDefaults() {
    music_ = true;
    vegetarian_ = false;
    mutateOnTouch_ = true;
    savePhotos_ = true;
    help_ = true;
    autoSave_ = true;
}

StoreAndPlatform Settings::getStoreAndPlatform() const {
    if (profile.manualAppStore) return {"google", "android"};
    return {device_.store, device_.platform};
}

std::vector<LanguageId> Settings::getLanguages() {
    return {{"ch_si"}, {"de"}, {"nl"}, {"en_us"}, {"es"}, {"fr"}, {"it"}, {"ja"}, {"ko"}, {"pt"}, {"sv"}};
}

bool Settings::setFlag(const std::string& name, const std::string& value) {
    const bool isBool = value == "true" || value == "false";
    const bool b = value == "true";
    const std::map<std::string, bool*> bools{
        {"printsEnabled", &profile.printsEnabled},
        {"showSplash", &profile.showSplash},
        {"loadMoreAppsFromServer", &profile.loadMoreAppsFromServer},
        {"parentsGate", &profile.parentsGate},
        {"loadSettingsFromFile", &profile.loadSettingsFromFile},
        {"enableInteractions", &profile.enableInteractions},
        {"testInitChar", &profile.testInitChar},
        {"testCharacters", &profile.testCharacters},
        {"showTestButtons", &profile.showTestButtons},
        {"showTestInterButton", &profile.showTestInterButton},
        {"autoPlaceDnaButton", &profile.autoPlaceDnaButton},
        {"skipSpiralAnim", &profile.skipSpiralAnim},
        {"skipPuzzles", &profile.skipPuzzles},
        {"testMemory", &profile.testMemory},
        {"manualAppStore", &profile.manualAppStore},
        {"externalLinksAllowed", &profile.externalLinksAllowed},
    };
    if (auto it = bools.find(name); it != bools.end()) {
        // Only the exact words true and false count; True or 1 is refused and the flag keeps its
        // value.
        if (!isBool) return false;
        *it->second = b;
        // The reported store may have changed, so the derived flag is recomputed. This overwrites
        // an earlier externalLinksAllowed setting; to force that flag, set it after
        // manualAppStore.
        if (name == "manualAppStore") computeExternalLinks();
        return true;
    }
    // Text flags take any value; an empty one still makes screenAfterSplash or forceInteraction
    // present rather than none.
    if (name == "appLocalName")
        profile.appLocalName = value;
    else if (name == "drawMode")
        profile.drawMode = value;
    else if (name == "screenAfterSplash")
        profile.screenAfterSplash = value;
    else if (name == "forceInteraction")
        profile.forceInteraction = value;
    else if (name == "max_num_creatures") {
        // A whole number of at least one slot, nothing after it.
        int n = 0;
        const char* end = value.data() + value.size();
        const auto [ptr, error] = std::from_chars(value.data(), end, n);
        // 12 passes; 12x stops before the end, 0 is below one slot, and empty text or a number too
        // large for int gives an error.
        if (error != std::errc() || ptr != end || n < 1) return false;
        profile.max_num_creatures = n;
    } else {
        return false;
    }
    return true;
}

}  // namespace app
