/*
 * Puts decoded video on the stage and its sound into the mixer, in step with the engine's frames.
 * Videos finds and loads the decoding library once, makes the views and steps them; each VideoView
 * holds one opened media object and asks it for the picture at a position counted in frames. The
 * sound reader shares that object and pulls from it as the mixer asks. Calls such as load and play
 * only set state and queue events, and advance then carries the view from opening to ready and to
 * the end, telling the listener last.
 */
#include "platform/video/video.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/audio/audio.hpp"
#include "platform/audio/pcm.hpp"
#include "platform/display/group.hpp"
#include "platform/net/network.hpp"
#include "platform/render/render_context.hpp"

namespace platform {
namespace {

// A video's sound as a stream for the mixer, read from the decoder as the mixer needs it.
class VideoSoundReader final : public PcmReader {
  public:
    VideoSoundReader(std::shared_ptr<media::Media> media, bool wait) : media_(std::move(media)), wait_(wait) {}

    std::size_t read(float* stereo, std::size_t frames) override {
        if (ended_) return 0;
        const std::size_t got = media_->readSound(stereo, frames, wait_);
        // Fewer frames than asked for come only at the end, so one short read settles it and the
        // decoder is not asked again.
        if (got < frames) ended_ = true;
        return got;
    }
    bool rewind() override { return false; }
    long length() override { return -1; }
    bool atEnd() override { return ended_; }

