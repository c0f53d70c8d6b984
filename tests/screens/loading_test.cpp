#include <gtest/gtest.h>

#include <algorithm>

#include "fake_videos.hpp"
#include "menu_fixture.hpp"
#include "screens/nav_characters.hpp"
#include "screens/nav_loading.hpp"

namespace menutest {
namespace {

// The splash plays the same kind of view: a script without an end or an error keeps it there.

// From the gallery of an empty data folder, the plus frame chosen; stops when the loading screen has entered.
void toLoading(Menu& m) {
    ASSERT_TRUE(m.waitFor("navHome"));
    m.wait(700);
    m.tap(*m.find("home_play"));
    ASSERT_TRUE(m.waitFor("navCharacters"));
    m.wait(2500);
    m.tap(*m.find("gallery_plus"));
    ASSERT_TRUE(m.waitFor("navLoading"));
}

// Milliseconds from the loading screen's entrance until the play scene is asked for, or -1.
double msToGame(Menu& m, double limit = 5000) {
    const double start = m.engine().now();
    while (m.engine().now() - start < limit) {
        if (m.scene() == "game") return m.engine().now() - start;
        m.step(1);
    }
    return -1;
}

TEST(Loading, WhenTheVideoFailsOrNeverGetsReadyTheStillPictureLeadsOn) {
    struct Case {
        const char* what;
        std::vector<FakeVideos::Step> script;
        double atLeast, atMost;
    };
    for (const Case& c : {Case{"fails", {{0, {.phase = "error", .errorCode = 4}}}, 700, 1000},
                          Case{"never ready", {{300, {.phase = "ended"}}}, 2700, 3000},
                          Case{"ready", {{200, {.phase = "ready"}}, {300, {.phase = "ended"}}}, 800, 1100}}) {
        SCOPED_TRACE(c.what);
        DataDir data;
        FakeVideos videos{.script = c.script};
        Menu m({.dataDir = data.path, .videos = videos.maker()});
        toLoading(m);
        const double ms = msToGame(m);
        EXPECT_GE(ms, c.atLeast);
        EXPECT_LE(ms, c.atMost);
        ASSERT_FALSE(videos.made->empty());
        EXPECT_EQ(videos.made->back().file, "navigation/myImages/navLoading/loading.mp4");
    }
}

// While the play scene cross-fades in over the playing video, its arrow and bottom bar stay unseen; they
// show as soon as it has entered.
TEST(Loading, NothingOfThePlaySceneShowsBeforeItEnters) {
    DataDir data;
    FakeVideos videos{.script = {{200, {.phase = "ready"}}, {1500, {.phase = "ended"}}}};
    Menu m({.dataDir = data.path, .videos = videos.maker()});
    toLoading(m);
    ASSERT_GE(msToGame(m), 0);
    int fadeFrames = 0;
    for (; m.engine().scenes().changing() && fadeFrames < 60; ++fadeFrames) {
        for (const char* name : {"dna_arrow", "bottom_bar"}) {
            const platform::DisplayObject* obj = m.find(name);
            ASSERT_NE(obj, nullptr) << name;
            EXPECT_EQ(obj->alpha(), 0) << name << " at frame " << fadeFrames << " of the cross-fade";
        }
        m.step(1);
    }
    EXPECT_GE(fadeFrames, 10);
    for (const char* name : {"dna_arrow", "bottom_bar"}) EXPECT_EQ(m.find(name)->alpha(), 1) << name;
}

TEST(Loading, DesktopBuildsShowTheStillAndTextWithoutAVideo) {
    DataDir data;
    FakeVideos videos{.script = {{300, {.phase = "ended"}}}};
    Menu m({.dataDir = data.path, .platform = "macos", .videos = videos.maker()});
    toLoading(m);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const double start = m.engine().now();
    double textAlpha = 0;
    while (m.scene() == "navLoading" && m.engine().now() - start < 3000) {
        textAlpha = std::max(textAlpha, m.find("loading_text")->alpha());
        m.step(1);
    }
    EXPECT_EQ(m.scene(), "game");
    EXPECT_NEAR(m.engine().now() - start, 740, 70);
    EXPECT_DOUBLE_EQ(textAlpha, 1);
    for (const auto& made : *videos.made) EXPECT_EQ(made.file.find("loading"), std::string::npos);
}

TEST(Loading, TheBackKeyBeforeTheVideoIsReadyLeadsToTheGalleryAndNoFurther) {
    DataDir data;
    FakeVideos videos{.script = {{1500, {.phase = "ready"}}, {1600, {.phase = "ended"}}}};
    Menu m({.dataDir = data.path, .platform = "android", .videos = videos.maker()});
    toLoading(m);
    m.wait(800);
    m.key("back");
    ASSERT_TRUE(m.waitFor("navCharacters"));
    m.wait(3000);
    EXPECT_EQ(m.scene(), "navCharacters");
}

}  // namespace
}  // namespace menutest
