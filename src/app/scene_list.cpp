/*
 * Ties scene indices to scene names and looks them up both ways. A name's place in the array plus
 * one is its index, so the order here must match SceneIndex.
 */
#include "app/scene_list.hpp"

#include "common/folders.hpp"

namespace app {

std::string splashSceneName() {
    return common::getDotDir(common::miscDir) + "navSplash.navSplash";
}

const std::array<std::string, 7>& sceneList() {
    static const std::array<std::string, 7> list{
        "game", splashSceneName(), "navHome", "navParents", "navLoading", moreAppsScenePath, "navCharacters",
    };
    return list;
}

std::optional<std::string> sceneName(int index) {
    if (index < 1 || index > static_cast<int>(sceneList().size())) return std::nullopt;
    // Index 3 reads element 2, navHome; 0 and 8 were turned away above.
    return sceneList()[static_cast<std::size_t>(index - 1)];
}

std::optional<int> sceneIndex(const std::string& name) {
    for (std::size_t i = 0; i < sceneList().size(); ++i) {
        if (sceneList()[i] == name) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

}  // namespace app
