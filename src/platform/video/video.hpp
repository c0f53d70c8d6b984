#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/lifetime.hpp"
#include "platform/display/object.hpp"
#include "platform/display/stage.hpp"
#include "platform/video/media.hpp"

namespace platform {

class Audio;
class Videos;

enum class VideoPhase { ready, ended, failed };

// What a video view tells its listener. A failure carries a code (never 0) and a line saying why.
struct VideoEvent {
    VideoPhase phase = VideoPhase::ready;
    int errorCode = 0;
    std::string message;
};

// Error codes of failed events.
namespace video_error {
inline constexpr int noBackend = 1;   // the decoding library could not be loaded
inline constexpr int notFound = 2;    // no such file among the resources
inline constexpr int badAddress = 3;  // not an http or https address
inline constexpr int cannotOpen = 4;  // the file or address does not open as a video
}  // namespace video_error

using VideoListener = std::function<void(const VideoEvent&)>;

// A video on the screen. It sits in the display tree like any object (position, scale, alpha, visibility and removal
// are the tree's, and transitions drive them), but it is drawn above everything else, after the whole tree, and it
// lets every touch through to what lies beneath. Its size is the box the picture fills, centred on its position.
//
// Its time is the engine's: while it plays, each frame moves it on by one frame of the engine clock and shows the
// picture that belongs there, and its sound plays through the mixer on a channel of its own. Its events come on a
// later frame than the call that caused them, never inside it.
class VideoView final : public DisplayObject, public Stage::Overlay {
  public:
    VideoView(Stage& stage, Videos& videos, double width, double height);
    ~VideoView() override;

    // A file of the baked resources, by its path there.
    void load(const std::string& file);
    // An http or https address; any other fails.
    void loadRemote(const std::string& address);

    // Plays from where it stands, at once when ready, else as soon as it is.
    void play();
    void pause();
    // Moves to a time in ms (clamped to the video); the picture there shows on the next frame.
    void seek(double ms);

    // The listener hears every event until it is replaced or cleared, or its owner is gone.
    void setListener(VideoListener listener, std::optional<LifeToken> owner = std::nullopt);
    void clearListener() { listener_ = nullptr, listenerOwner_.reset(); }

    [[nodiscard]] const std::string& source() const { return source_; }
    [[nodiscard]] bool isReady() const { return state_ == State::ready; }
    [[nodiscard]] bool isPlaying() const { return wantsPlay_ && state_ == State::ready; }
    [[nodiscard]] double position() const { return positionMs_; }
    [[nodiscard]] double duration() const;
    // The picture shown, or none before the first one.
    [[nodiscard]] const TextureRef& picture() const { return picture_; }

    [[nodiscard]] double width() const override { return width_; }
    [[nodiscard]] double height() const override { return height_; }
    void setSize(double width, double height) override { width_ = width, height_ = height; }
    [[nodiscard]] Bounds localBounds() const override;
    [[nodiscard]] bool hits(Point) const override { return false; }
    // Nothing in the tree's own walk: the view is drawn after it.
    void render(RenderContext&) const override {}
    void renderOverlay(RenderContext& context, double alpha) const override;

    // One frame: the opening's outcome, the picture of the new time, the end; then the events due.
    void advance(double frameMs);

  protected:
    void kill() override;

  private:
    enum class State { empty, opening, ready, failed };

    void open(const std::string& address, bool remote);
    // Events of a call wait for the next frame; those that a frame finds are told in that frame.
    void fail(int code, std::string message, bool fromCall);
    void queue(VideoEvent event, bool fromCall);
    void startSound();
    void stopSound();
    void showPicture();

    Videos& videos_;
    double width_;
    double height_;
    State state_ = State::empty;
    std::string source_;
    bool remote_ = false;
    long openedIn_ = 0;  // the frame of the call that opened the video; its outcome is looked at from the next
    std::shared_ptr<media::Media> media_;
    bool wantsPlay_ = false;
    bool started_ = false;  // sound started for this run of playing
    double positionMs_ = 0;
    double fromMs_ = 0;      // where this run of playing started
    long framesPlayed_ = 0;  // frames since then, so that the time does not drift by adding
    int soundChannel_ = 0;
    TextureRef picture_;
    double pictureMs_ = -1;
    struct Due {
        long frame = 0;  // the engine frame it is told in, at the earliest
        VideoEvent event;
    };
    std::vector<Due> due_;
    VideoListener listener_;
    std::optional<LifeToken> listenerOwner_;
};

// The engine's video views: makes them, steps them each frame and loads the decoding library when the first one
// needs it.
class Videos {
  public:
    // `frame` tells the engine's frame.
    Videos(Stage& stage, Audio& audio, std::filesystem::path assets, std::function<long()> frame);
    ~Videos();
    Videos(const Videos&) = delete;
    Videos& operator=(const Videos&) = delete;

    // A view of the given size in `parent` (the stage's root when null).
    VideoView* create(Group* parent, double width, double height);

    // One frame of every live view.
    void advance(double frameMs);

    // Told the file or address of every load (for the driver's events).
    void setLoadObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
    // Where the decoding library is looked for, in place of the program's own folder and the one above it. For tests.
    void setBackendFolders(std::vector<std::filesystem::path> folders) { folders_ = std::move(folders); }

    [[nodiscard]] std::size_t liveCount() const;
    // Every video file asked for that is not there, once each, in order.
    [[nodiscard]] const std::vector<std::string>& missing() const { return missing_; }

  private:
    friend class VideoView;
    using OpenFn = media::OpenMediaFn;
    // The back end's entry point, loading it the first time; null when it cannot be loaded.
    OpenFn backend();
    [[nodiscard]] Audio& audio() { return audio_; }
    [[nodiscard]] const std::filesystem::path& assets() const { return assets_; }
    [[nodiscard]] long frame() const { return frame_(); }
    void loaded(const std::string& source) const {
        if (observer_) observer_(source);
    }
    void noteMissing(const std::string& file) {
        if (std::find(missing_.begin(), missing_.end(), file) == missing_.end()) missing_.push_back(file);
    }

    Stage& stage_;
    Audio& audio_;
    std::filesystem::path assets_;
    std::function<long()> frame_;
    std::vector<Ref<VideoView>> views_;
    std::function<void(const std::string&)> observer_;
    std::vector<std::string> missing_;
    std::optional<std::vector<std::filesystem::path>> folders_;
    bool tried_ = false;
    void* library_ = nullptr;
    OpenFn open_ = nullptr;
};

}  // namespace platform
