#include <gtest/gtest.h>

#include "app/scene_list.hpp"
#include "common/folders.hpp"
#include "game_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/input/input.hpp"
#include "wiring/game_scenes.hpp"

namespace apptest {
namespace {

struct IconState {
    bool visible;
    std::string look;
};

void expectIcon(Game& g, IconState want, double y) {
    const app::BackIcon* icon = g.nav().getBackIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->visible(), want.visible) << g.scene();
    if (want.visible) {
        EXPECT_EQ(icon->look(), want.look) << g.scene();
    }
    EXPECT_EQ(icon->enabled(), true) << g.scene();
    EXPECT_DOUBLE_EQ(icon->group()->y(), y) << g.scene();
}

// The whole road: every scene, entered through the buttons and left through the icon, with the
// icon as it should be once each has entered and nothing left blocking touches.
TEST(SceneFlow, VisitsEverySceneWithTheIconOfEach) {
    Game g(gameOptions());
    EXPECT_EQ(g.scene(), app::splashSceneName());
    EXPECT_EQ(g.nav().getBackIcon(), nullptr);  // built once the splash has ended
    ASSERT_TRUE(g.waitFor("navHome"));
    const app::BackIcon& icon = *g.nav().getBackIcon();
    const double normalY = icon.normalY();
    EXPECT_DOUBLE_EQ(normalY, g.app().screen().topIconsY);
    expectIcon(g, {false, ""}, normalY);

    ASSERT_TRUE(g.toGallery());
    expectIcon(g, {true, "home"}, normalY);

    g.chooseFirst();
    ASSERT_TRUE(g.waitFor("navLoading"));
    expectIcon(g, {false, ""}, normalY);
    ASSERT_NE(g.app().store(), nullptr);
    EXPECT_EQ(g.app().store()->getActiveCreatureID(), 1);
    EXPECT_EQ(g.nav().lastPageOnCharacters, 1);
    ASSERT_TRUE(g.waitFor("game"));
    // The play scene keeps the icon above the screen while its DNA strip shows.
    expectIcon(g, {true, "back"}, g.app().screen().topIconsHiddenY);

    g.tap("dna_arrow");  // the strip goes up and the icon comes down
    g.run("step 20");
    g.tapIcon();  // the play scene declines, so it is left
    ASSERT_TRUE(g.waitFor("navCharacters"));
    expectIcon(g, {true, "home"}, normalY);

    g.tapIcon();  // the gallery goes home itself
    ASSERT_TRUE(g.waitFor("navHome"));

    ASSERT_TRUE(g.toParents());  // through the gate
    expectIcon(g, {true, "home"}, icon.yForParents());
    g.tapIcon();
    ASSERT_TRUE(g.waitFor("navHome"));

    ASSERT_TRUE(g.toMoreApps());
    const double top = g.app().screen().topEdge + icon.group()->height() / 2 - 34;
    expectIcon(g, {true, "home_no_circle"}, top);
    g.tapIcon();  // no back function there: home
    ASSERT_TRUE(g.waitFor("navHome"));

    // Each visit rebuilt its screen: only the scene showing is alive.
    for (const auto& name : app::sceneList()) {
        if (name != "navHome") {
            EXPECT_EQ(g.engine().scenes().find(name), nullptr) << name;
        }
    }
    EXPECT_EQ(g.countOf("touchBlocker"), 0);
}

// The device back key by platform. The test profile (manualAppStore) makes every device report
// "android" and lets the delete-back key act as the back key; on Linux Backspace and Escape are the back key.
TEST(SceneFlow, DeviceBackKeyByPlatform) {
    struct Case {
        const char* platform;
        bool testProfile;
        const char* key;
        bool quitsOnHome;
        bool reachesLoading;  // the key leads from the loading screen to the gallery
    };
    const Case cases[] = {
        {"android", false, "back", true, true},      {"android", false, "deleteBack", false, false},
        {"macos", false, "deleteBack", false, true}, {"macos", false, "back", false, false},
        {"win32", false, "back", false, false},      {"win32", false, "deleteBack", false, false},
        {"linux", false, "back", false, false},      {"linux", false, "deleteBack", false, true},
        {"linux", false, "escape", false, true},     {"linux", false, "enter", false, false},
        {"macos", false, "escape", false, false},    {"ios", true, "deleteBack", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + (c.testProfile ? " test profile " : " ") + c.key);
        auto options = gameOptions();
        options.platform = c.platform;
        options.testProfile = c.testProfile;
        Game g(options);
        ASSERT_TRUE(g.waitFor("navHome"));
        g.key(c.key);
        EXPECT_EQ(g.quit(), c.quitsOnHome);
        if (c.quitsOnHome) continue;

        ASSERT_TRUE(g.toGallery());
        g.chooseFirst();
        ASSERT_TRUE(g.waitFor("navLoading"));
        g.key(c.key);
        if (c.reachesLoading) {
            EXPECT_TRUE(g.waitFor("navCharacters"));
        } else {
            EXPECT_TRUE(g.waitFor("game"));
        }
        EXPECT_FALSE(g.quit());
    }
}

TEST(SceneFlow, BackKeyDuringTheSplashQuitsAndCleansUpOnce) {
    auto options = gameOptions();
    options.platform = "android";
    Game g(options);
    g.run("step 5");
    ASSERT_EQ(g.scene(), app::splashSceneName());
    g.key("back");
    EXPECT_TRUE(g.quit());
    // The exit event that follows finds nothing left to clean.
    g.run("event exit");
    g.run("step 1");
    EXPECT_EQ(g.nav().getBackIcon(), nullptr);
}

TEST(SceneFlow, KeyDuringAChangeDoesNothingButInThePlayScene) {
    auto options = gameOptions();
    options.platform = "android";
    Game g(options);
    ASSERT_TRUE(g.atHome());
    g.tap("home_play");
    ASSERT_TRUE(g.until([&] { return g.nav().blocked(); }));
    g.key("back");  // the icon is disabled: the gallery does not hear it
    ASSERT_TRUE(g.waitFor("navCharacters"));
    EXPECT_FALSE(g.quit());

    g.chooseFirst();
    ASSERT_TRUE(g.waitFor("game"));
    g.key("back");  // the play scene declines: it is left
    g.run("step 3");
    g.key("back");  // while it leaves, the play scene's own back function swallows the key
    ASSERT_TRUE(g.waitFor("navCharacters"));
    EXPECT_FALSE(g.quit());
}

TEST(TouchBlocker, OneAtATimeAndGoneOnceTheSceneHasEntered) {
    Game g(gameOptions());
    ASSERT_TRUE(g.atHome());
    app::Navigation& nav = g.nav();
    nav.onChooseCharacter({.creatureID = 2, .lastPage = 3});  // only the gallery chooses
    EXPECT_EQ(g.countOf("touchBlocker"), 0);
    EXPECT_FALSE(nav.lastPageOnCharacters.has_value());

    nav.onClickPlay();
    const auto index = nav.lastIndex();
    nav.onClickPlay();  // the same scene again: nothing
    EXPECT_EQ(nav.lastIndex(), index);
    EXPECT_EQ(g.countOf("touchBlocker"), 1);

    // A second change while the first is under way replaces the blocker, it does not add one.
    nav.backToHome();
    EXPECT_EQ(g.countOf("touchBlocker"), 1);
    ASSERT_TRUE(g.atHome());
    EXPECT_EQ(g.countOf("touchBlocker"), 0);

    // The catalogue screen comes 250 ms after the blocker; taps in between reach nothing.
    nav.loadMoreAppsScene();
    g.run("step 2");
    EXPECT_EQ(g.scene(), "navHome");
    g.tap("home_play");
    g.run("step 1");
    EXPECT_TRUE(g.current<screens::NavHome>()->ready());  // the button did not start
    ASSERT_TRUE(g.waitFor(app::moreAppsScenePath));
    EXPECT_EQ(g.countOf("touchBlocker"), 0);
    g.run("step 20");
    EXPECT_EQ(g.scene(), app::moreAppsScenePath);
}

// A scene the app lacks would never enter: asking for it blocks nothing.
TEST(TouchBlocker, NoneForASceneTheAppLacks) {
    DataDir data;
    platform::Engine engine(plainServices(data));
    app::GameModules modules = wiring::gameScenes();
    std::erase_if(modules.scenes, [](const app::SceneEntry& e) { return e.name == "navParents"; });
    app::App game(engine, {.testMode = true}, std::move(modules));
    game.start();
    for (int i = 0; i < 20; ++i) engine.step();
    ASSERT_EQ(engine.scenes().currentName(), "navHome");
    game.navigation().onGoToParents();
    EXPECT_FALSE(game.navigation().blocked());
    game.navigation().onClickPlay();
    EXPECT_TRUE(game.navigation().blocked());
}

// A press released outside the icon, then another finger lifted over it, is no press.
TEST(BackIcon, FocusMarkIsClearedAtEveryRelease) {
    Game g(gameOptions());
    ASSERT_TRUE(g.toGallery());
    const auto [x, y] = g.iconCentre();

    g.run("down 1 " + x + " " + y);
    g.run("step 1");
    EXPECT_TRUE(g.nav().getBackIcon()->focused());
    g.run("move 1 700 900");
    g.run("step 1");
    g.run("up 1");
    g.run("step 1");
    EXPECT_FALSE(g.nav().getBackIcon()->focused());

    g.run("down 2 700 1900");
    g.run("step 1");
    g.run("move 2 " + x + " " + y);
    g.run("step 1");
    g.run("up 2");
    g.run("step 40");
    EXPECT_EQ(g.scene(), "navCharacters");
    EXPECT_FALSE(g.nav().lastIndex() == app::homeScene);
}

TEST(BackIcon, PressDisabledOrReleasedOutsideRunsNoBackAction) {
    Game g(gameOptions());
    ASSERT_TRUE(g.toGallery());
    const auto [x, y] = g.iconCentre();

    g.run("drag " + x + " " + y + " 700 900 5");
    g.run("step 40");
    EXPECT_EQ(g.scene(), "navCharacters");

    g.run("down 1 " + x + " " + y);
    g.run("step 1");
    g.nav().enableBackButton(false);
    g.run("up 1");
    g.run("step 40");
    EXPECT_EQ(g.scene(), "navCharacters");
    g.nav().enableBackButton(true);
    g.tapIcon();
    EXPECT_TRUE(g.waitFor("navHome"));
}

// The menu music: started on home and gallery unless it plays, stopped by the play scene,
// silenced in the parents area and brought back by going home.
TEST(MenuMusic, StartsStopsAndFades) {
    Game g(gameOptions());
    ASSERT_TRUE(g.waitFor("navHome"));
    const std::string song = std::string(common::gameDir) + "mySounds/misc_music/music_food.mp3";
    auto songStarts = [&] {
        int n = 0;
        const json events = g.run("events");
        for (const auto& e : events["events"]) n += e["value"] == song ? 1 : 0;
        return n;
    };
    platform::Audio& audio = g.engine().audio();
    const int channel = common::homeMusicReserveChannel;
    g.run("step 1");
    EXPECT_EQ(songStarts(), 1);
    EXPECT_TRUE(audio.isPlaying(channel));

    ASSERT_TRUE(g.toGallery());
    g.tapIcon();
    ASSERT_TRUE(g.waitFor("navHome"));
    EXPECT_EQ(songStarts(), 0);  // still playing: not started again

    ASSERT_TRUE(g.toParents());
    g.run("step 15");
    EXPECT_TRUE(audio.isPlaying(channel));
    EXPECT_DOUBLE_EQ(audio.volume(channel), 0);
    g.tapIcon();
    ASSERT_TRUE(g.waitFor("navHome"));
    g.run("step 15");
    EXPECT_DOUBLE_EQ(audio.volume(channel), 1);

    ASSERT_TRUE(g.toGallery());
    g.chooseFirst();
    ASSERT_TRUE(g.waitFor("game"));
    g.run("step 15");
    EXPECT_FALSE(audio.isActive(channel));
    EXPECT_FALSE(g.nav().getBackIcon()->musicPlays);
    g.tapIcon();
    ASSERT_TRUE(g.waitFor("navCharacters"));
    EXPECT_EQ(songStarts(), 1);
}

TEST(SceneFlow, ExitEventCleansUpOnce) {
    Game g(gameOptions());
    ASSERT_TRUE(g.waitFor("navHome"));
    g.nav().onClickPlay();  // a blocker under way
    g.run("event exit");
    g.run("step 1");
    EXPECT_EQ(g.nav().getBackIcon(), nullptr);
    EXPECT_FALSE(g.nav().blocked());
    EXPECT_EQ(g.engine().audio().reservedChannels(), 0);
    g.run("event exit");
    g.run("step 1");
    EXPECT_EQ(g.countOf("touchBlocker"), 0);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The icon's places follow the top notch: the corner, the parents area and the catalogue screen.
TEST(BackIcon, PlacedByTheNotch) {
    struct Case {
        int safeTop;  // pixels
        double dx, dyNormal, dyParents, dyCatalogue;
    };
    const Case cases[] = {{0, 21, 113, 41, -34}, {132, 31, 200, 150, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.safeTop);
        DataDir data;
        platform::Services services = plainServices(data);
        services.device.safeTop = c.safeTop;
        platform::Engine engine(std::move(services));
        engine.stage().viewport().pixelWidth = 1125;
        engine.stage().viewport().pixelHeight = 2436;
        app::App game(engine, {.testMode = true}, wiring::gameScenes());
        game.start();
        const common::ScreenMetrics& s = game.screen();
        const app::BackIcon& icon = *game.navigation().getBackIcon();
        const double half = app::BackIcon::size / 2;
        EXPECT_DOUBLE_EQ(icon.group()->x(), s.leftEdge + half + c.dx);
        EXPECT_DOUBLE_EQ(icon.normalY(), s.topEdge + c.dyNormal);
        EXPECT_DOUBLE_EQ(icon.yForParents(), s.topEdge + half + c.dyParents);

        for (int i = 0; i < 20; ++i) engine.step();
        game.navigation().loadMoreAppsScene();
        for (int i = 0; i < 40; ++i) engine.step();
        ASSERT_EQ(engine.scenes().currentName(), app::moreAppsScenePath);
        EXPECT_DOUBLE_EQ(icon.group()->y(), s.topEdge + half + c.dyCatalogue);
    }
}

}  // namespace
}  // namespace apptest
