#include "screens/menu_scenes.hpp"

#include <algorithm>
#include <memory>

#include "app/scene_list.hpp"
#include "code_interactions/toys.hpp"
#include "game/play_scene.hpp"
#include "misc/nav_splash.hpp"
#include "misc/parent_lock.hpp"
#include "screens/nav_characters.hpp"
#include "screens/nav_home.hpp"
#include "screens/nav_loading.hpp"
#include "screens/nav_parents.hpp"
#include "screens/standins/standins.hpp"

namespace screens {

std::vector<app::SceneEntry> gameScenes(VideoMaker videos) {
    // The gate lives as long as the app's scene list; it is made for the app that first asks for it.
    auto lock = std::make_shared<std::unique_ptr<misc::ParentLock>>();
    // The shared pointer is copied into the home scene's factory, which keeps the lock alive after
    // this function returns. Its inner pointer starts null and is filled on the first call; later
    // calls give the same lock.
    auto gate = [lock](app::App& app) -> misc::ParentLock& {
        if (!*lock) *lock = std::make_unique<misc::ParentLock>(app);
        return **lock;
    };
    std::vector<app::SceneEntry> scenes{
        {app::splashSceneName(), [videos](app::App& app) { return std::make_unique<misc::NavSplash>(app, videos); }},
        {"navHome", [gate](app::App& app) { return std::make_unique<NavHome>(app, gate(app)); }},
        {"navLoading", [videos](app::App& app) { return std::make_unique<NavLoading>(app, videos); }},
        {"navCharacters", [](app::App& app) { return std::make_unique<NavCharacters>(app); }},
        {"navParents", [](app::App& app) { return std::make_unique<NavParents>(app); }},
        code_interactions::playSceneEntry(),
    };
    for (app::SceneEntry& entry : standInScenes()) {
        // Compared with the list as it grows, so a name that is already there keeps its first
        // entry.
        const bool built =
            std::any_of(scenes.begin(), scenes.end(), [&](const app::SceneEntry& s) { return s.name == entry.name; });
        if (!built) scenes.push_back(std::move(entry));
    }
    return scenes;
}

}  // namespace screens
