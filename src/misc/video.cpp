/*
 * Drives one video view through a single timer and a single view listener, which change their
 * roles on the way. First the listener waits for ready and sets isLoaded_, while startPlay() lets
 * the timer poll that flag. Then playNow() uses the timer for the delayed start report and the
 * listener for the end of the video, from where a loop goes back to startPlay(). Once
 * destroyVideo() has dropped the view, startPlay() does nothing.
 */
#include "misc/video.hpp"

#include "app/app.hpp"
#include "common/animators.hpp"
#include "common/transition_slots.hpp"
#include "platform/engine.hpp"

namespace misc {
namespace {
// The player keeps its fade in slot 1 of its own slot table.
}  // namespace

VideoPlayer::VideoPlayer(app::App& app, VideoOptions options) : app_(app), options_(std::move(options)) {
    platform::VideoView* view = app_.engine().videos().create(options_.group, options_.w, options_.h);
    view->setPosition(options_.x, parkedY);
    app_.slots().initTransitions(*view);
    view_ = view;
    loadVideo();
}

VideoPlayer::~VideoPlayer() {
    destroyVideo(true);
}

void VideoPlayer::loadVideo() {
    platform::VideoView* view = view_.get();
    if (view == nullptr) return;
    loadStarted_ = true;
    if (options_.isRemote)
        view->loadRemote(options_.file);
    else
        view->load(options_.file);
    // Listens for ready only and then removes itself, leaving the view free for the end listener
    // of playNow().
    view->setListener(
        [this](const platform::VideoEvent& event) {
            if (event.phase != platform::VideoPhase::ready) return;
            if (auto* v = view_.get()) v->clearListener();
            isLoaded_ = true;
            if (options_.onLoad) options_.onLoad();
        },
        lifetime_.token());
}

void VideoPlayer::startPlay(const PlayOptions& options) {
    if (!view_) return;
    if (!loadStarted_) loadVideo();
    const Play play{
        .onPlay = options.onPlay ? options.onPlay : options_.onPlay,
        .onPlayDelay = options.onPlayDelay ? options.onPlayDelay : options_.onPlayDelay,
        .onEndPlay = options.onEndPlay ? options.onEndPlay : options_.onEndPlay,
        .loopForever = options.loopForever.value_or(options_.loopForever),
    };
    polls_ = 0;
    if (view_->alpha() != 1) {
        app_.animators().gradualAlpha({.obj = view_.get(), .v1 = 1, .dur = 200, .transIndex = common::Slot::alpha});
    }
    timer_.cancel();
    // With iterations at 0 the timer repeats until cancelled, which poll() needs to count its
    // tries.
    timer_ = app_.engine().timers().start(
        lifetime_.token(), {
                               .delay = pollMs,
                               .iterations = 0,
                               .onTick = [this, play, options](const platform::TimerEvent&) { poll(play, options); },
                           });
}

void VideoPlayer::poll(const Play& play, const PlayOptions& asked) {
    if (isLoaded_) {
        playNow(play, asked);
        return;
    }
    if (++polls_ >= pollLimit) {
        // 80 polls of 5 ms allow about 400 ms. Cancelling also resets loadStarted_, so a later
        // startPlay() loads again.
        cancelVideo(true);
        if (play.onPlayDelay) play.onPlayDelay(false);
    }
}

void VideoPlayer::playNow(const Play& play, const PlayOptions& asked) {
    platform::VideoView* view = view_.get();
    timer_.cancel();
    if (view == nullptr) return;
    // Only y was parked; x has been in place since the constructor.
    view->setY(options_.y);
    view->play();
    if (play.onPlay) play.onPlay();
    timer_ = app_.engine().timers().start(lifetime_.token(),
                                          {
                                              .delay = options_.simulatedLoadTime,
                                              .iterations = 1,
                                              .onTick =
                                                  [onPlayDelay = play.onPlayDelay](const platform::TimerEvent&) {
                                                      if (onPlayDelay) onPlayDelay(true);
                                                  },
                                          });
    if (!play.onEndPlay && !play.loopForever) return;
    view->setListener(
        [this, play, asked](const platform::VideoEvent& event) {
            if (event.phase != platform::VideoPhase::ended) return;
            isLoaded_ = true;
            if (auto* v = view_.get()) v->clearListener();
            if (play.loopForever) {
                if (auto* v = view_.get()) v->seek(0);
                // The play's own options go back in, to be merged with the player's again.
                // isLoaded_ is set, so the first poll starts the next round.
                startPlay(asked);
            } else if (play.onEndPlay) {
                play.onEndPlay();
            }
        },
        lifetime_.token());
}

void VideoPlayer::cancelVideo(bool noPause) {
    timer_.cancel();
    platform::VideoView* view = view_.get();
    if (view == nullptr) return;
    view->clearListener();
    // With the listener gone, the ready event of this load would go unheard, so the next
    // startPlay() must begin a new one.
    if (!isLoaded_) loadStarted_ = false;
    if (!noPause && isLoaded_) view->pause();
}

// A second call is harmless: the destructor may follow an explicit call and then finds no view.
void VideoPlayer::destroyVideo(bool noPause) {
    cancelVideo(noPause);
    if (platform::VideoView* view = view_.get()) {
        app_.slots().cancelAllTrans(view);
        view->removeSelf();
    }
    view_.reset();
}

}  // namespace misc
