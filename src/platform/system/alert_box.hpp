#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"

namespace platform {

// An alert the engine draws itself, above everything on the stage: a veil over the visible screen
// that swallows every touch, and a panel with the title, the message and a row of buttons. It
// never holds up a frame. A press calls `onPress` with the button's 1-based number; whoever made
// the box removes it.
class AlertBox final : public Group {
  public:
    struct Content {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        std::function<void(int button)> onPress;
    };

    AlertBox(Stage& stage, Content content);

    static constexpr double panelWidth = 1000;
    // The buttons, left to right, for the driver and tests.
    [[nodiscard]] const std::vector<DisplayObject*>& buttons() const { return buttons_; }

  private:
    std::vector<DisplayObject*> buttons_;
};

}  // namespace platform
