/*
 * Draws the shared icon and turns a press on it into one call of onPress. The four pictures lie in
 * one group, and setVisible picks which of them shows. The group's touch listener runs touch,
 * where a press marks the icon as focused and the release decides whether it counts. The listener
 * holds a pointer to this object, so remove takes the group away before the object dies.
 */
#include "app/back_icon.hpp"

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/folders.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/stage.hpp"

namespace app {

BackIcon::BackIcon(Shell shell, std::function<void()> onPress) : shell_(shell), onPress_(std::move(onPress)) {
    platform::Stage& stage = shell_.engine.stage();
    auto* group = stage.create<platform::Group>(nullptr);
    group->setName("backIcon");
    group_ = platform::Ref<platform::Group>(group);
    const std::string dir = common::navImgDir;
    auto look = [&](const char* file, double side, const char* name) {
        auto* image = stage.create<platform::Image>(group, dir + file, side, side);
        image->setName(name);
        image->setVisible(false);
        return platform::Ref<platform::Image>(image);
    };
    back_ = look("icon-back.png", size, "back");
    home_ = look("icon-home.png", size, "home");
    homeShadow_ = look("icon-home-shadow.png", size, "home_shadow");
    homeNoCircle_ = look("icon-home-no-circle.png", 100, "home_no_circle");
    back_->setVisible(true);

    const common::ScreenMetrics& s = shell_.screen;
    const bool notched = s.notched();
    // With the left edge at 0 the centre lies at 87.5 + 21 = 108.5, or at 118.5 on a notched
    // screen.
    group->setX(s.leftEdge + size / 2 + (notched ? 31 : 21));
    normalY_ = s.topIconsY;
    yForParents_ = s.topEdge + size / 2 + (notched ? 150 : 41);
    group->setY(normalY_);
    group->setVisible(false);

    shell_.slots.initTransitions(*group);
    group->attached<common::ListenerObject>().touch = [this](const platform::TouchEvent& e) { return touch(e); };
    shell_.listeners.addTouchListener(group);
}

BackIcon::~BackIcon() {
    remove();
}

// Also run by the destructor, so it may run twice; the second time there is no group left to clean
// up.
void BackIcon::remove() {
    shell_.sounds.unloadSounds(soundsTable);
    if (platform::Group* g = group_.get()) shell_.cleanup.cleanUpDisplayObjects(g);
    group_ = {};
}

void BackIcon::reset() {
    platform::Group* g = group_.get();
    if (g == nullptr) return;
    // The fade is cancelled first, or its next step would overwrite the full alpha.
    shell_.slots.cancelTrans(g, common::Slot::alpha);
    g->setAlpha(1);
}

bool BackIcon::visible() const {
    const platform::Group* g = group_.get();
    return g != nullptr && g->visible();
}

void BackIcon::setVisible(bool flag, const std::string& look) {
    platform::Group* g = group_.get();
    if (g == nullptr) return;
    g->setVisible(flag);
    if (!flag) return;
    // An unknown or empty look falls back to "back", so one picture always matches.
    look_ = look == "home" || look == "home_shadow" || look == "home_no_circle" ? look : "back";
    back_->setVisible(look_ == "back");
    home_->setVisible(look_ == "home");
    homeShadow_->setVisible(look_ == "home_shadow");
    homeNoCircle_->setVisible(look_ == "home_no_circle");
}

bool BackIcon::touch(const platform::TouchEvent& e) {
    platform::Group* g = group_.get();
    if (g == nullptr) return true;
    if (e.phase == platform::TouchPhase::began) {
        // An icon never enabled or disabled holds no value, which counts as disabled here.
        if (enabled_ != true) return true;
        shell_.touch.touchFeedbackPress({.obj = g, .event = &e, .sc = 1.3});
        touchPoint_ = {e.x, e.y};
        shell_.sounds.playSound({.soundsTable = &soundsTable, .id = "back"});
        focused_ = true;
    } else if (e.phase == platform::TouchPhase::ended || e.phase == platform::TouchPhase::cancelled) {
        shell_.touch.touchFeedbackRelease({.obj = g, .event = &e});
        // The mark goes at every release, so that a finger lifted over the icon after a press
        // released elsewhere does not count as a press.
        const bool wasFocused = focused_;
        focused_ = false;
        const platform::Bounds b = g->contentBounds();
        // The comparison is strict: a release exactly on the edge is outside.
        const bool inside = e.x > b.xMin && e.x < b.xMax && e.y > b.yMin && e.y < b.yMax;
        // Enabled is tested again at release, so disabling the icon during a press drops that
        // press. The callback comes last, after the focus mark is cleared.
        if (enabled_ == true && wasFocused && inside && onPress_) onPress_();
    }
    return true;
}

}  // namespace app
