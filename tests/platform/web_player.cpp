#include <gtest/gtest.h>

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
    std::vector<PlayerEnd> ends;

    FullScreenPlayer* open(const std::string& source, std::optional<LifeToken> owner = std::nullopt) {
        return FullScreenPlayer::open(engine.stage(), engine.videos(),
                                      {.source = source, .onClosed = [this](PlayerEnd e) { ends.push_back(e); },
                                       .owner = std::move(owner)});
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
};

TEST_F(PlayerTest, TheCloseControlClosesOnceAndNothingBeneathHearsTheTouches) {
    auto* beneath = engine.stage().create<Rect>(nullptr, 3000, 3000);
    int heard = 0;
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
        Lifetime owner;
        open("nothing.mp4", owner.token());
    }
    steps(3);
    EXPECT_EQ(ends, std::vector<PlayerEnd>{PlayerEnd::failed});
    EXPECT_FALSE(failing);
    EXPECT_EQ(engine.videos().liveCount(), 0U);
}

}  // namespace
}  // namespace platform::testing
