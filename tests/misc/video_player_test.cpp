/*
 * Runs the video player on a real engine and app, frame by frame, and compares the callbacks it
 * makes with the state of its view. A video starts parked out of sight, moves to its place once it
 * plays, and reports a little later whether playing began. The cases that need a real video skip
 * themselves without the baked assets, while the one for a missing file runs everywhere.
 */
#include "misc/video.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app.hpp"
#include "game_fixture.hpp"
#include "platform/engine.hpp"
#include "wiring/game_scenes.hpp"

namespace {

// The app on an engine of its own, with the baked videos among its assets.
class VideoPlayerTest : public ::testing::Test {
  protected:
    VideoPlayerTest() : engine(apptest::plainServices(data)), game(engine, {}, wiring::gameScenes()) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    static bool haveAssets() { return std::getenv("QUILLOMER_ASSETS") != nullptr; }

    // The order of these three counts: the engine is built from the data directory and the app
    // from the engine, and they are torn down in reverse.
    apptest::DataDir data;
    platform::Engine engine;
    app::App game;
};

constexpr const char* loadingVideo = "navigation/myImages/navLoading/loading.mp4";

TEST_F(VideoPlayerTest, PlaysOnceReadyAndComesIntoSightOnlyThen) {
    if (!haveAssets()) GTEST_SKIP() << "needs the baked videos";
    // Declared before the player so that they outlive it, since its callbacks write to them by
    // reference.
    int loaded = 0, played = 0, ended = 0;
    std::vector<bool> delays;
    misc::VideoPlayer player(game, {.x = 300,
                                    .y = 400,
                                    .w = 320,
                                    .h = 240,
                                    .file = loadingVideo,
                                    .onLoad = [&] { ++loaded; },
                                    .onPlay = [&] { ++played; },
                                    .onPlayDelay = [&](bool ok) { delays.push_back(ok); },
                                    .onEndPlay = [&] { ++ended; }});
    player.startPlay();
    EXPECT_DOUBLE_EQ(player.view()->y(), misc::VideoPlayer::parkedY);  // parked until it plays
    frames(5);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(played, 1);
    EXPECT_DOUBLE_EQ(player.view()->y(), 400);
    EXPECT_TRUE(player.view()->isPlaying());
    // The delayed report comes after onPlay, within three more frames here, and says true because
    // the video is playing.
    frames(3);
    EXPECT_EQ(delays, std::vector<bool>{true});
    frames(30 * 5);  // the loop lasts a few seconds
    EXPECT_EQ(ended, 1);
}

TEST_F(VideoPlayerTest, LoopingPlaysAgainAndNeverEnds) {
    if (!haveAssets()) GTEST_SKIP() << "needs the baked videos";
    int played = 0, ended = 0;
    misc::VideoPlayer player(
        game, {.file = loadingVideo, .onPlay = [&] { ++played; }, .onEndPlay = [&] { ++ended; }, .loopForever = true});
    player.startPlay();
    frames(30 * 8);
    // Each new pass calls onPlay again, so two calls show that the video went round at least once.
    EXPECT_GE(played, 2);
    EXPECT_EQ(ended, 0);
}

TEST_F(VideoPlayerTest, AVideoThatIsNeverReadyGivesUpAfterItsPollsAndStaysParked) {
    std::vector<bool> delays;
    misc::VideoPlayer player(game, {.file = "no/such.mp4", .onPlayDelay = [&](bool ok) { delays.push_back(ok); }});
    player.startPlay();
    // 80 polls of 5 ms: at most one a frame.
    frames(misc::VideoPlayer::pollLimit + 2);
    // Giving up is reported once, with false, through the same callback that reports success.
    EXPECT_EQ(delays, std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(player.view()->y(), misc::VideoPlayer::parkedY);
    EXPECT_FALSE(player.isLoaded());
}

TEST_F(VideoPlayerTest, CancelWithoutPauseLeavesAPlayingVideoPlaying) {
    if (!haveAssets()) GTEST_SKIP() << "needs the baked videos";
    std::vector<bool> delays;
    misc::VideoPlayer player(game, {.file = loadingVideo, .onPlayDelay = [&](bool ok) { delays.push_back(ok); }});
    player.startPlay();
    // Two frames are enough for the video to play but too few for the delayed report, which is the
    // gap this case needs.
    frames(2);
    ASSERT_TRUE(player.view()->isPlaying());
    player.cancelVideo(true);  // before the delayed report
    frames(10);
    EXPECT_TRUE(player.view()->isPlaying());
    // The cancel dropped the pending report, though the video itself runs on.
    EXPECT_TRUE(delays.empty());
    player.destroyVideo();
    EXPECT_EQ(player.view(), nullptr);
}

}  // namespace
