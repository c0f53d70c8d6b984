/*
 * Builds a card with a text and two buttons over a half-transparent dimmer, and takes it down
 * again. The text is looked up once at construction, while the display objects are made anew by
 * each show and dropped by close. The two button actions come from the caller and are run as
 * given: a button doesn't close the card itself, so its action has to see to that.
 */
#include "game/save_popup.hpp"

#include "app/back_icon.hpp"
#include "common/folders.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"

namespace game {
namespace {

// Size on screen of the 809 by 536 image after its 1.4 scale, about 1132.6 by 750.4. Text and
// buttons are placed from it.
constexpr double popupW = 809 * 1.4, popupH = 536 * 1.4;

}  // namespace

SavePopup::SavePopup(app::App& app) : app_(app) {
    // An empty translation keeps the default text. The record's number is added to the font size
    // of 75, so -10 would give 65.
    const common::StringRecord saveText = app_.language().getString("save changes?");
    if (!saveText.text.empty()) text_ = saveText.text;
    textOffset_ = saveText.number("custom1", 0);
}

void SavePopup::show(platform::Group& view, std::function<void()> save, std::function<void()> cancel) {
    // Passing true keeps the back icon as it is, since another card follows at once.
    if (isOpen()) close(true);
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    platform::Rect* dim = app_.listeners().createDummyTouchBut({.alpha = 0.5});
    view.insert(*dim);
    dim->setFill({0, 0, 0, 1});
    dim->setName("save_dimmer");
    auto& dimListener = dim->attached<common::ListenerObject>();
    dimListener.tap = [this](const platform::TapEvent&) {
        close(false);
        return true;
    };
    dimmer_ = dim;

    auto* popup = stage.create<platform::Group>(&view);
    popup->setName("save_popup");
    popup->setPosition(s.halfW, s.halfH);
    popup_ = popup;
    const std::string dir = common::gameDir;
    auto* img = stage.create<platform::Image>(popup, dir + "save_popup.png", 809, 536);
    img->setScale(1.4);
    app_.listeners().addDummyTouchTap(*img);
    auto* text = stage.create<platform::Text>(popup, platform::Text::Options{.text = text_,
                                                                             .font = "Arial",
                                                                             .fontSize = 75 + textOffset_,
                                                                             .width = popupW - 50,
                                                                             .align = platform::TextAlign::center});
    text->setPosition(0, -popupH / 2 + 220);
    text->setFill({0.2, 0.2, 0.2, 1});
    // The button centre sits 150 plus half a button above the card's lower edge: 375.2 - 87.5 -
    // 150 = 137.7.
    const double by = popupH / 2 - 175.0 / 2 - 150;
    auto button = [&](const char* file, const char* name, double x, std::function<void()> action) {
        auto* b = stage.create<platform::Image>(popup, dir + file, 175, 175);
        b->setPosition(x, by);
        b->setName(name);
        app_.slots().initTransitions(*b);
        app_.touch().addTouchFeedback({.obj = b, .sc = 1.3, .disableTouchesBelow = true});
        auto& l = b->attached<common::ListenerObject>();
        // The tap handler owns its action by move, because it runs after `show` has returned and
        // its locals are gone.
        l.tap = [action = std::move(action)](const platform::TapEvent&) {
            action();
            return true;
        };
        app_.listeners().addTapListener(b);
    };
    button("b_save.png", "save_button", -200, std::move(save));
    button("b_cancel.png", "cancel_button", 200, std::move(cancel));
}

void SavePopup::close(bool keepIconHidden) {
    if (!keepIconHidden) {
        if (app::BackIcon* icon = app_.navigation().getBackIcon()) {
            icon->enable(true);
            icon->setVisible(true);
        }
    }
    // Each reference is checked on its own, so closing with nothing open removes nothing, though
    // the icon step above still runs.
    if (platform::Rect* d = dimmer_.get()) app_.cleanup().cleanUpDisplayObjects(d);
    if (platform::Group* p = popup_.get()) app_.cleanup().cleanUpDisplayObjects(p);
    dimmer_ = {};
    popup_ = {};
}

}  // namespace game
