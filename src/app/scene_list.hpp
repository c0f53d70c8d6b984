#pragma once

#include <array>
#include <optional>
#include <string>

namespace app {

// The seven scenes by index, 1 to 7; the names are those the scene manager knows them by.
enum SceneIndex : int {
    gameScene = 1,
    splashScene = 2,
    homeScene = 3,
    parentsScene = 4,
    loadingScene = 5,
    moreAppsScene = 6,
    charactersScene = 7,
};

inline constexpr const char* moreAppsScenePath = "moreApps.code.navMoreApps";

// The splash scene's name: the shared components' folder as a module prefix, then its module.
std::string splashSceneName();

// The names in index order (index 1 first).
const std::array<std::string, 7>& sceneList();

// The name at an index from 1, or none outside 1 to 7.
std::optional<std::string> sceneName(int index);
// The index of the first entry with that name, or none.
std::optional<int> sceneIndex(const std::string& name);

}  // namespace app
