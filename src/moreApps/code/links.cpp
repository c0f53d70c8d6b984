// What leads out of the catalogue screen: store and banner links behind the gate and a
// connectivity test, and videos in a popup.
#include <cmath>

#include "common/folders.hpp"
#include "moreApps/code/catalogue.hpp"
#include "moreApps/code/nav_more_apps.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/rounded_rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/net/network.hpp"
#include "platform/player/full_screen_player.hpp"
#include "platform/system/native_ui.hpp"

namespace moreApps {
namespace {

constexpr const char* textGroup = "moreApps";
const std::string interfaceDir = "moreApps/interface/";

}  // namespace

// The gate comes first and the connection test second, so a refused gate costs no test. Without a
// gate, either because the profile asks for none or because `gate.show` is empty, the same lambda
// runs at once with `true`.
void NavMoreApps::openLink(const std::string& link) {
    if (link.empty()) return;
    // The gate may answer after this screen has been destroyed, so the token is asked before
    // anything behind `this` is touched.
    auto afterGate = [this, link, token = token()](bool passed) {
        if (!token.alive() || !passed) return;
        reachable([this, link] { app_.engine().nativeUi().openUrl(link); });
    };
    Gate& gate = catalogue_.gate();
    if (app_.settings().profile.parentsGate && gate.show)
        gate.show(&view(), afterGate);
    else
        afterGate(true);
}

// Takes one of two roads. A link that is no video file leaves the app through the gate, like
// `openLink` but without the connection test. A video file stays in the app, so it skips the gate
// and needs the network instead.
void NavMoreApps::watchVideo(const std::string& link) {
    if (!isVideoFile(link)) {
        auto afterGate = [this, link, token = token()](bool passed) {
            if (token.alive() && passed) app_.engine().nativeUi().openUrl(link);
        };
        Gate& gate = catalogue_.gate();
        if (app_.settings().profile.parentsGate && gate.show)
            gate.show(&view(), afterGate);
        else
            afterGate(true);
        return;
    }
    // Only an http(s) address is ever played.
    if (!platform::isWebAddress(link)) {
        app_.log().out("Video link refused: " + link);
        return;
    }
    reachable([this, link] {
        // iOS hands the film to the full-screen player, with the token as its owner. Elsewhere
        // this class builds its own popup.
        if (app_.settings().getStoreAndPlatform().platform == "ios") {
            platform::Engine& engine = app_.engine();
            platform::FullScreenPlayer::open(engine.stage(), engine.videos(), {.source = link, .owner = token()});
        } else {
            openVideoPopup(link);
        }
    });
}

// Runs `online` when the network answers, else shows the alert: Android tries a connect, the
// others watch the network. The answer comes later and is dropped once the screen has gone.
void NavMoreApps::reachable(std::function<void()> online) {
    // Two tests are needed: a dead token means the object is gone, while a false `entered_` means
    // it still exists but is not the entered screen. In both cases neither the action nor the
    // alert may appear.
    auto answer = [this, online = std::move(online), token = token()](const common::Reachability& report) {
        if (!token.alive() || !entered_) return;
        if (common::countsAsOnline(report))
            online();
        else
            noInternet();
    };
    common::Connectivity& connectivity = app_.connectivity();
    if (app_.settings().getStoreAndPlatform().platform == "android") {
        connectivity.testConnection(std::move(answer), token(), 2);
        return;
    }
    // The flag is up only while this road's test is out. It is lowered before `answer` runs, so
    // whatever the answer starts already finds it cleared.
    testingReach_ = true;
    connectivity.testIsReachable(
        [this, answer = std::move(answer), token = token()](const common::Reachability& report) {
            // `answer` makes its own token test, but the write to `testingReach_` comes earlier
            // and needs one too.
            if (!token.alive()) return;
            testingReach_ = false;
            answer(report);
        });
}

void NavMoreApps::noInternet() {
    // Only the two English settings get a title; other languages show the message under an empty
    // one.
    const bool english = language_ == "en_us" || language_ == "en_uk";
    app_.alerts().showAlert({.title = std::string(english ? "Warning" : ""),
                             .message = app_.language().getString("no internet b", textGroup).text,
                             .button = "Ok",
                             .onClose = [this] { navigation().hideNavigationBar(); },
                             .owner = token()});
}

// ---- The video popup -----------------------------------------------------------------------------

void NavMoreApps::openVideoPopup(const std::string& link) {
    // A popup that is still referenced blocks a second one. `closePopup` clears the reference at
    // once, so a new popup can open while the old one is still fading.
    if (popup_.get() != nullptr) return;
    const common::ScreenMetrics& s = app_.screen();
    platform::Stage& stage = app_.engine().stage();
    const common::Animators& a = app_.animators();
    const bool wide = s.screenW > s.screenH;
    // The window picture is 1700 by 1000, so it is drawn 1955 by 1150 on a wide screen and 1479 by
    // 870 on a tall one. Both video sizes are 16:9 and fit inside it. `closePopup` repeats the two
    // scales, so a change here has to be made there as well.
    const double scale = wide ? 1.15 : 0.87;
    const double videoW = wide ? 1472 : 1120;
    const double videoH = wide ? 828 : 630;
    const double cx = s.leftEdge + s.screenW / 2;
    const double cy = s.topEdge + s.screenH / 2;

    auto* popup = stage.create<platform::Group>(&view());
    // The names given to the popup's children are more than labels: `closePopup` finds the parts
    // by them and treats each in its own way. A renamed part would be left out of the closing.
    popup->setName("moreApps_popup");
    popup_ = popup;
    // Two units larger than the screen and centred, so it overlaps each edge by one.
    auto* veil = stage.create<platform::Rect>(popup, s.screenW + 2, s.screenH + 2);
    veil->setName("moreApps_popup_veil");
    veil->setPosition(cx, cy);
    veil->setFill({1, 1, 1, 1});
    veil->setAlpha(0);
    veil->setHitTestable(true);
    app_.slots().initTransitions(*veil);
    app_.listeners().addDummyTouchTap(*veil);

    auto* window = stage.create<platform::Image>(popup, interfaceDir + "rounded_window.png", 1700, 1000);
    window->setName("moreApps_popup_window");
    window->setPosition(cx, cy);
    // Starts at 95 percent of its final size and grows to the full size while it fades in.
    window->setScale(0.95 * scale);
    window->setAlpha(0);
    app_.slots().initTransitions(*window);

    auto* close = stage.create<platform::Group>(popup);
    close->setName("moreApps_popup_close");
    // The button's centre lies 127 picture units in from the window's right and top edges, counted
    // from half its size, 850 and 500. On a wide screen that is 723 * 1.15 = 831.45 to the right
    // of the centre and 373 * 1.15 = 428.95 above it.
    close->setPosition(cx + (850 - 127) * scale, cy - (500 - 127) * scale);
    close->setScale(0.7);
    close->setAlpha(0);
    // An unseen circle takes the touches, so the area that reacts is larger than the 90 by 90
    // cross.
    auto* hit = stage.create<platform::Circle>(close, 117);
    hit->setVisible(false);
    hit->setHitTestable(true);
    auto* cross = stage.create<platform::Image>(close, interfaceDir + "close.png", 90, 90);
    cross->setFill({0, 0, 0, 1});
    app_.slots().initTransitions(*close);
    // `normalSc` has to equal the scale set above; otherwise the button would come to rest at
    // another size after a touch.
    app_.touch().addTouchFeedback({.obj = close, .sc = 1.1, .normalSc = 0.7, .disableTouchesBelow = true});
    close->attached<common::ListenerObject>().tap = [this](const platform::TapEvent&) {
        closePopup();
        return true;
    };
    app_.listeners().addTapListener(close);

    auto* spinner = stage.create<platform::RoundedRect>(popup, 70, 70, 10);
    spinner->setName("moreApps_popup_spinner");
    spinner->setPosition(cx, cy);
    spinner->setFill({0.29, 0.87, 0.768, 1});
    spinner->setAlpha(0);
    app_.slots().initTransitions(*spinner);
    auto turn = std::make_shared<common::AnimatorParams>();
    turn->obj = platform::Ref<platform::DisplayObject>(spinner);
    // One full turn in 1.5 seconds, repeated in the rotation slot. The load callback below cancels
    // that same slot, so the two must stay in step.
    turn->v1 = 360;
    turn->dur = 1500;
    turn->transIndex = common::Slot::rotation;
    a.rotateInfinitely(turn);

    // The load callback and its timer run later, when the popup may have been closed, so they hold
    // a reference they can test instead of the bare pointer.
    const platform::Ref<platform::RoundedRect> spinnerRef(spinner);
    // `videos_` may be empty. The popup then opens without a player, and `popupVideo_` is null,
    // which is why later uses test it.
    popupVideo_ =
        videos_
            ? videos_(app_, {.link = link,
                             .x = cx,
                             .y = cy,
                             .w = videoW,
                             .h = videoH,
                             .onLoad =
                                 [this, spinnerRef, token = token()] {
                                     if (!token.alive() || !entered_) return;
                                     // The spinner stops a second later, unless it has gone meanwhile.
                                     if (platform::RoundedRect* shown = spinnerRef.get())
                                         app_.engine().timers().start(
                                             shown->token(),
                                             {.delay = 1000, .onTick = [this, spinnerRef](const platform::TimerEvent&) {
                                                  platform::RoundedRect* sp = spinnerRef.get();
                                                  if (sp == nullptr) return;
                                                  app_.slots().cancelTrans(sp, common::Slot::rotation);
                                                  sp->setAlpha(0);
                                              }});
                                     // Playing starts as soon as the video has loaded, while the
                                     // spinner goes on for another 1000 ms.
                                     if (popupVideo_) popupVideo_->startPlay();
                                 }})
            : nullptr;
    platform::Ref<platform::DisplayObject> videoView;
    if (popupVideo_ != nullptr && popupVideo_->view() != nullptr) {
        videoView = popupVideo_->view();
        popupVideo_->view()->setAlpha(0);
    }

    a.scaleObj(
        {.obj = window, .sc = scale, .dur = 200, .ease = platform::Ease::outQuad, .transIndex = common::Slot::scale});
    a.gradualAlpha({.obj = window, .v1 = 1, .dur = 100, .transIndex = common::Slot::alpha});
    const platform::Ref<platform::Image> windowRef(window);
    const platform::Ref<platform::Group> closeRef(close);
    // When the veil has reached 0.83 after 200 ms, the spinner, the close button and the video
    // view appear at a stroke. The references are tested one by one, since a part may have gone by
    // then.
    a.gradualAlpha({.obj = veil,
                    .v1 = 0.83,
                    .dur = 200,
                    .func =
                        [spinnerRef, windowRef, closeRef, videoView] {
                            for (platform::DisplayObject* o :
                                 {static_cast<platform::DisplayObject*>(spinnerRef.get()),
                                  static_cast<platform::DisplayObject*>(windowRef.get()),
                                  static_cast<platform::DisplayObject*>(closeRef.get()), videoView.get()})
                                if (o != nullptr) o->setAlpha(1);
                        },
                    .transIndex = common::Slot::alpha});
}

void NavMoreApps::destroyPopupVideo() {
    // `destroyVideo` needs the player, so it comes before the pointer is released. A second call
    // finds null and does nothing.
    if (popupVideo_) popupVideo_->destroyVideo();
    popupVideo_.reset();
}

void NavMoreApps::closePopup() {
    platform::Group* popup = popup_.get();
    if (popup == nullptr) return;
    destroyPopupVideo();
    // Cleared before the animations begin, so another call returns at the top. The group itself
    // lives on until the veil's clean-up below.
    popup_ = {};
    const common::Animators& a = app_.animators();
    const common::ScreenMetrics& s = app_.screen();
    const double scale = s.screenW > s.screenH ? 1.15 : 0.87;
    for (std::size_t i = 0; i < popup->numChildren(); ++i) {
        platform::DisplayObject& child = popup->child(i);
        const std::string& name = child.name();
        if (name == "moreApps_popup_close") {
            app_.listeners().removeTouchTapListener(&child);
            child.setVisible(false);
        } else if (name == "moreApps_popup_spinner") {
            // The spinner's rotation has no end of its own and has to be cancelled.
            app_.slots().cancelAllTrans(&child);
            child.setVisible(false);
        } else if (name == "moreApps_popup_window") {
            a.scaleObj({.obj = &child,
                        .sc = 0.95 * scale,
                        .dur = 150,
                        .ease = platform::Ease::outQuad,
                        .transIndex = common::Slot::scale});
            // The fade waits 80 ms and lasts 70, so it ends together with the 150 ms shrink.
            a.gradualAlpha({.obj = &child, .v1 = 0, .dur = 70, .del = 80, .transIndex = common::Slot::alpha});
        } else if (name == "moreApps_popup_veil") {
            // The veil's fade is the longest at 160 ms, so its end starts the clean-up. After 50
            // ms more, about 210 ms in all, the whole group is removed with its children, outside
            // the callback of the veil's own animation.
            const platform::Ref<platform::Group> ref(popup);
            a.gradualAlpha({.obj = &child,
                            .v1 = 0,
                            .dur = 160,
                            .func =
                                [this, ref] {
                                    app_.engine().timers().start(
                                        token(), {.delay = 50, .onTick = [this, ref](const platform::TimerEvent&) {
                                                      app_.cleanup().cleanUpDisplayObjects(ref.get());
                                                  }});
                                },
                            .transIndex = common::Slot::alpha});
        }
    }
}

}  // namespace moreApps
