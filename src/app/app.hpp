#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/nav_scene.hpp"
#include "app/navigation.hpp"
#include "app/settings.hpp"
#include "common/alerts.hpp"
#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/connectivity.hpp"
#include "common/improved_trans.hpp"
#include "common/language.hpp"
#include "common/listeners.hpp"
#include "common/log.hpp"
#include "common/pages.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "creature/creature_store.hpp"
#include "platform/engine.hpp"

namespace app {

class App;

// Whether this build was made with the test profile (a build option, off for the shipped game).
bool buildTestMode();

// A scene the app registers by name, made afresh for every visit.
struct SceneEntry {
    std::string name;
    std::function<std::unique_ptr<NavScene>(App&)> make;
};

// What the game hands the shell: its scenes, and the maker of the catalogue of the maker's other
// apps, which the start-up makes and initialises (none: the run has no catalogue).
struct GameModules {
    std::vector<SceneEntry> scenes;
    std::function<std::shared_ptr<MoreAppsFile>(App&)> catalogue;
};

struct AppOptions {
    // The test profile in place of the release one; the shipped build has it off.
    bool testMode = buildTestMode();
    // Build flags set over the profile by name ("skipPuzzles" -> "true").
    std::map<std::string, std::string> flags;
    NavigationLinks links;
};

// Everything of the shell for one run, on an engine the caller owns and steps: the build profile
// and user settings, the log, the screen metrics, tweens, transition slots and animators, sounds,
// texts, listeners, cleanup, touch, pages, alerts, connectivity and the scene flow. Making it applies the profile
// before anything reads it; `start` registers the scenes, makes the catalogue and hands over to the scene flow. Destroy
// it before its engine.
class App {
  public:
    App(platform::Engine& engine, AppOptions options, GameModules modules);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void start();

    [[nodiscard]] platform::Engine& engine() const { return engine_; }
    [[nodiscard]] Settings& settings() { return settings_; }
    [[nodiscard]] const common::Log& log() const { return *log_; }
    [[nodiscard]] const common::ScreenMetrics& screen() const { return screen_; }
    [[nodiscard]] common::TweenEngine& tweens() const { return *tweens_; }
    [[nodiscard]] const common::SlotKeeper& slots() const { return *slots_; }
    [[nodiscard]] const common::Animators& animators() const { return *animators_; }
    [[nodiscard]] common::Sounds& sounds() const { return *sounds_; }
    [[nodiscard]] common::Language& language() const { return *language_; }
    [[nodiscard]] const common::Listeners& listeners() const { return *listeners_; }
    [[nodiscard]] common::Cleanup& cleanup() const { return *cleanup_; }
    [[nodiscard]] common::Touch& touch() const { return *touch_; }
    [[nodiscard]] common::Pages& pages() const { return *pages_; }
    [[nodiscard]] common::Alerts& alerts() const { return *alerts_; }
    [[nodiscard]] common::Connectivity& connectivity() const { return *connectivity_; }
    // The saved creatures, made and read by the start-up; none before `start`.
    [[nodiscard]] creature::CreatureStore* store() const { return store_.get(); }
    [[nodiscard]] Navigation& navigation() const { return *navigation_; }
    // Flags of `AppOptions::flags` that named no flag or had a value of the wrong kind.
    [[nodiscard]] const std::vector<std::string>& rejectedFlags() const { return rejectedFlags_; }

    // Clip names asked for that name no clip, each once, in the order first asked for.
    void noteMissingClip(std::string_view name);
    [[nodiscard]] const std::vector<std::string>& missingClips() const { return missingClips_; }

    // Whether a scene of that name was handed to the app.
    [[nodiscard]] bool hasScene(const std::string& name) const;

    // Recomputes the screen metrics from the engine's viewport.
    void setScreenDims();

  private:
    void monitorMemory() const;

    platform::Engine& engine_;
    Settings settings_;
    std::vector<std::string> rejectedFlags_;
    std::unique_ptr<common::Log> log_;
    common::ScreenMetrics screen_;
    std::unique_ptr<common::TweenEngine> tweens_;
    std::unique_ptr<common::SlotKeeper> slots_;
    std::unique_ptr<common::Animators> animators_;
    std::unique_ptr<common::Sounds> sounds_;
    std::unique_ptr<common::Language> language_;
    std::unique_ptr<common::Listeners> listeners_;
    std::unique_ptr<common::Cleanup> cleanup_;
    std::unique_ptr<common::Touch> touch_;
    std::unique_ptr<common::Pages> pages_;
    std::unique_ptr<common::Alerts> alerts_;
    std::unique_ptr<common::Connectivity> connectivity_;
    std::unique_ptr<creature::CreatureStore> store_;
    std::unique_ptr<Navigation> navigation_;
    std::vector<SceneEntry> scenes_;
    std::function<std::shared_ptr<MoreAppsFile>(App&)> makeCatalogue_;
    std::vector<std::string> missingClips_;
    platform::Lifetime lifetime_;
};

// Which image files the screen draws: the full-size ones ("") on a screen at least 1027 pixels
// high whose content scale reaches 0.62, the half-size ones ("-x05") everywhere else.
std::string imageSuffixFor(const platform::Viewport& viewport);

}  // namespace app
