#pragma once

#include <functional>
#include <string>

#include "app/app.hpp"
#include "platform/display/rect.hpp"

namespace game {

// The card that asks whether to keep the visit's changes, over a dimmer: save, cancel, or a tap
// beside it to stay. One at a time.
class SavePopup {
  public:
    // Reads the card's text when the scene is made.
    explicit SavePopup(app::App& app);

    // On top of `view`.
    void show(platform::Group& view, std::function<void()> save, std::function<void()> cancel);
    // Unless `keepIconHidden`, the back icon is enabled and shown again.
    void close(bool keepIconHidden);

    [[nodiscard]] platform::Group* group() const { return popup_.get(); }
    [[nodiscard]] bool isOpen() const { return popup_.get() != nullptr; }

  private:
    app::App& app_;
    std::string text_ = "save changes?";
    double textOffset_ = 0;
    platform::Ref<platform::Rect> dimmer_;
    platform::Ref<platform::Group> popup_;
};

}  // namespace game
