/*
 * Builds the shell's services over an engine the caller owns, in an order that lets later services
 * be handed earlier ones, then passes control to the scene flow. The constructor applies the
 * profile and the flags, makes the services and fills in the navigation links the caller left
 * empty. After that, start registers the scenes with the engine and lets navigation go to the
 * first one. The destructor works the other way round, taking the scenes and the navigation down
 * while the log, sounds and cleanup they use still exist.
 */
#include "app/app.hpp"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "common/folders.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/physics/body_outlines.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/environment.hpp"
#include "platform/system/random.hpp"
#include "platform/time/timers.hpp"

namespace app {

bool buildTestMode() {
    return QUILLOMER_TEST_MODE != 0;
}

std::string imageSuffixFor(const platform::Viewport& viewport) {
    // Both tests must hold: 1080 pixels at scale 0.5 gives "-x05", and so do 1026 pixels at scale
    // 1.
    return viewport.pixelHeight >= 1027 && viewport.scale() >= 0.62 ? "" : "-x05";
}

// Only the settings and the moved-in modules are ready when the body starts. The service pointers
// are null until their line below, so nothing here may use an accessor before its service is made.
App::App(platform::Engine& engine, AppOptions options, GameModules modules)
    : engine_(engine),
      settings_(options.testMode, engine.device()),
      scenes_(std::move(modules.scenes)),
      makeCatalogue_(std::move(modules.catalogue)) {
    // The profile first: the log and every module after it read it once, as they are made.
    if (settings_.getTestMode())
        settings_.loadTestDefaults();
    else
        settings_.loadDefaults();
    // Flags go in after the profile, so they win over it. A refused flag is kept as "name=value".
    for (const auto& [name, value] : options.flags) {
        if (!settings_.setFlag(name, value)) rejectedFlags_.emplace_back(name).append("=").append(value);
    }
    // The picture set is chosen once, here; setScreenDims does not choose again after a resize.
    engine_.stage().setImageSuffix(imageSuffixFor(engine_.stage().viewport()));
    // The half set's pictures take a quarter of the bytes: the cache keeps as many of them in a quarter.
    if (engine_.stage().imageSuffix() == "-x05")
        engine_.stage().textures().setBudget(platform::TextureCache::defaultBudget / 4);

    log_ = std::make_unique<common::Log>(settings_.profile.printsEnabled, std::cout);
    // Fills screen_ before the animators, listeners, touch and pages are handed it.
    setScreenDims();
    tweens_ = std::make_unique<common::TweenEngine>(engine_.frameEvents(), [&engine] { return engine.now(); });
    slots_ = std::make_unique<common::SlotKeeper>(*log_, *tweens_);
    animators_ = std::make_unique<common::Animators>(engine_.transitions(), *slots_, *log_, engine_.random(), screen_);
    sounds_ = std::make_unique<common::Sounds>(engine_.audio(), engine_.timers());
    listeners_ = std::make_unique<common::Listeners>(engine_, *log_, screen_);
    cleanup_ = std::make_unique<common::Cleanup>(*listeners_, *slots_, *sounds_, engine_.physics(), *log_);
    touch_ = std::make_unique<common::Touch>(engine_, *listeners_, *slots_, *animators_, screen_, *log_);
    pages_ = std::make_unique<common::Pages>(engine_, *touch_, *slots_, *animators_, *sounds_, screen_, *log_);
    alerts_ = std::make_unique<common::Alerts>(
        engine_.nativeUi(), engine_.timers(), *log_,
        common::ReviewFacts{settings_.getStoreAndPlatform().platform, engine_.device().platformVersion});
    connectivity_ = std::make_unique<common::Connectivity>(
        engine_.frameEvents(), common::NetworkHosts::fromEnvironment(platform::processEnvironment()));
    engine_.physics().setUnitsPerMetre(common::physicsScale);
    // The physics world's debug drawing: the bodies' outlines over the picture.
    if (settings_.profile.drawMode == "hybrid" || settings_.profile.drawMode == "debug")
        engine_.stage().create<platform::BodyOutlines>(nullptr, engine_.physics());
    // A reference into the options: the defaults written below reach Navigation when options.links
    // is moved into it. A link the caller set is left alone.
    NavigationLinks& links = options.links;
    if (!links.destroyCommon) links.destroyCommon = [this] { cleanup_->destroyCommon(); };
    if (!links.storeInit) {
        links.storeInit = [this] {
            // Runs when navigation starts, not now, so store() is null until then.
            store_ = std::make_unique<creature::CreatureStore>(engine_.files(), settings_.profile.max_num_creatures,
                                                               creature::stagePicture(engine_.stage()));
        };
    }
    if (!links.storeLoadFiles) {
        links.storeLoadFiles = [this] {
            // A caller's own storeInit may leave store_ null; loading then does nothing.
            if (store_) store_->loadFiles();
        };
    }
    if (!links.setActiveCreatureID) {
        links.setActiveCreatureID = [this](int id) {
            if (store_) store_->setActiveCreatureID(id);
        };
    }
    std::vector<std::string> languages;
    for (const auto& l : Settings::getLanguages()) languages.push_back(l.id);
    language_ = std::make_unique<common::Language>(
        engine_.files(), *log_,
        common::LanguageConfig{languages, settings_.getStoreAndPlatform().platform, settings_.getTestMode()},
        engine_.device());
    // Made after the services, because it reaches them through this App.
    navigation_ = std::make_unique<Navigation>(*this, std::move(options.links));
    log_->out("\n\n\n");
}

App::~App() {
    // The scenes call the scene flow and the app's sounds while they go, so they go first, and are
    // freed here rather than at the engine's next frame, while everything they use still stands.
    engine_.scenes().removeAll();
    engine_.scenes().freeRemoved();
    // Its destructor cleans up the blocker and the icon through the services, so it runs before
    // the tweens are cancelled and the lifetime ends.
    navigation_.reset();
    connectivity_.reset();
    tweens_->cancelAll();
    lifetime_.end();
}

void App::noteMissingClip(std::string_view name) {
    if (std::ranges::find(missingClips_, name) == missingClips_.end()) missingClips_.emplace_back(name);
}

bool App::hasScene(const std::string& name) const {
    return std::ranges::any_of(scenes_, [&](const SceneEntry& e) { return e.name == name; });
}

void App::setScreenDims() {
    // The metrics describe the window as it is now; a window of another shape later shows this same screen.
    platform::Viewport& viewport = engine_.stage().viewport();
    viewport.fixScreen();
    // Assigned in place, because BackIcon keeps a reference to screen_.
    screen_ = common::ScreenMetrics::compute(viewport, engine_.device());
}

void App::start() {
    for (const SceneEntry& entry : scenes_) {
        // The maker is copied into the callback, so it does not depend on the loop's entry.
        engine_.scenes().add(lifetime_.token(), entry.name, [this, make = entry.make] { return make(*this); });
    }
    // The seed is cut to whole seconds: 1700000000.9 seeds with 1700000000.
    engine_.random().reseed(static_cast<std::uint64_t>(std::floor(engine_.wallClock().seconds())));
    if (settings_.profile.testMemory) {
        engine_.timers().start(
            lifetime_.token(),
            {.delay = 1000, .iterations = 0, .onTick = [this](const platform::TimerEvent&) { monitorMemory(); }});
    }
    // Must be set before navigation starts, since that is where the catalogue's init is called.
    if (makeCatalogue_) navigation_->moreAppsFile = makeCatalogue_(*this);
    navigation_->start();
}

void App::monitorMemory() const {
    // Resident memory from the kernel's page counts; nothing here collects garbage.
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    // 2560 resident pages of 4096 bytes print as 10240.000 KB. If the file can't be read, the
    // count stays 0.
    const double kb = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
    char memory[64];
    std::snprintf(memory, sizeof memory, "MEMORY = %.3f KB", kb);
    const double textures = static_cast<double>(engine_.textures().textureBytes()) / 1048576.0;
    log_->out(memory, "TEXTURE = " + std::to_string(textures));
}

}  // namespace app
