#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/transition_slots.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rounded_rect.hpp"
#include "platform/display/text.hpp"

namespace app {
class App;
}

namespace screens {

// One tick row as the caller describes it.
struct TickRow {
    std::string id;
    std::string text;
    bool selected = false;
};

// One tick row as the yes action sees it: the row's group, whose child at `tickIndex` is the tick
// image; that image's visibility is the row's ticked state.
struct PopUpRow {
    std::string id;
    platform::Ref<platform::Group> row;
    std::size_t tickIndex = 1;
    [[nodiscard]] bool ticked() const;
};

struct PopUpYes {
    std::optional<std::vector<PopUpRow>> ticksToCheck;  // none when the popup has no rows
};

struct PopUpParams {
    std::optional<std::string> title;  // wrapped to the card; the three lines below are then ignored
    std::optional<std::string> title1, title2, title3;
    std::string text;
    std::string yesText;
    std::function<void(const PopUpYes&)> yesAction;
    std::optional<std::vector<TickRow>> ticks;
    double backScaleX = 1;
    double backScaleY = 1;
    double textOffsetY = 0;
    bool ignoreOutTouch = false;  // a tap outside the card leaves the popup open
};

// What `createPopUp` hands back: the popup's group, which the caller inserts into its screen.
class PopUpGroup {
  public:
    PopUpGroup() = default;
    PopUpGroup(app::App& app, platform::Group* group);
    [[nodiscard]] platform::Group* group() const { return group_.get(); }
    // Fades the popup out and removes it with all it owns; nothing once it is gone.
    void close() const;

  private:
    app::App* app_ = nullptr;
    platform::Ref<platform::Group> group_;
};

// The pieces every confirm popup is made of: the fading root, the dimming curtain, the card, the
// titles and body text, and the rounded buttons. The coordinates of the card's content are
// relative to the content group at the screen's centre.
namespace popup {

inline constexpr platform::Color textColor{0.3, 0.3, 0.3, 1};
inline constexpr platform::Color buttonFill{0.3, 0.3, 0.3, 1};
inline constexpr platform::Color buttonPressed{0.368, 0.772, 0.776, 1};
inline constexpr double titleSize = 60;
inline constexpr double titleStep = 88;
inline constexpr double buttonH = 140;
inline constexpr double buttonLabelMax = 460;
inline constexpr double cardSide = 1230;
inline constexpr common::Slot fadeSlot = common::Slot::alpha;
const std::string& imageDir();

struct Titles {
    std::optional<std::string> title, title1, title2, title3;
};

// A button's state, attached to its group.
struct ButtonState : platform::Attachment {
    bool enabled = true;
};

class Kit {
  public:
    explicit Kit(app::App& app) : app_(app) {}

    // The popup's root, fading in; the curtain and the content group are made in it.
    platform::Group* root(bool ignoreOutTouch);
    platform::Group* content(platform::Group& root);
    // The card image, scaled, swallowing every touch and tap on it.
    void card(platform::Group& content, double w, double h, double scaleX, double scaleY);
    // The titles from the card's top; answers the bottom edge of the last one shown.
    std::optional<double> titles(platform::Group& content, const Titles& t, double W, double H);
    platform::Text* body(platform::Group& content, const std::string& text, double size, double W, double top);
    // A rounded button with its label; a tap presses it, and 150 ms later runs `action` and closes
    // the popup. `root` is the popup it closes.
    platform::Group* button(platform::Group& content, platform::Group& root, const std::string& label,
                            std::function<void()> action);
    // The yes and cancel buttons on the card's bottom edge; answers the yes button.
    platform::Group* yesAndCancel(platform::Group& content, platform::Group& root, double W, double H,
                                  const std::string& yesText, std::function<void()> yesAction);
    static void setEnabled(platform::Group& button, bool enabled);
    platform::Image* image(platform::Group& parent, const std::string& file, double w, double h);
    // A touch area from the row's left: taps on it run `tap`.
    void tapArea(platform::Group& parent, double x, double w, double h, std::function<void()> tap);
    platform::Text* label(platform::Group& parent, const std::string& text, const char* font, double size,
                          double width = 0);

    [[nodiscard]] app::App& app() const { return app_; }

  private:
    app::App& app_;
};

}  // namespace popup

// A modal card with up to three title lines, a body, optional tick rows, a yes button with the
// caller's label and action, and a cancel button. One popup is open at a time: the module keeps
// the content group and the yes button of the popup it built last.
class NavPopup {
  public:
    explicit NavPopup(app::App& app) : kit_(app) {}

    PopUpGroup createPopUp(const PopUpParams& params);

    [[nodiscard]] platform::Group* content() const { return content_.get(); }
    [[nodiscard]] platform::Group* yesButton() const { return yes_.get(); }

  private:
    // Only a popup with a ticked row can be confirmed.
    static void updateYes(platform::Group* yes, const std::vector<PopUpRow>& rows);

    popup::Kit kit_;
    platform::Ref<platform::Group> content_;
    platform::Ref<platform::Group> yes_;
};

}  // namespace screens
