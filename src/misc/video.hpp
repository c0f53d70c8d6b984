#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/time/timers.hpp"
#include "platform/video/video.hpp"

namespace app {
class App;
}

namespace misc {

// What a video player is made with; every field is optional.
struct VideoOptions {
    double x = 0;
    double y = 0;
    double w = 200;
    double h = 200;
    std::string file;  // a file of the resources, or an address when `isRemote`
    bool isRemote = false;
    platform::Group* group = nullptr;
    double simulatedLoadTime = 50;  // ms from the start of playback to onPlayDelay(true)
    std::function<void()> onLoad;
    std::function<void()> onPlay;
    std::function<void(bool)> onPlayDelay;
    std::function<void()> onEndPlay;
    bool loopForever = false;
};

// One play's callbacks; a field left empty is taken from the player's options.
struct PlayOptions {
    std::function<void()> onPlay;
    std::function<void(bool)> onPlayDelay;
    std::function<void()> onEndPlay;
    std::optional<bool> loopForever;
};

// The embedded video view wrapped into one player: it loads at once, stays parked out of sight
// until played, waits for the video to be ready before playing (polling every 5 ms, giving up
// after 80 polls), reports the start of playback, and loops or reports the end. Its one timer and
// its listener die with it.
class VideoPlayer {
  public:
    VideoPlayer(app::App& app, VideoOptions options);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    void loadVideo();
    void startPlay(const PlayOptions& options = {});
    // Stops listening and the player's timer; pauses a loaded video unless `noPause`. A load
    // that had not finished counts as not started.
    void cancelVideo(bool noPause = false);
    void destroyVideo(bool noPause = false);

    [[nodiscard]] bool isLoaded() const { return isLoaded_; }
    [[nodiscard]] platform::VideoView* view() const { return view_.get(); }

    // Where the view waits while it is not played.
    static constexpr double parkedY = -10000;
    static constexpr double pollMs = 5;
    static constexpr int pollLimit = 80;

  private:
    struct Play {
        std::function<void()> onPlay;
        std::function<void(bool)> onPlayDelay;
        std::function<void()> onEndPlay;
        bool loopForever = false;
    };
    void poll(const Play& play, const PlayOptions& asked);
    void playNow(const Play& play, const PlayOptions& asked);

    app::App& app_;
    VideoOptions options_;
    platform::Ref<platform::VideoView> view_;
    platform::TimerHandle timer_;  // the player's one running timer
    bool loadStarted_ = false;
    bool isLoaded_ = false;
    int polls_ = 0;
    platform::Lifetime lifetime_;
};

}  // namespace misc
