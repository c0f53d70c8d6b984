#include "screens/nav_loading.hpp"

#include <string>
#include <utility>

#include "common/folders.hpp"
#include "platform/display/stage.hpp"

namespace screens {
namespace {

using platform::ScenePhase;

const std::string loadingDir = std::string(common::navImgDir) + "navLoading/";
constexpr double videoW = 320;
constexpr double videoH = 240;

}  // namespace

NavLoading::NavLoading(app::App& app, misc::VideoMaker videos)
    : NavScene(app.navigation()), app_(app), videos_(std::move(videos)) {}

bool NavLoading::usesVideo() const {
    const std::string platform = app_.settings().getStoreAndPlatform().platform;
    return platform != "macos" && platform != "win32";
}

void NavLoading::onCreate() {
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    auto* background = stage.create<platform::Rect>(&view(), s.screenW, s.screenH);
    background->setAnchor(0, 0);
    background->setPosition(s.leftEdge, s.topEdge);
    background->setFill(common::backColor);
    background->setName("loading_background");
    background_ = background;

    const double y = s.halfH - videoH * videoScale * 0.15;
    auto* picture = stage.create<platform::Image>(&view(), loadingDir + "static.jpg", 272, 119);
    picture->setName("loading_static");
    picture->setPosition(s.halfW, y);
    picture->setAlpha(0);
    app_.slots().initTransitions(*picture);
    picture_ = picture;

    auto* text = stage.create<platform::Text>(
        &view(),
        platform::Text::Options{.text = app_.language().getString("loading...").text, .font = "Arial", .fontSize = 55});
    text->setName("loading_text");
    text->setFill({0.6, 0.6, 0.6, 1});
    text->setPosition(s.halfW, y + videoH * videoScale / 2 + 20);
    text->setAlpha(0);
    app_.slots().initTransitions(*text);
    text_ = text;
}

void NavLoading::onShow(ScenePhase phase) {
    if (phase != ScenePhase::did) return;
    active_ = true;
    startTimer_ = app_.engine().timers().start(
        token(), {.delay = startDelayMs, .onTick = [this](const platform::TimerEvent&) { begin(); }});
    if (platform::Rect* b = background_.get()) b->attached<common::OwnedResources>().myTimer = startTimer_;
}

void NavLoading::begin() {
    startTimer_.cancel();
    if (usesVideo())
        startVideo();
    else
        stillPicture();
}

void NavLoading::startVideo() {
    const common::ScreenMetrics& s = app_.screen();
    video_ = videos_(app_, &view(), videoW, videoH);
    if (platform::DisplayObject* o = video_->object()) {
        o->setPosition(s.halfW, s.halfH - videoH * videoScale * 0.15);
        o->setScale(videoScale);
    }
    video_->setListener([this](const misc::MenuVideoEvent& e) { onVideoEvent(e); });
    video_->load(loadingDir + "loading.mp4");
    video_->play();
    // A video that never says it is ready must not hold the child here.
    patienceTimer_ =
        app_.engine().timers().start(token(), {.delay = videoPatienceMs, .onTick = [this](const platform::TimerEvent&) {
                                                   removeVideo();
                                                   stillPicture();
                                               }});
}

void NavLoading::onVideoEvent(const misc::MenuVideoEvent& event) {
    if (event.errorCode) {
        app_.log().out("errorCode " + std::to_string(*event.errorCode));
        patienceTimer_.cancel();
        removeVideo();
        return stillPicture();
    }
    if (event.phase != "ready") return;
    patienceTimer_.cancel();
    platform::Text* text = text_.get();
    if (text == nullptr) return;
    app_.animators().gradualAlpha({.obj = text,
                                   .v1 = 0,
                                   .dur = 5,
                                   .del = 50,
                                   .start =
                                       [this] {
                                           if (platform::Image* p = picture_.get()) p->setAlpha(1);
                                           app_.slots().cancelTrans(text_.get(), common::Slot::alpha);
                                           if (active_) loadGame();
                                       },
                                   .transIndex = common::Slot::alpha});
}

void NavLoading::stillPicture() {
    if (stillShown_ || !active_) return;
    stillShown_ = true;
    platform::Text* text = text_.get();
    platform::Image* picture = picture_.get();
    if (text == nullptr || picture == nullptr) return;
    app_.animators().gradualAlpha({.obj = picture, .v1 = 1, .dur = 120, .transIndex = common::Slot::alpha});
    app_.animators().gradualAlpha({.obj = text,
                                   .v1 = 1,
                                   .dur = 120,
                                   .func =
                                       [this] {
                                           if (!active_) return;
                                           startTimer_.cancel();
                                           platform::Text* t = text_.get();
                                           if (t == nullptr) return;
                                           app_.animators().gradualAlpha({.obj = t,
                                                                          .v1 = 1,
                                                                          .dur = 5,
                                                                          .del = 20,
                                                                          .start =
                                                                              [this] {
                                                                                  if (!active_) return;
                                                                                  app_.slots().cancelTrans(
                                                                                      text_.get(), common::Slot::alpha);
                                                                                  loadGame();
                                                                              },
                                                                          .transIndex = common::Slot::alpha});
                                       },
                                   .transIndex = common::Slot::alpha});
}

void NavLoading::loadGame() {
    if (loaded_) return;
    loaded_ = true;
    navigation().onLoadGame();
}

void NavLoading::removeVideo() {
    if (video_ == nullptr) return;
    video_->pause();
    video_->remove();
    video_.reset();
}

void NavLoading::onHide(ScenePhase phase) {
    if (phase == ScenePhase::will) {
        active_ = false;
        startTimer_.cancel();
        patienceTimer_.cancel();
        for (platform::DisplayObject* o : {static_cast<platform::DisplayObject*>(text_.get()),
                                           static_cast<platform::DisplayObject*>(picture_.get())}) {
            if (o == nullptr) continue;
            app_.slots().cancelAllTrans(o);
            o->setVisible(false);
        }
    } else if (video_ != nullptr) {
        if (platform::DisplayObject* o = video_->object()) o->setVisible(false);
    }
}

void NavLoading::onDestroy() {
    startTimer_.cancel();
    patienceTimer_.cancel();
    removeVideo();
    app_.cleanup().cleanUpDisplayObjects(&view(), true);
}

}  // namespace screens
