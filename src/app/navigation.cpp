/*
 * Runs the app's flow from start-up to exit: it chooses the next scene and keeps the back icon,
 * device keys and menu music in step with it. The flow operations go through flowChange to
 * changeScene, which lays a touch blocker and asks the engine for the scene. As that scene shows,
 * its handlers call the enter hooks, which set up the icon, lift the blocker and free the hidden
 * scenes. The hooks and the back action decide by the name of the engine's current scene. The icon
 * exists only between the end of the splash and the exit, so code here tests for it before using
 * it.
 */
#include "app/navigation.hpp"

#include <cstdlib>

#include "app/app.hpp"
#include "app/settings_file.hpp"
#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/folders.hpp"
#include "common/language.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/input/input.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/time/transitions.hpp"

namespace app {
namespace {

using platform::SceneEffect;

constexpr double musicFadeMs = 400;

void call(const std::function<void()>& f) {
    if (f) f();
}

// Android 4.4 and later: the first three characters of the version read as a number.
bool hidesNavigationBar(const platform::DeviceInfo& device) {
    // "4.3.1" is read as 4.3 and answers false; "10.0.1" is cut to "10." and read as 10, which
    // answers true.
    if (device.platform != "android") return false;
    const std::string head = device.platformVersion.substr(0, 3);
    char* end = nullptr;
    const double version = std::strtod(head.c_str(), &end);
    // When no number could be read, end still points at the start, and the answer is false.
    return end != head.c_str() && version >= 4.4;
}

}  // namespace

Navigation::Navigation(App& app, NavigationLinks links)
    : moreAppsScenePath(app::moreAppsScenePath), app_(app), links_(std::move(links)) {
    Settings& settings = app_.settings();
    showSplash_ = settings.profile.showSplash;
    platform_ = settings.getStoreAndPlatform().platform;
    willHideNavigationBar_ = hidesNavigationBar(app_.engine().device());
    if (settings.getTestMode() && settings.profile.screenAfterSplash) {
        // A scene name that has no index falls back to the home scene.
        afterSplashIndex_ = sceneIndex(*settings.profile.screenAfterSplash).value_or(homeScene);
        // Starting in the game skips onChooseCharacter, which would otherwise have set the active
        // creature.
        if (afterSplashIndex_ == gameScene) settings.profile.testInitChar = true;
    }
    appListener_ =
        app_.engine().input().addAppListener(lifetime_.token(), [this](platform::AppEvent e) { onAppEvent(e); });
}

// After exitCleanup the icon and both input listeners are already gone, so those steps do nothing
// here.
Navigation::~Navigation() {
    removeBlocker();
    icon_.reset();
    platform::Input& input = app_.engine().input();
    if (keyListener_) input.removeListener(*keyListener_);
    if (appListener_) input.removeListener(*appListener_);
    if (resizeWatch_) app_.engine().frameEvents().remove(*resizeWatch_);
}

// ---- Start-up --------------------------------------------------------------------------------

void Navigation::start() {
    if (willHideNavigationBar_) {
        // The platform tells a resize by a new viewport; only the first one counts.
        platform::Engine& engine = app_.engine();
        // This is a copy on purpose: the callback compares it with the live viewport, and a
        // reference would always equal itself.
        const platform::Viewport before = engine.stage().viewport();
        resizeWatch_ = engine.frameEvents().add(lifetime_.token(), [this, &engine, before](double) {
            const platform::Viewport& now = engine.stage().viewport();
            if (now.pixelWidth == before.pixelWidth && now.pixelHeight == before.pixelHeight) return;
            engine.frameEvents().remove(*resizeWatch_);
            // Cleared so that the destructor does not remove the same watch again.
            resizeWatch_.reset();
            onResize();
        });
        // Asked for only once the watch is in place, so the resize it brings is not missed.
        hideNavigationBar();
    }
    if (platform_ == "android" || platform_ == "macos" || platform_ == "win32" || platform_ == "linux") {
        keyListener_ = app_.engine().input().addKeyListener(lifetime_.token(),
                                                            [this](const platform::KeyEvent& e) { return onKey(e); });
    }
    layPaper();
    // Texts, catalogue and store are set up before the first scene change, so the first scene
    // finds them ready. The store is made before its files are loaded, because the default loader
    // does nothing without a store.
    app_.language().loadLanguage();
    if (moreAppsFile) moreAppsFile->init();
    call(links_.storeInit);
    call(links_.storeLoadFiles);
    if (showSplash_) {
        changeScene({.index = splashScene, .effect = SceneEffect::fade, .dur = 1});
    } else {
        // Without a splash its end is reported at once, so the icon, the sounds and the first
        // scene come about in the same way.
        splashVideoEnded();
    }
}

void Navigation::onResize() {
    if (!willHideNavigationBar_ || resized_) return;
    resized_ = true;
    app_.setScreenDims();
}

void Navigation::splashVideoEnded() {
    if (splashEnded_) return;  // the splash ends once; a second report would build a second icon
    splashEnded_ = true;
    Settings& settings = app_.settings();
    if (settings.profile.loadSettingsFromFile) readSettingsFile(app_.engine().files(), settings);
    app_.sounds().initSounds(common::reservedChannels);
    icon_ = std::make_unique<BackIcon>(BackIcon::Shell{app_.engine(), app_.slots(), app_.animators(), app_.listeners(),
                                                       app_.touch(), app_.cleanup(), app_.sounds(), app_.screen()},
                                       [this] { backAction(false); });
    // The icon comes first because it owns the table these sounds load into. The song gets a
    // reserved channel, which stopMusic later uses to stop it.
    app_.sounds().loadSounds(icon_->soundsTable,
                             {{.id = "song",
                               .fileName = "music_food.mp3",
                               .dir = std::string(common::gameDir) + "mySounds/misc_music/",
                               .reserveChannel = common::homeMusicReserveChannel},
                              {.id = "back", .fileName = "back.mp3"}},
                             common::navSndDir);
    removeHidden_ = true;
    changeScene({.index = afterSplashIndex_});
}

// ---- Scene changes ---------------------------------------------------------------------------

void Navigation::changeScene(const ChangeSceneParams& p) {
    // A request for the scene last asked for is dropped, so a second tap on play during the change
    // does nothing. Zero, negative and absent indexes are dropped too.
    if (!p.index || *p.index <= 0 || p.index == lastIndex_) return;
    const std::optional<std::string> name = sceneName(*p.index);
    // A scene the app does not have would never enter, and its blocker would never go.
    if (!name || !app_.hasScene(*name)) return;
    // Recorded only after the checks, so a refused request does not block a later one.
    lastIndex_ = p.index;
    // The icon stays disabled until onEnterScene, so a tap during the change can't start a back
    // action.
    if (icon_) icon_->enable(false);

    // One blocker at a time: a change asked for while another is under way replaces it, so the
    // next scene to enter always finds the one to remove.
    removeBlocker();
    platform::Rect* blocker = app_.listeners().createDummyTouchBut();
    blocker->setName("touchBlocker");
    blocker_ = platform::Ref<platform::Rect>(blocker);

    const platform::SceneChange change{p.effect, p.dur};
    platform::Engine& engine = app_.engine();
    if (p.del) {
        // The timer belongs to the blocker. If another change replaces the blocker before the
        // delay is over, the timer goes with it and the older scene is not opened. The name and
        // the change are copied, because the locals are gone when it fires.
        blocker->attached<common::OwnedResources>().myTimer = engine.timers().start(
            blocker->token(), {.delay = *p.del, .onTick = [&engine, name = *name, change](const platform::TimerEvent&) {
                                   engine.scenes().gotoScene(name, change);
                               }});
    } else {
        engine.scenes().gotoScene(*name, change);
    }
}

void Navigation::flowChange(int index, SceneEffect effect, double dur, std::optional<double> del) {
    // onEnterScene reads this once the next scene is in, and then frees the hidden ones.
    removeHidden_ = true;
    changeScene({.index = index, .effect = effect, .dur = dur, .del = del});
}

void Navigation::removeBlocker() {
    // Its timer and listeners go with it.
    if (platform::Rect* b = blocker_.get()) app_.cleanup().cleanUpDisplayObjects(b);
    blocker_ = {};
}

NavScene* Navigation::currentScene() const {
    // Null when there is no current scene or it is not a NavScene, so callers test it.
    return dynamic_cast<NavScene*>(app_.engine().scenes().current());
}

std::string Navigation::currentName() const {
    return app_.engine().scenes().currentName();
}

// ---- Flow operations -------------------------------------------------------------------------

void Navigation::onClickPlay() {
    flowChange(charactersScene, SceneEffect::crossFade, 430);
}

void Navigation::onChooseCharacter(const ChooseCharacterParams& params) {
    // A choice that arrives after the gallery has been left is ignored, so it can't change the
    // active creature.
    if (currentName() != "navCharacters") return;
    if (links_.setActiveCreatureID) links_.setActiveCreatureID(params.creatureID);
    lastPageOnCharacters = params.lastPage;
    onLoading();
}

void Navigation::onLoading() {
    flowChange(loadingScene, SceneEffect::crossFade, 300);
}

void Navigation::onLoadGame() {
    flowChange(gameScene, SceneEffect::crossFade, 500);
}

void Navigation::onExitGameplay() {
    flowChange(charactersScene, SceneEffect::crossFade, 430);
}

void Navigation::onGoToParents() {
    // The song is turned down, not stopped: musicPlays stays true, and backToHome only has to
    // raise the volume again.
    musicVolume(0);
    flowChange(parentsScene, SceneEffect::crossFade, 300);
}

void Navigation::loadMoreAppsScene() {
    musicVolume(0);
    flowChange(moreAppsScene, SceneEffect::crossFade, 300, 250);
}

void Navigation::backToHome() {
    musicVolume(1);
    flowChange(homeScene, SceneEffect::crossFade, 300);
}

// ---- Hooks -----------------------------------------------------------------------------------

void Navigation::onWillEnterScene() {
    const std::string name = currentName();
    if (name == splashSceneName() || !icon_) return;
    icon_->reset();
    platform::Group* g = icon_->group();
    g->setY(icon_->normalY());
    if (name == "navHome" || name == "navLoading") {
        icon_->setVisible(false);
    } else if (name == "navCharacters") {
        // Changes once the gallery has entered.
    } else if (name == "navParents") {
        icon_->setVisible(true, "home");
        g->setY(icon_->yForParents());
    } else if (name == moreAppsScenePath) {
        icon_->setVisible(true, "home_no_circle");
        const common::ScreenMetrics& s = app_.screen();
        const bool portrait = s.fullH >= s.fullW;
        const double half = g->height() * g->yScale() / 2;
        // With the top edge at 0 and a half height of 87.5, the centre lies at 53.5. In portrait
        // with a notch zone above 20 it lies at 197.5. A zone of exactly 20 still takes the first
        // value.
        g->setY(s.topEdge + half + (portrait && s.notchZoneY > 20 ? 110 : -34));
    } else {
        icon_->setVisible(true);
    }
    // Comes after the branches because reset made the icon opaque; set any earlier, this alpha
    // would be lost.
    if (name == "game") {
        g->setAlpha(common::iconAlphaForGame);
        stopMusic();
    }
}

void Navigation::onEnterScene() {
    // Done before the splash test, since the change to the splash lays a blocker as well.
    removeBlocker();
    const std::string name = currentName();
    if (name == splashSceneName()) return;
    if (icon_) {
        icon_->enable(true);
        if (name == "navCharacters") icon_->setVisible(true, "home");
    }
    // The outgoing scene may be freed only now, because a cross-fade still draws it while the new
    // one comes in.
    if (removeHidden_) {
        removeHidden_ = false;
        app_.engine().scenes().removeHidden();
    }
    // Going from home to the gallery keeps the song running, since startMusic returns when it
    // already plays.
    if (name == "navHome" || name == "navCharacters") startMusic();
}

void Navigation::onExitScene() {
    hideNavigationBar();
}

// ---- Back icon and keys ----------------------------------------------------------------------

void Navigation::backAction(bool fromDevice) {
    const std::string name = currentName();
    NavScene* scene = currentScene();
    const std::optional<BackRequest> request = BackRequest{fromDevice};
    // The game is handled before the enabled test below, so a device key reaches its back function
    // whatever the icon's state.
    if (icon_ && name == "game") {
        const bool handled = scene != nullptr && scene->backFunction(request).value_or(false);
        if (!handled) {
            icon_->enable(false);
            // The scene may be freed before the 60 ms animation ends, so the plain pointer is used
            // only while this token is alive.
            const platform::LifeToken alive = scene != nullptr ? scene->token() : platform::LifeToken{};
            app_.animators().scaleObj({.obj = platform::Ref<platform::DisplayObject>(icon_->group()),
                                       .sc = 1,
                                       .dur = 60,
                                       .ease = platform::Ease::linear,
                                       .func =
                                           [scene, alive] {
                                               if (alive) scene->onCustomExit();
                                           },
                                       .transIndex = common::Slot::scale});
        }
    } else if (icon_ && icon_->enabled() == true) {
        // On the home and loading screens the icon is hidden: the pulse is left out, but a device
        // key still works there.
        if (icon_->visible()) {
            auto pulse = std::make_shared<common::AnimatorParams>();
            pulse->obj = platform::Ref<platform::DisplayObject>(icon_->group());
            pulse->v1 = 0.9;
            pulse->v2 = 1;
            pulse->startValue = 1;
            pulse->times = 2;
            pulse->dur = 100;
            pulse->ease = platform::Ease::linear;
            pulse->transIndex = common::Slot::scale;
            app_.animators().scaleLoop(pulse);
        }
        auto handledBy = [&](std::optional<BackRequest> r) {
            // A missing scene and a scene without a back function both count as not handled.
            return scene != nullptr && scene->backFunction(r).value_or(false);
        };
        if (name == moreAppsScenePath || name == "navParents") {
            if (!handledBy(request)) backToHome();
        } else if (name == "navCharacters") {
            if (!handledBy(std::nullopt)) backToHome();
        } else if (name == "navHome") {
            // The scene is asked on any platform, but only Android goes on to leave the app. A
            // request that did not come from the device does nothing here.
            if (fromDevice && !handledBy(std::nullopt) && platform_ == "android") doExitApp();
        } else if (name == "navLoading") {
            // onClickPlay opens the gallery, so from the loading screen this is a step back.
            if (fromDevice) onClickPlay();
        }
    }
    // Stands outside the branches above because they need the icon, which is not made until the
    // splash has ended.
    if (name == splashSceneName() && fromDevice) doExitApp();
}

bool Navigation::onKey(const platform::KeyEvent& e) {
    const bool androidBack = e.name == "back" && platform_ == "android";
    if (e.phase == platform::KeyPhase::up) {
        const bool deleteBack =
            e.name == "deleteBack" && (platform_ == "macos" || app_.settings().profile.manualAppStore);
        // A desktop keyboard has no back key: Backspace and Escape stand for it.
        const bool linuxBack = platform_ == "linux" && (e.name == "deleteBack" || e.name == "escape");
        // Acts on key up only, so one press gives one back action however long the key is held.
        if (androidBack || deleteBack || linuxBack) backAction(true);
    }
    // True for the Android back key on the way down as well as up; false for other keys, even when
    // one has just run the back action.
    return androidBack;
}

void Navigation::enableBackButton(bool flag) {
    if (icon_) icon_->enable(flag);
}

void Navigation::showHideBackButton(bool flag) {
    if (icon_) icon_->setVisible(flag);
}

void Navigation::hideNavigationBar() {
    // The desktop has no system bars; the request is counted so the rule can be seen working.
    if (willHideNavigationBar_) ++immersiveRequests_;
}

void Navigation::saveSettings() {
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // arguments.
    app::saveSettings(app_.engine().files(), app_.settings());
}

// ---- Menu music ------------------------------------------------------------------------------

// Behind every scene lies the paper, well past the screen's edges, so that a fade from one scene to the
// next passes through the paper colour and never through black.
void Navigation::layPaper() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* paper = stage.create<platform::Rect>(&stage.root(), 3 * s.screenW, 3 * s.screenH);
    // Index 0 puts the paper below the root's other children.
    stage.root().insert(0, *paper);
    paper->setPosition(s.halfW, s.halfH);
    paper->setFill(common::backColor);
    paper->setName("paper");
}

