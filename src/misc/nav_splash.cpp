/*
 * Plays a splash video over a white backdrop, or shows a still frame, then tells the navigation
 * that the splash is over. Creation picks the way: test mode with the "google" store builds the
 * still frame and its touch layer at once, other cases only the backdrop. Showing the scene then
 * starts the frame's wait, or the delay before the video. A video error falls back to the still
 * frame. The video's end, a touch and the end of the wait all lead to `finish`, where a flag lets
 * only the first through.
 */
#include "misc/nav_splash.hpp"

#include <string>
#include <utility>

#include "common/folders.hpp"
#include "platform/display/object.hpp"
#include "platform/display/stage.hpp"

namespace misc {
namespace {

using platform::ScenePhase;

const std::string splashDir = std::string(common::miscDir) + "navSplash/";
constexpr platform::Color white{1, 1, 1, 1};

}  // namespace

NavSplash::NavSplash(app::App& app, VideoMaker videos)
    : NavScene(app.navigation()), app_(app), videos_(std::move(videos)) {}

double NavSplash::staticWait() const {
    return app_.engine().device().environment == "simulator" ? staticWaitSimulatorMs : staticWaitMs;
}

void NavSplash::onCreate() {
    const common::ScreenMetrics& s = app_.screen();
    if (app_.settings().getTestMode() && app_.settings().getStoreAndPlatform().store == "google") {
        // The frame is built first because the touch layer lifts an existing frame above itself.
        // This branch makes no backdrop.
        buildStaticFrame();
        buildTouchLayer();
        return;
    }
    // Eight units larger than the screen and centred, so it reaches four units past each edge.
    auto* backdrop = app_.engine().stage().create<platform::Rect>(&view(), s.screenW + 8, s.screenH + 8);
    backdrop->setName("splash_backdrop");
    backdrop->setPosition(s.halfW, s.halfH);
    backdrop->setFill(white);
    app_.slots().initTransitions(*backdrop);
    backdrop_ = backdrop;
}

void NavSplash::onShow(ScenePhase phase) {
    if (phase != ScenePhase::did) return;
    // The still frame must be tested first: on that path there is no backdrop, and the check below
    // would return without starting anything.
    if (hasStaticFrame()) return startStaticWait();
    platform::Rect* backdrop = backdrop_.get();
    if (backdrop == nullptr) return;
    startTimer_ = app_.engine().timers().start(
        token(), {.delay = videoDelayMs, .onTick = [this](const platform::TimerEvent&) { startVideo(); }});
    backdrop->attached<common::OwnedResources>().myTimer = startTimer_;
}

void NavSplash::startVideo() {
    const common::ScreenMetrics& s = app_.screen();
    const bool android = app_.settings().getStoreAndPlatform().platform == "android";
    const bool tall = s.screenW / s.screenH <= 1;
    const double w = android ? 640 : 1920;
    const double h = android ? 480 : 1080;
    // A tall Android screen 768 wide gives (768 + 300) / 640 = 1.67, a picture 1068 wide that
    // overhangs by 150 on each side; other tall screens show the video unscaled. A wide screen
    // fits the height: 768 / 1080 = 0.71, about 1365 wide.
    const double scale = tall ? (android ? (s.screenW + 300) / 640 : 1) : s.screenH / h;
    video_ = videos_(app_, &view(), w, h);
    if (platform::DisplayObject* o = video_->object()) {
        o->setPosition(s.halfW, s.halfH);
        o->setScale(scale);
    }
    // Set before `load`, so no event of the loading can be missed.
    video_->setListener([this](const MenuVideoEvent& e) { onVideoEvent(e); });
    video_->load(splashDir + (android ? "splash_640x480.mp4" : "splash.mp4"));
    video_->play();
    startTimer_.cancel();
    buildTouchLayer();
}

void NavSplash::onVideoEvent(const MenuVideoEvent& event) {
    // Tested before the phase, since a code alone marks a failure. The touch layer stays, so the
    // still frame can be skipped as well. "ready" needs no reaction because play was already
    // requested.
    if (event.errorCode) {
        app_.log().out("errorCode " + std::to_string(*event.errorCode));
        removeVideo();
        buildStaticFrame();
        // Without the wait the white frame would stand until someone touches it.
        startStaticWait();
    } else if (event.phase == "ended") {
        // Stops listening first, so a touch during the closing pause cannot start a second ending.
        hideTouchLayer();
        endAfterVideo();
    }
}

void NavSplash::buildStaticFrame() {
    // Lets the error path call this without checking; there is at most one frame.
    if (hasStaticFrame()) return;
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* frame = stage.create<platform::Group>(&view());
    frame->setName("splash_static");
    const bool tall = s.screenW / s.screenH <= 1;
    const double w = tall ? 1300 : (s.fullW == 800 ? 553 : 1500);
    const double h = tall ? 254 : (s.fullW == 800 ? 110 : 293);
    auto rect = [&](double x, double y, double rw, double rh) {
        auto* r = stage.create<platform::Rect>(frame, rw, rh);
        r->setPosition(x, y);
        r->setFill(white);
    };
    rect(s.halfW, s.halfH, w, h);
    // The strips above and below span the screen; those at the sides are only as tall as the
    // middle piece, so the pieces meet without overlapping. With topEdge 0, halfH 384 and h 293
    // the gap is 384 - 146.5 = 237.5, and the upper strip is centred at 118.75. The same gap
    // serves the lower strip, which relies on halfH lying midway between the edges.
    const double gapY = (s.halfH - h / 2) - s.topEdge;
    if (gapY > 0) {
        rect(s.halfW, s.topEdge + gapY / 2, s.screenW, gapY);
        rect(s.halfW, s.botEdge - gapY / 2, s.screenW, gapY);
    }
    const double gapX = (s.halfW - w / 2) - s.leftEdge;
    // Not positive when the middle piece is as wide as the screen or wider: with halfW 512,
    // leftEdge 0 and w 1500 it is -238, and no side strips are made.
    if (gapX > 0) {
        rect(s.leftEdge + gapX / 2, s.halfH, gapX, h);
        rect(s.rightEdge - gapX / 2, s.halfH, gapX, h);
    }
    staticFrame_ = frame;
}

void NavSplash::startStaticWait() {
    platform::Group* frame = staticFrame_.get();
    // Needs the frame, whose token the timer uses, and keeps a wait already begun instead of
    // starting another.
    if (frame == nullptr || staticTimer_) return;
    staticTimer_ = app_.engine().timers().start(
        frame->token(), {.delay = staticWait(), .onTick = [this](const platform::TimerEvent&) { finish(); }});
    frame->attached<common::OwnedResources>().myTimer = staticTimer_;
}

void NavSplash::buildTouchLayer() {
    const common::ScreenMetrics& s = app_.screen();
    auto* layer = app_.engine().stage().create<platform::Rect>(&view(), s.screenW, s.screenH);
    layer->setName("splash_touch");
    layer->setPosition(s.halfW, s.halfH);
    layer->setFill(white);
    layer->setHitTestable(true);
    app_.slots().initTransitions(*layer);
    layer->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) {
        return touchLayerTouch(e);
    };
    app_.listeners().addTouchListener(layer);
    touchLayer_ = layer;
    // The frame stands above the layer, which still hears the touches that pass through it.
    if (platform::Group* frame = staticFrame_.get()) frame->toFront();
}

