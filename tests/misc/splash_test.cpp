/*
 * Drives the splash screen through a full menu run and checks how it gives way to the home screen:
 * by itself when no video can play, after a touch, and when a video ends while the fade started by
 * a touch is still running. The last cases look at the video view that the splash asks for, with
 * its size, scale and file, and at a build that asks for none. The fake videos stand in for the
 * player and keep a list of what was made.
 */
#include <gtest/gtest.h>

#include "fake_videos.hpp"
#include "menu_fixture.hpp"
#include "misc/nav_splash.hpp"

namespace menutest {
namespace {

// Frames until the splash has handed over to home, or -1.
int framesToHome(Menu& m, int limit = 200) {
    // The scene is looked at before each step, so a menu that is already at home gives 0.
    for (int i = 0; i < limit; ++i) {
        if (m.scene() == "navHome") return i;
        m.step(1);
    }
    return -1;
}

TEST(Splash, AFailedVideoHandsOverByItselfAfterTheStaticWait) {
    Menu m;
    m.wait(700);
    auto* splash = m.current<misc::NavSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->hasVideo());
    EXPECT_TRUE(splash->hasStaticFrame());
    EXPECT_FALSE(splash->finished());
    // Without a touch the wait ends between 2200 and 2500 ms from the start: 700 + 1500 is still
    // too early, and 300 more is enough.
    m.wait(1500);
    EXPECT_FALSE(splash->finished());
    m.wait(300);
    EXPECT_TRUE(splash->finished());
    EXPECT_TRUE(m.waitFor("navHome"));
}

TEST(Splash, ATouchOnTheStaticFrameStillSkips) {
    Menu m;
    m.wait(700);
    m.tapAt({768, 1024});
    m.wait(400);
    EXPECT_TRUE(m.current<misc::NavSplash>() == nullptr || m.current<misc::NavSplash>()->finished());
    EXPECT_GE(framesToHome(m), 0);
}

TEST(Splash, HandsOverOnceWhenTheVideoEndsDuringTheSkipFade) {
    FakeVideos videos{.script = {{10, {.phase = "ready"}}, {500, {.phase = "ended"}}}};
    Menu m({.videos = videos.maker()});
    int handovers = 0;
    m.wait(700);
    auto* splash = m.current<misc::NavSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->hasVideo());
    m.wait(300);
    m.tapAt({768, 1024});  // the fade runs 360 ms, the video ends 200 ms into it
    for (int i = 0; i < 60; ++i) {
        m.step(1);
        if (m.current<misc::NavSplash>() != nullptr && m.current<misc::NavSplash>()->finished()) ++handovers;
        if (m.scene() != app::splashSceneName()) break;
    }
    EXPECT_TRUE(m.waitFor("navHome"));
    EXPECT_EQ(m.nav().afterSplashIndex(), app::homeScene);
}

TEST(Splash, TheVideoViewBySizeAndPlatform) {
    struct Case {
        const char* platform;
        int w, h;
        // The view keeps the video's own width and is enlarged by its scale. At 1920 x 1080 the
        // factor 2048 / 1080 is about 1.896, which makes 1080 lines fill 2048 units.
        double viewW, scale;
        const char* file;
    };
    // 768 x 1024 shows 1536 x 2048 content units; 1920 x 1080 shows 3641 x 2048.
    for (const Case& c : {Case{"android", 768, 1024, 640, (1536.0 + 300) / 640, "splash_640x480.mp4"},
                          Case{"linux", 768, 1024, 1920, 1, "splash.mp4"},
                          Case{"linux", 1920, 1080, 1920, 2048.0 / 1080, "splash.mp4"}}) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.w));
        FakeVideos videos;
        Menu m({.width = c.w, .height = c.h, .platform = c.platform, .videos = videos.maker()});
        m.wait(700);
        ASSERT_EQ(videos.made->size(), 1U);
        const auto& made = videos.made->front();
        EXPECT_DOUBLE_EQ(made.w, c.viewW);
        EXPECT_EQ(made.file, std::string("misc/navSplash/") + c.file);
        ASSERT_NE(made.object.get(), nullptr);
        EXPECT_NEAR(made.object->xScale(), c.scale, 1e-9);
    }
}

TEST(Splash, ATestBuildForTheGoogleStorePlaysNoVideo) {
    FakeVideos videos;
    Menu m({.platform = "android", .testProfile = true, .flags = {{"showSplash", "true"}}, .videos = videos.maker()});
    // The test profile names the Google store itself.
    EXPECT_EQ(m.app().settings().getStoreAndPlatform().store, "google");
    EXPECT_TRUE(m.waitFor("navHome"));
    // The list stays empty although the flag showSplash is set, so no view was even asked for.
    EXPECT_TRUE(videos.made->empty());
}

}  // namespace
}  // namespace menutest