void Navigation::startMusic() {
    if (!icon_ || icon_->musicPlays) return;
    app_.sounds().playSound(
        {.soundsTable = &icon_->soundsTable, .id = "song", .loops = -1, .fadeIn = musicFadeMs, .volume = 1});
    icon_->musicPlays = true;
}

// Stops by channel, so it works without the icon. Clearing the mark lets startMusic begin the song
// again after the game.
void Navigation::stopMusic() {
    app_.sounds().stopSound({.channel = common::homeMusicReserveChannel, .fadeOut = musicFadeMs});
    if (icon_) icon_->musicPlays = false;
}

void Navigation::musicVolume(double volume) {
    if (!icon_) return;
    app_.sounds().setVolume(
        {.soundsTable = &icon_->soundsTable, .id = "song", .volume = volume, .fadeTime = musicFadeMs});
}

// ---- System events and exit ------------------------------------------------------------------

void Navigation::onAppEvent(platform::AppEvent e) {
    switch (e) {
        case platform::AppEvent::start:
            break;
        case platform::AppEvent::exit:
            exitCleanup();
            break;
        case platform::AppEvent::suspend:
            if (platform_ == "android") {
                // Looked up by name, not taken from the current scene, so the photo is closed even
                // when another scene is in front. If the game scene is not found, the cast gives
                // null and nothing is done.
                if (auto* game = dynamic_cast<NavScene*>(app_.engine().scenes().find("game"))) game->removePolaroid();
            }
            break;
        case platform::AppEvent::resume:
            hideNavigationBar();
            break;
    }
}

bool Navigation::doExitApp() {
    // Cleans up before asking to quit; should an exit event still follow, exited_ stops a second
    // pass.
    exitCleanup();
    app_.engine().nativeUi().quit();
    return true;
}

// Reached from the exit event and from doExitApp, and does its work once. The blocker and the icon
// are cleaned up through services that App still owns at this point.
void Navigation::exitCleanup() {
    if (exited_) return;
    exited_ = true;
    removeBlocker();
    app_.sounds().destroySounds();
    call(links_.destroyCommon);
    icon_.reset();
    if (moreAppsFile) moreAppsFile->destroy();
    platform::Input& input = app_.engine().input();
    if (appListener_) input.removeListener(*appListener_);
    if (keyListener_) input.removeListener(*keyListener_);
    // Emptied so that the destructor, which runs later, does not remove the same listeners twice.
    appListener_.reset();
    keyListener_.reset();
    app_.engine().scenes().removeHidden();
}

}  // namespace app
