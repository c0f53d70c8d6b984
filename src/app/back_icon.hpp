#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/sounds.hpp"
#include "common/transition_slots.hpp"
#include "platform/core/geometry.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/engine.hpp"

namespace common {
class Animators;
class Cleanup;
class Listeners;
class SlotKeeper;
class Touch;
struct ScreenMetrics;
}  // namespace common

namespace app {

// The shared back and home icon: one group above every scene, built once the splash has ended and
// kept for the rest of the run. Exactly one of its four looks shows while it is visible.
class BackIcon {
  public:
    // The icon's transition slots: the standard ones, so that a pulse replaces the touch feedback.
    static constexpr double size = 175;  // its largest look

    struct Shell {
        platform::Engine& engine;
        const common::SlotKeeper& slots;
        const common::Animators& animators;
        const common::Listeners& listeners;
        const common::Touch& touch;
        const common::Cleanup& cleanup;
        common::Sounds& sounds;
        const common::ScreenMetrics& screen;
    };
    // `onPress` runs the back action for a press released on the icon.
    BackIcon(Shell shell, std::function<void()> onPress);
    ~BackIcon();
    BackIcon(const BackIcon&) = delete;
    BackIcon& operator=(const BackIcon&) = delete;

    // Cancels a running fade and makes the icon opaque.
    void reset();
    void enable(bool flag) { enabled_ = flag; }
    // Shows or hides the icon; shown, with "home_shadow", "home", "home_no_circle" or, for any
    // other look or none, the back arrow. Hiding keeps the look.
    void setVisible(bool flag, const std::string& look = {});

    [[nodiscard]] std::optional<bool> enabled() const { return enabled_; }
    [[nodiscard]] bool focused() const { return focused_; }
    [[nodiscard]] bool visible() const;
    // The look that shows when the icon is visible.
    [[nodiscard]] std::string look() const { return look_; }
    [[nodiscard]] platform::Group* group() const { return group_.get(); }

    [[nodiscard]] double normalY() const { return normalY_; }
    [[nodiscard]] double yForParents() const { return yForParents_; }

    common::SoundsTable soundsTable;
    bool musicPlays = false;

    // Unloads the sounds and removes the group.
    void remove();

  private:
    bool touch(const platform::TouchEvent& event);

    Shell shell_;
    std::function<void()> onPress_;
    platform::Ref<platform::Group> group_;
    platform::Ref<platform::Image> back_, home_, homeShadow_, homeNoCircle_;
    std::optional<bool> enabled_;
    bool focused_ = false;
    platform::Point touchPoint_;
    std::string look_ = "back";
    double normalY_ = 0;
    double yForParents_ = 0;
};

}  // namespace app
