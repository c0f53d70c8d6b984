#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/back_icon.hpp"
#include "app/more_apps_file.hpp"
#include "app/nav_scene.hpp"
#include "app/scene_list.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/rect.hpp"
#include "platform/input/events.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/time/timers.hpp"

namespace app {

class App;

// What the scene flow calls in the modules around it that live elsewhere: the store of saved
// creatures and the shared helpers' teardown. A link left empty does nothing (the app fills them
// with its own).
struct NavigationLinks {
    std::function<void()> storeInit;
    std::function<void()> storeLoadFiles;
    std::function<void(int creatureID)> setActiveCreatureID;
    std::function<void()> destroyCommon;
};

struct ChangeSceneParams {
    std::optional<int> index;
    platform::SceneEffect effect = platform::SceneEffect::fade;
    double dur = 430;
    std::optional<double> del;
};

struct ChooseCharacterParams {
    int creatureID = 0;
    std::optional<int> lastPage;
};

// The scene-flow controller: every scene change, the start-up after the entry point, the end of
// the splash, the shared back and home icon, the menu music, the device back key and the app's
// exit, suspend and resume.
class Navigation {
  public:
    Navigation(App& app, NavigationLinks links);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    void start();
    void splashVideoEnded();

    // Flow operations.
    void onClickPlay();
    void onChooseCharacter(const ChooseCharacterParams& params);
    void onLoading();
    void onLoadGame();
    void onExitGameplay();
    void onGoToParents();
    void loadMoreAppsScene();
    void backToHome();

    bool doExitApp();
    [[nodiscard]] BackIcon* getBackIcon() const { return icon_.get(); }
    void enableBackButton(bool flag);
    void showHideBackButton(bool flag);
    void hideNavigationBar();
    [[nodiscard]] bool getAllowMoreAppsIcon() const { return true; }
    void saveSettings();
    // The first resize after the navigation bar was hidden recomputes the screen metrics.
    void onResize();

    // Scene hooks.
    void onCreateScene() {}
    void onWillEnterScene();
    void onEnterScene();
    void onExitScene();
    void onDestroyScene() {}

    std::optional<int> lastPageOnCharacters;
    // The catalogue of other apps, for the whole run: made before `start`, which initialises it.
    std::shared_ptr<MoreAppsFile> moreAppsFile;
    const std::string moreAppsScenePath;
    [[nodiscard]] bool willHideNavigationBar() const { return willHideNavigationBar_; }

    // For tests and the driver.
    [[nodiscard]] bool blocked() const { return blocker_.get() != nullptr; }
    [[nodiscard]] int afterSplashIndex() const { return afterSplashIndex_; }
    [[nodiscard]] const std::string& platformName() const { return platform_; }
    [[nodiscard]] int immersiveRequests() const { return immersiveRequests_; }
    [[nodiscard]] std::optional<int> lastIndex() const { return lastIndex_; }

  private:
    void changeScene(const ChangeSceneParams& params);
    void flowChange(int index, platform::SceneEffect effect, double dur, std::optional<double> del = {});
    void removeBlocker();
    void backAction(bool fromDevice);
    bool onKey(const platform::KeyEvent& event);
    void onAppEvent(platform::AppEvent event);
    void exitCleanup();
    void layPaper();
    void startMusic();
    void stopMusic();
    void musicVolume(double volume);
    [[nodiscard]] NavScene* currentScene() const;
    [[nodiscard]] std::string currentName() const;

    App& app_;
    NavigationLinks links_;
    platform::Lifetime lifetime_;
    std::optional<int> lastIndex_;
    int afterSplashIndex_ = homeScene;
    bool showSplash_ = true;
    std::string platform_;
    bool willHideNavigationBar_ = false;
    bool resized_ = false;
    int immersiveRequests_ = 0;
    platform::Ref<platform::Rect> blocker_;
    bool removeHidden_ = false;
    std::unique_ptr<BackIcon> icon_;
    std::optional<int> keyListener_;
    std::optional<int> appListener_;
    std::optional<int> resizeWatch_;
    bool splashEnded_ = false;
    bool exited_ = false;
};

}  // namespace app