  private:
    std::shared_ptr<media::Media> media_;
    bool wait_;
    bool ended_ = false;
};

std::filesystem::path programFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

// ---- the view

VideoView::VideoView(Stage& stage, Videos& videos, double width, double height)
    : DisplayObject(Kind::video, stage), videos_(videos), width_(width), height_(height) {}

VideoView::~VideoView() = default;

Bounds VideoView::localBounds() const {
    // The box lies around the anchor. A view of 320 x 180 anchored at 0.5, 0.5 reaches from -160,
    // -90 to 160, 90.
    return {-width_ * anchorX(), -height_ * anchorY(), width_ * (1 - anchorX()), height_ * (1 - anchorY())};
}

double VideoView::duration() const {
    return media_ && state_ == State::ready ? media_->info().durationMs : 0;
}

void VideoView::load(const std::string& file) {
    const std::filesystem::path path = videos_.assets() / file;
    std::error_code error;
    source_ = file;
    // The observer hears of every load, also of one that fails just below.
    videos_.loaded(file);
    if (!std::filesystem::is_regular_file(path, error)) {
        videos_.noteMissing(file);
        fail(video_error::notFound, "no such video: " + file, true);
        return;
    }
    open(path.string(), false);
}

void VideoView::loadRemote(const std::string& address) {
    source_ = address;
    videos_.loaded(address);
    if (!isWebAddress(address)) {
        fail(video_error::badAddress, "not an http or https address: " + address, true);
        return;
    }
    open(address, true);
}

void VideoView::open(const std::string& address, bool remote) {
    // The sound goes first, as its reader holds a share of the old media and would keep it alive
    // and playing. wantsPlay_ is left alone, so a play() made before the load still counts.
    stopSound();
    media_.reset();
    picture_.reset();
    pictureMs_ = -1;
    positionMs_ = 0;
    started_ = false;
    remote_ = remote;
    const auto openMedia = videos_.backend();
    if (openMedia == nullptr) {
        fail(video_error::noBackend, "the video library cannot be loaded", true);
        return;
    }
    openedIn_ = videos_.frame();
    media_.reset(openMedia(media::OpenRequest{.address = address, .remote = remote, .sampleRate = Audio::sampleRate}));
    state_ = media_ ? State::opening : State::failed;
    if (!media_) fail(video_error::cannotOpen, "cannot open " + source_, true);
}

void VideoView::fail(int code, std::string message, bool fromCall) {
    stopSound();
    state_ = State::failed;
    queue({.phase = VideoPhase::failed, .errorCode = code, .message = std::move(message)}, fromCall);
}

void VideoView::queue(VideoEvent event, bool fromCall) {
    // An event from a call in frame 10 is due in frame 11, while one that advance finds in frame
    // 10 is told in that same frame.
    due_.push_back({videos_.frame() + (fromCall ? 1 : 0), std::move(event)});
}

void VideoView::play() {
    wantsPlay_ = true;
    if (soundChannel_ != 0) videos_.audio().resume(soundChannel_);
}

void VideoView::pause() {
    wantsPlay_ = false;
    // The run of playing is rebased here: the position becomes the new starting point and the
    // count goes back to zero, so playing on continues from exactly this time.
    fromMs_ = positionMs_;
    framesPlayed_ = 0;
    if (soundChannel_ != 0) videos_.audio().pause(soundChannel_);
}

void VideoView::seek(double ms) {
    if (state_ != State::ready) return;
    positionMs_ = std::clamp(ms, 0.0, duration());
    fromMs_ = positionMs_;
    framesPlayed_ = 0;
    media_->seek(positionMs_);
    // Forgets the picture shown, so that showPicture takes the next one even when its time is the
    // same.
    pictureMs_ = -1;
    showPicture();
}

void VideoView::setListener(VideoListener listener, std::optional<LifeToken> owner) {
    listener_ = std::move(listener);
    listenerOwner_ = std::move(owner);
}

void VideoView::startSound() {
    if (!media_->info().hasSound || soundChannel_ != 0) return;
    Audio& audio = videos_.audio();
    const int channel = audio.findFreeChannel();
    // No free channel: the video plays on without sound.
    if (channel == 0) return;
    // The reader shares ownership of the media, so the decoder outlives the view's own pointer for
    // as long as the mixer still holds the reader. Local files wait for their data, remote ones do
    // not.
    auto reader = std::make_unique<VideoSoundReader>(media_, !remote_);
    // A sound that ends before the picture (or gives way to another on its channel) frees the channel.
    soundChannel_ =
        audio.playStream(token(), source_, std::move(reader),
                         {.channel = channel, .onComplete = [this](const AudioCompletion&) { soundChannel_ = 0; }});
}

void VideoView::stopSound() {
    if (soundChannel_ == 0) return;
    const int channel = soundChannel_;
    // Cleared before the stop, so that a completion told from inside it finds no channel left to
    // give up.
    soundChannel_ = 0;
    videos_.audio().stop(channel);
}

void VideoView::showPicture() {
    // The picture comes at the size its box is drawn at now, so it needs no mipmaps.
    const Affine toContent = localToContentMap();
    const double pixels = stage().viewport().scale();
    const auto drawn = [&](double length, double x, double y) {
        // The length of the transformed axis counts, so rotation does not change the size. A box
        // 320 wide, doubled by its parents on a viewport of scale 1.5, asks for 960 pixels.
        return static_cast<int>(std::ceil(length * std::hypot(x, y) * pixels));
    };
    media::Picture next;
    if (!media_->pictureAt(positionMs_, !remote_, drawn(width_, toContent.a, toContent.b),
                           drawn(height_, toContent.c, toContent.d), next))
        return;
    if (next.ms == pictureMs_ && picture_ && next.width == picture_->width && next.height == picture_->height) return;
    // Each new picture gets a texture of its own instead of new pixels in the old one, so whoever
    // still holds the previous picture keeps it unchanged.
    auto texture = std::make_shared<Texture>();
    texture->key = "video:" + source_;
    texture->width = next.width;
    texture->height = next.height;
    texture->pixels = std::move(next.rgba);
    texture->mipmaps = false;
    picture_ = std::move(texture);
    pictureMs_ = next.ms;
}

void VideoView::advance(double frameMs) {
    // The outcome is looked at from the frame after the opening call, however fast the file
    // opened, so that a local video becomes ready at the same frame every time.
    if (state_ == State::opening && videos_.frame() > openedIn_) {
        const media::OpenState opened = media_->opened(!remote_);
        if (opened == media::OpenState::failed) {
            // The reason is read before the media is dropped, as it lives in there.
            fail(video_error::cannotOpen, media_->error(), false);
            media_.reset();
        } else if (opened == media::OpenState::ready) {
            state_ = State::ready;
            showPicture();
            queue({.phase = VideoPhase::ready}, false);
        }
    } else if (state_ == State::ready && wantsPlay_) {
        if (!started_) {
            // The first frame of playing shows where it stands; the clock moves from the next.
            started_ = true;
            fromMs_ = positionMs_;
            framesPlayed_ = 0;
            startSound();
        } else {
            ++framesPlayed_;
            // Counted from the start of the run: from 1000 ms, three frames of 20 ms give 1060.
            // The limit keeps the last step from passing the end.
            positionMs_ = std::min(fromMs_ + static_cast<double>(framesPlayed_) * frameMs, duration());
        }
        showPicture();
        // The step just taken is given back, so the same time is tried again on the next frame.
        // The test for more than zero keeps the count from going negative on the first frame of a
        // run.
        if (remote_ && media_->starved() && framesPlayed_ > 0) {
            // Waiting for the network: the clock holds until the picture has come.
            --framesPlayed_;
            positionMs_ = fromMs_ + static_cast<double>(framesPlayed_) * frameMs;
        }
        if (positionMs_ >= duration()) {
            wantsPlay_ = false;
            started_ = false;
            stopSound();
            queue({.phase = VideoPhase::ended}, false);
        }
    } else if (state_ == State::ready) {
        // Held, its picture still follows the size it is drawn at.
        showPicture();
    }

    // A call's events wait for the frame after its own, even when the call came earlier in this one; a listener may
    // remove the view.
    const long now = videos_.frame();
    std::vector<VideoEvent> events;
    // Events due are moved out before any is told, because a listener may call load or seek on
    // this view and so add to due_ while it is being walked.
    std::erase_if(due_, [&](Due& due) {
        if (due.frame > now) return false;
        events.push_back(std::move(due.event));
        return true;
    });
    const Ref<VideoView> self(this);
    for (const auto& event : events) {
        // Turns null when a listener has removed the view; from then on no member may be touched.
        if (!self) return;
        if (listenerOwner_ && !listenerOwner_->alive()) clearListener();
        if (listener_) {
            auto listener = listener_;  // may replace itself
            listener(event);
        }
    }
}

void VideoView::kill() {
    // The channel's completion callback points at this view, so the sound is stopped before the
    // view goes.
    stopSound();
    wantsPlay_ = false;
    clearListener();
    DisplayObject::kill();
}

void VideoView::renderOverlay(RenderContext& context, double alpha) const {
    if (!picture_) return;
    context.quad(picture_, localBounds(), {0, 0, 1, 1}, Color{1, 1, 1, alpha});
}

// ---- the views of one engine

Videos::Videos(Stage& stage, Audio& audio, std::filesystem::path assets, std::function<long()> frame)
    : stage_(stage), audio_(audio), assets_(std::move(assets)), frame_(std::move(frame)) {}

Videos::~Videos() {
    // The views go with the stage; the library stays loaded to the end of the process, since its threads and
    // codecs may still be winding down in other engines.
    views_.clear();
}

VideoView* Videos::create(Group* parent, double width, double height) {
    auto* view = stage_.create<VideoView>(parent, *this, width, height);
    views_.emplace_back(view);
    return view;
}

void Videos::advance(double frameMs) {
    // Views made during this frame's events start on the next one.
    const std::size_t count = views_.size();
    // A listener may create views in here, which can reallocate views_. So the loop goes by index
    // and copies each reference, and removed views are cleared out only after it, when no index
    // depends on their places.
    for (std::size_t i = 0; i < count && i < views_.size(); ++i) {
        const Ref<VideoView> view = views_[i];
        if (view) view->advance(frameMs);
    }
    std::erase_if(views_, [](const Ref<VideoView>& view) { return !view; });
}

std::size_t Videos::liveCount() const {
    return static_cast<std::size_t>(std::count_if(views_.begin(), views_.end(), [](const auto& v) { return bool(v); }));
}

Videos::OpenFn Videos::backend() {
    if (tried_) return open_;
    // Set before the search, so a library that cannot be loaded is looked for once and every later
    // call gets null at once.
    tried_ = true;
    std::vector<std::filesystem::path> folders;
    if (folders_) {
        folders = *folders_;
    } else {
        const auto own = programFolder();
        // Beside the program or above it in a build folder; the prefix's lib/quillomer/ once installed.
        folders = {own, own.parent_path(), own.parent_path() / "lib" / "quillomer"};
    }
    for (const auto& folder : folders) {
        const auto file = folder / media::backendFile;
        std::error_code error;
        if (folder.empty() || !std::filesystem::is_regular_file(file, error)) continue;
        // RTLD_NOW resolves everything here, so a library with a missing function fails now and
        // the next folder is tried, instead of the program stopping in the middle of a video.
        // RTLD_LOCAL keeps its symbols out of the lookup of libraries loaded later.
        library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library_ == nullptr) continue;
        open_ = reinterpret_cast<OpenFn>(dlsym(library_, media::openMediaSymbol));
        if (open_ != nullptr) break;
        dlclose(library_);
        library_ = nullptr;
    }
    return open_;
}

}  // namespace platform
