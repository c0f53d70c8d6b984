/*
 * Lifts the DNA strip and brings it back, sliding the back and camera icons the opposite way. A
 * tap on the arrow from build() calls toggleDnaVisible(false), which moves the arrow out and the
 * icons in and lays an invisible full-screen catcher behind the arrow. A later touch outside the
 * icon corners goes through catcherTouch() to toggleDnaVisible(true), which reverses this.
 * dnaIsVisible_ keeps a repeated request from sliding twice. parkIcons() leaves the back icon to
 * frame(), which has to run after it.
 */
#include "game/strip_arrow.hpp"

#include "app/back_icon.hpp"
#include "common/folders.hpp"
#include "platform/display/stage.hpp"
#include "platform/input/input.hpp"
#include "platform/time/timers.hpp"

namespace game {
namespace {

using platform::DisplayObject;
using platform::Group;
using platform::Rect;

// Whether a touch lies in the corner of an icon, on the side given by `right`.
bool inCorner(const DisplayObject& icon, const platform::TouchEvent& e, bool right) {
    const platform::Bounds b = icon.contentBounds();
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2, halfW = (b.xMax - b.xMin) / 2;
    // The zone has no outer limit: it starts 70 beyond the icon's inner edge and runs on past the
    // icon to its side. A left icon spanning x 20 to 120 takes touches with x below 190.
    const bool inX = right ? e.x > cx - halfW - 70 : e.x < cx + halfW + 70;
    return inX && e.y < cy + (b.yMax - b.yMin) / 2 + 50;
}

}  // namespace

StripArrow::StripArrow(app::App& app, Group& view, platform::LifeToken owner, dna::DnaEditor& editor,
                       Snapshot& snapshot, platform::Image* cameraIcon, PlayLayout& layout)
    : app_(app),
      view_(view),
      owner_(std::move(owner)),
      editor_(editor),
      snapshot_(snapshot),
      cameraIcon_(cameraIcon),
      layout_(layout) {}

void StripArrow::build() {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    auto* arrowCont = stage.create<Group>(&view_);
    arrowCont->setName("arrow_container");
    arrowCont_ = arrowCont;
    const bool large = s.sizeClass() == "large";
    const double imgW = large ? 121 : 145.2, imgH = large ? 64 : 76.8;
    const double hideOffset = large ? 80 : 90;
    double touchH = large ? 80 : 150;
    // The touch area stays clear of the strip: on a small screen with getDnaY() 200 below the top
    // edge it is min(150, 120) = 120 high. The max with 1 below covers the case where no room is
    // left.
    touchH = std::min(touchH, editor_.getDnaY() - s.topEdge - 80);
    auto* arrow = stage.create<Group>(arrowCont);
    arrow->setName("dna_arrow");
    auto* area = stage.create<Rect>(arrow, 250, std::max(touchH, 1.0));
    area->setAnchor(0.5, 0);
    area->setVisible(false);
    area->setHitTestable(true);
    auto* img = stage.create<platform::Image>(arrow, std::string(common::gameDir) + "down_arrow.png", imgW, imgH);
    img->setAnchor(0.5, 0);
    double x = s.leftEdge + imgW / 2 + 50;
    double xs = 1, ys = 1;
    if (s.notchZoneY > 20) {
        x += 50;
        ys = 1.2;
    }
    // The factors multiply: with a notch on a screen that is not large, the arrow gets 1.12 across
    // and 1.2 * 1.12 = 1.344 down.
    if (!large) xs *= 1.12, ys *= 1.12;
    arrow->setScale(xs, ys);
    arrowShowY_ = s.topEdge;
    arrowHideY_ = s.topEdge - hideOffset;
    arrow->setPosition(x, arrowShowY_);
    arrow->setAlpha(0);  // until the scene has entered, see PlayScene::revealControls
    app_.slots().initTransitions(*arrow);
    arrow_ = arrow;
    dnaIsVisible_ = true;
    app_.touch().addTouchFeedback(
        {.obj = arrow, .sc = 1.5 * xs, .normalSc = xs, .disableTouchesBelow = true, .beganCondition = [this] {
             return dnaIsVisible_;
         }});
    auto& listener = arrow->attached<common::ListenerObject>();
    listener.tap = [this](const platform::TapEvent&) {
        if (dnaIsVisible_) {
            layout_.playArrowSound();
            toggleDnaVisible(false);
        }
        return true;
    };
    app_.listeners().addTapListener(arrow);
}

// iconY and arrowY are set only when the state really changes, so a repeated call starts no slide
// and makes no second catcher; the editor is told the mode in either case.
void StripArrow::toggleDnaVisible(bool mode) {
    const common::ScreenMetrics& s = app_.screen();
    std::optional<double> iconY, arrowY;
    if (mode && !dnaIsVisible_) {
        dnaIsVisible_ = true;
        iconY = s.topIconsHiddenY;
        arrowY = arrowShowY_;
        // The catcher may be the one asking, from its own touch: it stops catching now and goes
        // once that touch has been handled.
        if (Rect* c = catcher_.get()) {
            c->setHitTestable(false);
            // The timer holds its own copy of the reference, since catcher_ is emptied right after
            // and may name a newer catcher when the timer fires.
            app_.engine().timers().start(owner_,
                                         {.delay = 0, .onTick = [this, gone = catcher_](const platform::TimerEvent&) {
                                              if (Rect* r = gone.get()) app_.cleanup().cleanUpDisplayObjects(r);
                                          }});
        }
        catcher_ = {};
    } else if (!mode && dnaIsVisible_) {
        dnaIsVisible_ = false;
        iconY = s.topIconsY;
        arrowY = arrowHideY_;
        makeCatcher();
    }
    if (iconY) {
        app::BackIcon* icon = app_.navigation().getBackIcon();
        platform::Image* cam = cameraIcon_.get();
        if (mode) {
            // The icons are about to leave the screen, so a finger that holds one of them loses
            // its focus and the press cannot go on.
            snapshot_.forceRelease();
            for (int finger = 1; finger <= 10; ++finger) {
                DisplayObject* held = app_.engine().input().focus(finger);
                if (held != nullptr && (held == cam || (icon != nullptr && held == icon->group())))
                    app_.engine().input().setFocus(nullptr, finger);
            }
        }
        if (icon != nullptr)
            app_.animators().moveXY({.obj = icon->group(),
                                     .y = iconY,
                                     .dur = 300,
                                     .del = mode ? 0.0 : 200.0,
                                     .ease = platform::Ease::outSine,
                                     .transIndex = common::Slot::move});
        if (cam != nullptr)
            app_.animators().moveXY({.obj = cam,
                                     .y = iconY,
                                     .dur = 300,
                                     .ease = platform::Ease::outSine,
                                     .transIndex = common::Slot::move});
        if (Group* a = arrow_.get())
            app_.animators().moveXY(
                {.obj = a, .y = arrowY, .dur = 300, .ease = platform::Ease::outSine, .transIndex = common::Slot::move});
    }
    editor_.toggleDnaVisible(mode);
}

void StripArrow::makeCatcher() {
    const common::ScreenMetrics& s = app_.screen();
    auto* catcher = app_.engine().stage().create<Rect>(arrowCont_.get(), s.screenW, s.screenH);
    catcher->setAnchor(0, 0);
    catcher->setPosition(s.leftEdge, s.topEdge);
    catcher->setVisible(false);
    catcher->setHitTestable(true);
    catcher->setName("dna_touch_catcher");
    // This is the back of the arrow container, so the arrow stays above the catcher.
    catcher->toBack();
    auto& listener = catcher->attached<common::ListenerObject>();
    listener.touch = [this](const platform::TouchEvent& e) { return catcherTouch(e); };
    app_.listeners().addTouchListener(catcher);
    catcher_ = catcher;
}

// Returns whether the touch is used up. The corners are tested first: a touch there keeps the
// strip up and is left for the icon.
bool StripArrow::catcherTouch(const platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::began) return false;
    if (app::BackIcon* icon = app_.navigation().getBackIcon(); icon != nullptr && inCorner(*icon->group(), e, false))
        return false;
    if (platform::Image* cam = cameraIcon_.get(); cam != nullptr && inCorner(*cam, e, true)) return false;
    toggleDnaVisible(true);
    // With the puzzle complete, a touch below the strip's height brings the strip back and is
    // still passed on. For a top edge of 0 and a height of 300, y 400 passes and y 200 is
    // swallowed.
    const bool passes = e.y > app_.screen().topEdge + editor_.getDnaH(true) && editor_.getPuzzleComplete();
    return !passes;
}

void StripArrow::showHideForSnapshot(bool mode) {
    if (platform::Image* cam = cameraIcon_.get()) cam->setVisible(mode);
    app_.navigation().showHideBackButton(mode);
    editor_.showHideForSnapshot(mode);
    if (Group* a = arrowCont_.get()) a->setVisible(mode);
}

void StripArrow::parkIcons() {
    parkBackIcon_ = true;
    if (platform::Image* cam = cameraIcon_.get()) cam->setY(app_.screen().topIconsHiddenY);
}

void StripArrow::frame() {
    // The flag is dropped before the icon is looked up, so parking is tried once per request. If
    // the strip has been lifted meanwhile, the icon belongs on screen and is left alone.
    if (!parkBackIcon_) return;
    parkBackIcon_ = false;
    if (app::BackIcon* icon = app_.navigation().getBackIcon(); icon != nullptr && dnaIsVisible_)
        icon->group()->setY(app_.screen().topIconsHiddenY);
}

void StripArrow::hideForExit() {
    if (Group* a = arrowCont_.get()) a->setVisible(false);
}

}  // namespace game