bool NavSplash::touchLayerTouch(const platform::TouchEvent& event) {
    platform::Rect* layer = touchLayer_.get();
    // Only the start of a touch skips; its other phases are still reported as handled.
    if (layer == nullptr || event.phase != platform::TouchPhase::began) return true;
    // Removed before the fade, so a second tap cannot start it again.
    app_.listeners().removeTouchListener(layer);
    app_.animators().gradualAlpha({.obj = layer,
                                   .v1 = 0,
                                   .dur = skipFadeMs,
                                   .func =
                                       [this] {
                                           // Decided when the fade ends, not at the tap: if the
                                           // video failed meanwhile, `video_` is empty and the
                                           // still frame's way out is taken, with its wait
                                           // cancelled.
                                           if (video_ != nullptr) return endAfterVideo();
                                           staticTimer_.cancel();
                                           finish();
                                       },
                                   .transIndex = common::Slot::alpha});
    return true;
}

void NavSplash::hideTouchLayer() {
    platform::Rect* layer = touchLayer_.get();
    if (layer == nullptr) return;
    app_.listeners().removeTouchListener(layer);
    app_.animators().gradualAlpha({.obj = layer, .v1 = 0, .dur = 100, .transIndex = common::Slot::alpha});
}

// Safe to repeat: the error, the ending and the scene's destruction all come through here, and an
// empty `video_` returns at once.
void NavSplash::removeVideo() {
    if (video_ == nullptr) return;
    video_->pause();
    video_->remove();
    video_.reset();
}

void NavSplash::endAfterVideo() {
    removeVideo();
    platform::Rect* backdrop = backdrop_.get();
    if (backdrop == nullptr) return finish();
    // The transition serves as a timer: `finish` runs from its start callback, after the
    // `endPauseMs` delay, and the fade itself is cancelled there. Without a backdrop to carry it,
    // the pause is skipped.
    app_.animators().gradualAlpha({.obj = backdrop,
                                   .v1 = 1,
                                   .dur = 2,
                                   .del = endPauseMs,
                                   .start =
                                       [this] {
                                           app_.slots().cancelTrans(backdrop_.get(), common::Slot::alpha);
                                           finish();
                                       },
                                   .transIndex = common::Slot::alpha});
}

void NavSplash::finish() {
    // The wait, a touch and the video's end can overlap, but the navigation must hear of the end
    // once.
    if (finished_) return;
    finished_ = true;
    navigation().splashVideoEnded();
}

void NavSplash::onHide(ScenePhase phase) {
    if (phase == ScenePhase::will) navigation().hideNavigationBar();
}

void NavSplash::onDestroy() {
    // The video goes through its own removal before the view's objects are cleaned up, and the
    // timers are cancelled because their callbacks use this scene.
    removeVideo();
    startTimer_.cancel();
    staticTimer_.cancel();
    app_.cleanup().cleanUpDisplayObjects(&view(), true);
}

}  // namespace misc
