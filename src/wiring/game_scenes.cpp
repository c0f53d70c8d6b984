/*
 * Ties scene names to the factories that build their screens, and hands them over together with
 * the maker of the catalogue of other apps. Nothing is built here except the table; each factory
 * runs later, with the app it is given. The home screen and the catalogue share one parental gate,
 * which is made on first use.
 */
#include "wiring/game_scenes.hpp"

#include <memory>

#include "app/scene_list.hpp"
#include "code_interactions/toys.hpp"
#include "game/play_scene.hpp"
#include "misc/nav_splash.hpp"
#include "misc/parent_lock.hpp"
#include "misc/video.hpp"
#include "moreApps/code/nav_more_apps.hpp"
#include "screens/nav_characters.hpp"
#include "screens/nav_home.hpp"
#include "screens/nav_loading.hpp"
#include "screens/nav_parents.hpp"

namespace wiring {
namespace {

// The catalogue's popup plays through the video player.
class PopupPlayer final : public moreApps::PopupVideo {
  public:
    // Adapts the catalogue's popup options to the video player's: the link is played as a remote
    // file, in an endless loop. The remaining methods pass straight through to the player.
    PopupPlayer(app::App& app, moreApps::PopupVideoOptions o)
        : player_(app, {.x = o.x,
                        .y = o.y,
                        .w = o.w,
                        .h = o.h,
                        .file = o.link,
                        .isRemote = true,
                        .onLoad = std::move(o.onLoad),
                        .loopForever = true}) {}
    void startPlay() override { player_.startPlay(); }
    void destroyVideo() override { player_.destroyVideo(); }
    [[nodiscard]] platform::DisplayObject* view() const override { return player_.view(); }

  private:
    misc::VideoPlayer player_;
};

}  // namespace

// The factories run after this function has returned, so they capture `videos` by value; the
// default argument may be a temporary.
app::GameModules gameScenes(const misc::VideoMaker& videos) {
    // The gate lives as long as the app's scene list; it is made for the app that first asks for it.
    auto lock = std::make_shared<std::unique_ptr<misc::ParentLock>>();
    // Copies of this lambda share one slot through the outer pointer, so whichever factory asks
    // first fills it for the others. A bare unique_ptr in the capture would make the lambda
    // impossible to copy.
    auto gate = [lock](app::App& app) -> misc::ParentLock& {
        if (!*lock) *lock = std::make_unique<misc::ParentLock>(app);
        return **lock;
    };
    // The catalogue of other apps lives with the scene flow for the whole run.
    auto catalogue = [gate](app::App& app) -> std::shared_ptr<app::MoreAppsFile> {
        // The callbacks below hold a plain reference to the gate and do not keep it alive. The
        // slot has to outlast the catalogue, which it does while a copy of `gate` exists.
        misc::ParentLock& lock = gate(app);
        return std::make_shared<moreApps::MoreApps>(
            app, moreApps::Gate{.show =
                                    [&lock](platform::Group* into, std::function<void(bool)> answer) {
                                        return lock.show({.groupToInsert = into, .returnFunc = std::move(answer)});
                                    },
                                .isOpen = [&lock] { return lock.isOpen(); },
                                .onExitTouched = [&lock] { lock.onExitTouched(); }});
    };
    std::vector<app::SceneEntry> scenes{
        {app::splashSceneName(), [videos](app::App& app) { return std::make_unique<misc::NavSplash>(app, videos); }},
        {"navHome", [gate](app::App& app) { return std::make_unique<screens::NavHome>(app, gate(app)); }},
        {"navLoading", [videos](app::App& app) { return std::make_unique<screens::NavLoading>(app, videos); }},
        {"navCharacters", [](app::App& app) { return std::make_unique<screens::NavCharacters>(app); }},
        {"navParents", [](app::App& app) { return std::make_unique<screens::NavParents>(app); }},
        code_interactions::playSceneEntry(),
        {app::moreAppsScenePath,
         [catalogue](app::App& app) {
             // Without the scene flow's catalogue the screen makes and initialises one.
             auto& file = app.navigation().moreAppsFile;
             // `file` refers to the navigation's own slot, so a catalogue made here is kept there
             // and init() is not run again on the next visit.
             if (!file) {
                 file = catalogue(app);
                 file->init();
             }
             // The cast is unchecked: the slot must hold a moreApps::MoreApps, which is what
             // `catalogue` makes.
             return std::make_unique<moreApps::NavMoreApps>(
                 app, static_cast<moreApps::MoreApps&>(*file), [](app::App& a, moreApps::PopupVideoOptions o) {
                     // Naming the base type makes the lambda return a pointer to the interface
                     // instead of to PopupPlayer.
                     return std::unique_ptr<moreApps::PopupVideo>(std::make_unique<PopupPlayer>(a, std::move(o)));
                 });
         }},
    };
    // The catalogue is copied here and into its scene's factory; both copies reach the same gate.
    return {.scenes = std::move(scenes), .catalogue = catalogue};
}

}  // namespace wiring
