/*
 * Opens full screen players on an Engine that is stepped by hand, then feeds them touches or a
 * video that cannot load. A player reports its end through onClosed, which the fixture gathers in
 * one list. Ref handles turn false when their object is gone, so the tests can tell a closed
 * player from one still on the stage. The last test measures the picture and runs only where real
 * video assets are present.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/player/full_screen_player.hpp"

namespace platform::testing {
namespace {

struct PlayerTest : ::testing::Test {
    Engine engine{Services{}};
    // Keeps each reported end in order, so a player that closed twice would show as a second
    // entry.
    std::vector<PlayerEnd> ends;

    FullScreenPlayer* open(const std::string& source, std::optional<LifeToken> owner = std::nullopt) {
        return FullScreenPlayer::open(
            engine.stage(), engine.videos(),
            {.source = source, .onClosed = [this](PlayerEnd e) { ends.push_back(e); }, .owner = std::move(owner)});
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
};

TEST_F(PlayerTest, TheCloseControlClosesOnceAndNothingBeneathHearsTheTouches) {
    auto* beneath = engine.stage().create<Rect>(nullptr, 3000, 3000);
    int heard = 0;
    // The comma expression counts the event and then returns true, so every phase of a touch that
    // arrives here adds to the count.
    beneath->setTouchListener([&](const TouchEvent&) { return ++heard, true; });
    Ref<FullScreenPlayer> player = open("nothing-yet.mp4");
    player->toFront();
    Ref<VideoView> video = player->video();
    engine.videos().setBackendFolders({std::filesystem::temp_directory_path() / "no-such-folder"});
    player->video()->clearListener();  // keeps it open whatever the video does

    engine.input().touchDown(0, {768, 1024});
    engine.input().touchUp(0, {768, 1024});
    steps(1);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(ends.empty());

    // Taken once, before the loop: the first press closes the player and its control, and the
    // second must land on the same spot without adding another end.
    const Point control = player->closeControl()->localToContent({0, 0});
    for (int i = 0; i < 2; ++i) {
        engine.input().touchDown(0, control);
        engine.input().touchUp(0, control);
        steps(1);
    }
    EXPECT_EQ(ends, std::vector<PlayerEnd>{PlayerEnd::closed});
    EXPECT_FALSE(player);
    EXPECT_FALSE(video);
}

TEST_F(PlayerTest, AVideoThatFailsClosesThePlayerAndAGoneOwnerHearsNothing) {
    engine.videos().setBackendFolders({std::filesystem::temp_directory_path() / "no-such-folder"});
    Ref<FullScreenPlayer> failing = open("ftp://example.org/a.mp4");
    {
        // This owner dies at the closing brace, before any step, so its player goes without a
        // report and only the failing one adds to the list.
        Lifetime owner;
        open("nothing.mp4", owner.token());
    }
    steps(3);
    EXPECT_EQ(ends, std::vector<PlayerEnd>{PlayerEnd::failed});
    EXPECT_FALSE(failing);
    EXPECT_EQ(engine.videos().liveCount(), 0U);
}

TEST(PlayerPicture, KeepsItsShapeInTheSpaceBelowTheBar) {
    const char* baked = std::getenv("QUILLOMER_ASSETS");
    if (baked == nullptr) GTEST_SKIP() << "needs the baked videos";
    Services services;
    services.assets = baked;
    Engine engine{std::move(services)};
    auto* player = FullScreenPlayer::open(engine.stage(), engine.videos(),
                                          {.source = "navigation/myImages/navLoading/loading.mp4"});
    VideoView* view = player->video();
    // Steps until the first picture arrives, 30 steps at most; one more follows before the sizes
    // are read.
    for (int i = 0; i < 30 && !view->picture(); ++i) engine.step();
    engine.step();
    ASSERT_TRUE(view->picture());
    const auto& picture = *view->picture();
    EXPECT_NEAR(view->width() / view->height(), static_cast<double>(picture.width) / picture.height, 0.01);
    const Bounds screen = engine.stage().viewport().visibleContent();
    EXPECT_LE(view->height(), screen.height() - FullScreenPlayer::barHeight + 0.5);
    EXPECT_LE(view->width(), screen.width() + 0.5);
    // Together with the two upper limits this demands the largest fit: in a space of 1000 by 1000
    // a 4:3 picture is 1000 by 750, so its width touches.
    EXPECT_TRUE(view->width() >= screen.width() - 0.5 ||
                view->height() >= screen.height() - FullScreenPlayer::barHeight - 0.5)
        << "as large as fits";
}

}  // namespace
}  // namespace platform::testing
