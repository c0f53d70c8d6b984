/*
 * Builds a modal confirm popup from display groups and takes it down again.
 * `NavPopup::createPopUp` calls the `Kit` helpers from back to front: root with curtain, content
 * group, card, titles, body, the two buttons, then the tick rows. A row's tick state is stored
 * only as the visibility of its tick image, which `PopUpRow::ticked` reads. A row tap flips that
 * image and refreshes the yes button, and the yes handler copies the same shared row list when it
 * runs. Curtain taps and both buttons end in `PopUpGroup::close`.
 */
#include "screens/nav_popup.hpp"

#include <algorithm>
#include <memory>

#include "app/app.hpp"
#include "common/folders.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"

namespace screens {

using platform::Group;

// A row whose group is gone, or whose index is past the last child, counts as unticked, so a
// copied row can still be asked after the popup has been removed.
bool PopUpRow::ticked() const {
    const Group* g = row.get();
    return g != nullptr && tickIndex < g->numChildren() && g->child(tickIndex).visible();
}

PopUpGroup::PopUpGroup(app::App& app, Group* group) : app_(&app), group_(group) {}

// The callback captures the app pointer and the group reference, not `this`, because the curtain
// and the buttons call this on a temporary `PopUpGroup` that is destroyed long before the 150 ms
// fade ends. The reference is checked again at the end in case the group went away meanwhile.
void PopUpGroup::close() const {
    Group* g = group_.get();
    if (g == nullptr || app_ == nullptr) return;
    app::App* app = app_;
    app->animators().gradualAlpha({.obj = platform::Ref<platform::DisplayObject>(g),
                                   .v1 = 0,
                                   .dur = 150,
                                   .func =
                                       [app, ref = group_] {
                                           if (Group* gone = ref.get()) app->cleanup().cleanUpDisplayObjects(gone);
                                       },
                                   .transIndex = popup::fadeSlot});
}

namespace popup {

const std::string& imageDir() {
    static const std::string dir = std::string(common::navImgDir) + "navPopup/";
    return dir;
}

// The root is made without a parent, so it has to be inserted by whoever receives it. Its
// transition slots are set up before the first animation uses one, and alpha starts at 0 so that
// the fade to 1 is visible.
Group* Kit::root(bool ignoreOutTouch) {
    platform::Stage& stage = app_.engine().stage();
    const common::ScreenMetrics& s = app_.screen();
    auto* root = stage.create<Group>(nullptr);
    root->setName("popup");
    app_.slots().initTransitions(*root);
    root->setAlpha(0);
    app_.animators().gradualAlpha(
        {.obj = platform::Ref<platform::DisplayObject>(root), .v1 = 1, .dur = 200, .transIndex = fadeSlot});

    platform::Rect* curtain = app_.listeners().createDummyTouchBut(
        {.x = s.halfW, .y = s.topEdge, .w = s.screenW, .h = s.screenH, .anchorX = 0.5, .anchorY = 0, .alpha = 0.3});
    curtain->setFill({0, 0, 0, 1});
    curtain->setName("popup_curtain");
    root->insert(*curtain);
    // Without this handler the curtain is still there to take touches, but a tap on it no longer
    // closes the popup.
    if (!ignoreOutTouch) {
        curtain->attached<common::ListenerObject>().tap =
            [app = &app_, ref = platform::Ref<Group>(root)](const platform::TapEvent&) {
                PopUpGroup(*app, ref.get()).close();
                return true;
            };
    }
    return root;
}

Group* Kit::content(Group& root) {
    const common::ScreenMetrics& s = app_.screen();
    auto* content = app_.engine().stage().create<Group>(&root);
    content->setName("popup_content");
    content->setPosition(s.halfW, s.halfH);
    return content;
}

platform::Image* Kit::image(Group& parent, const std::string& file, double w, double h) {
    return app_.engine().stage().create<platform::Image>(&parent, imageDir() + file, w, h);
}

// `w` and `h` are the unscaled image size; callers lay out the content with the scaled size, such
// as 1230 * `backScaleX`. The card has to take its own taps, or a tap on it would count as one on
// the curtain behind and close the popup.
void Kit::card(Group& content, double w, double h, double scaleX, double scaleY) {
    platform::Image* card = image(content, "pop_up_empty.png", w, h);
    card->setName("popup_card");
    card->setScale(scaleX, scaleY);
    app_.listeners().addDummyTouchTap(*card);
}

platform::Text* Kit::label(Group& parent, const std::string& text, const char* font, double size, double width) {
    auto* t = app_.engine().stage().create<platform::Text>(
        &parent, platform::Text::Options{.text = text, .font = font, .fontSize = size, .width = width});
    t->setFill(textColor);
    t->setAnchor(0, 0.5);
    return t;
}

// `title` wins over the numbered lines, and each numbered line needs the one before it: without
// `title1` nothing is shown and the result is empty. The lines sit at fixed steps whatever their
// height; for H = 1230 their tops are -555, -467 and -379. The result is the last top plus that
// text's real height.
std::optional<double> Kit::titles(Group& content, const Titles& t, double W, double H) {
    platform::Stage& stage = app_.engine().stage();
    const double top = -H / 2 + 60;
    auto make = [&](const std::string& text, double y, double width) {
        auto* title =
            stage.create<platform::Text>(&content, platform::Text::Options{.text = text,
                                                                           .font = "Arial Black",
                                                                           .fontSize = titleSize,
                                                                           .width = width,
                                                                           .align = platform::TextAlign::center});
        title->setFill(textColor);
        title->setAnchor(0.5, 0);
        title->setPosition(0, y);
        title->setName("popup_title");
        return y + title->height();
    };
    if (t.title) return make(*t.title, top, W - 200);
    if (!t.title1) return std::nullopt;
    double bottom = make(*t.title1, top, 0);
    if (t.title2) {
        bottom = make(*t.title2, top + titleStep, 0);
        if (t.title3) bottom = make(*t.title3, top + 2 * titleStep, 0);
    }
    return bottom;
}

platform::Text* Kit::body(Group& content, const std::string& text, double size, double W, double top) {
    auto* body = app_.engine().stage().create<platform::Text>(
        &content, platform::Text::Options{.text = text, .font = "Arial", .fontSize = size, .width = W - 200});
    body->setFill(textColor);
    body->setAnchor(0.5, 0);
    body->setPosition(0, top);
    body->setName("popup_text");
    return body;
}

// The label is made first, without a parent, because its drawn width decides the width of the
// background. It is inserted after the background so that it lies on top.
Group* Kit::button(Group& content, Group& root, const std::string& label, std::function<void()> action) {
    platform::Stage& stage = app_.engine().stage();
    auto* button = stage.create<Group>(&content);
    app_.slots().initTransitions(*button);
    button->attached<ButtonState>();
    auto* text = stage.create<platform::Text>(
        nullptr,
        platform::Text::Options{.text = label, .font = "Arial", .fontSize = 60, .align = platform::TextAlign::center});
    text->setFill({1, 1, 1, 1});
    // A label 600 wide is scaled by 460 / 600 and drawn 460 wide, giving a background of 590.
    // Shorter labels keep their size.
    if (text->width() > buttonLabelMax) text->setScale(buttonLabelMax / text->width());
    const double drawnW = text->width() * text->xScale();
    auto* back = stage.create<platform::RoundedRect>(button, drawnW + 130, buttonH, 65);
    back->setFill(buttonFill);
    back->setName("popup_button_back");
    button->insert(*text);
    text->setPosition(0, -3);
    auto& listener = button->attached<common::ListenerObject>();
    listener.tap = [app = &app_, button, back, root = platform::Ref<Group>(&root),
                    action = std::move(action)](const platform::TapEvent&) {
        // A disabled button still consumes the tap but neither changes colour nor starts the wait.
        if (!button->attached<ButtonState>().enabled) return true;
        back->setFill(buttonPressed);
        // A short press before acting; a second tap restarts the wait, so a double tap acts once.
        app->animators().scaleObj({.obj = platform::Ref<platform::DisplayObject>(button),
                                   .sc = 1,
                                   .dur = 150,
                                   .func =
                                       [app, root, action] {
                                           // The action runs before the fade starts, while the
                                           // popup's objects still exist for it to read. An empty
                                           // action, as on the cancel button, just closes.
                                           if (action) action();
                                           PopUpGroup(*app, root.get()).close();
                                       },
                                   .transIndex = common::Slot::scale});
        return true;
    };
    app_.listeners().addTapListener(button);
    app_.listeners().addDummyTouchTap(*back, common::DummyKind::touch);
    return button;
}

Group* Kit::yesAndCancel(Group& content, Group& root, double W, double H, const std::string& yesText,
                         std::function<void()> yesAction) {
    Group* yes = button(content, root, yesText, std::move(yesAction));
    yes->setName("popup_yes");
    // y grows downwards, so the buttons' centre lies 150 above the card's bottom edge: 465 for H =
    // 1230. The x positions use each button's own width, so the outer margins stay the same for
    // any label length.
    const double y = H / 2 - buttonH / 2 - 80;
    yes->setPosition(-W / 2 + yes->width() / 2 + 90, y);
    std::string cancelText = app_.language().getString("cancel").text;
    if (cancelText.empty()) cancelText = "cancel";
    Group* cancel = button(content, root, cancelText, {});
    cancel->setName("popup_cancel");
    cancel->setPosition(W / 2 - cancel->width() / 2 - 78, y);
    return yes;
}

// The flag is what the tap handler obeys; the alpha only shows it. Change both here so that they
// cannot disagree.
void Kit::setEnabled(Group& button, bool enabled) {
    button.attached<ButtonState>().enabled = enabled;
    button.setAlpha(enabled ? 1 : 0.5);
}

// `x` is the left edge, and the area is centred vertically on the parent's origin.
void Kit::tapArea(Group& parent, double x, double w, double h, std::function<void()> tap) {
    platform::Rect* area = app_.listeners().createButton(
        {.x = x, .y = 0, .w = w, .h = h, .anchorX = 0, .anchorY = 0.5, .tapAction = std::move(tap)});
    area->setName("popup_touch_area");
    parent.insert(*area);
}

}  // namespace popup

PopUpGroup NavPopup::createPopUp(const PopUpParams& params) {
    app::App& app = kit_.app();
    const double W = popup::cardSide * params.backScaleX, H = popup::cardSide * params.backScaleY;
    Group* root = kit_.root(params.ignoreOutTouch);
    Group* content = kit_.content(*root);
    content_ = content;
    kit_.card(*content, popup::cardSide, popup::cardSide, params.backScaleX, params.backScaleY);
    const std::optional<double> titleBottom =
        kit_.titles(*content, {params.title, params.title1, params.title2, params.title3}, W, H);
    kit_.body(*content, params.text, 52, W, titleBottom.value_or(100) + 80 + params.textOffsetY);

    // Shared because the yes button is built before the rows: its handler holds the still empty
    // list and sees whatever is added later.
    auto rows = std::make_shared<std::vector<PopUpRow>>();
    const bool withRows = params.ticks.has_value();
    Group* yes = kit_.yesAndCancel(*content, *root, W, H, params.yesText, [rows, withRows, action = params.yesAction] {
        if (!action) return;
        PopUpYes record;
        if (withRows) record.ticksToCheck = *rows;
        action(record);
    });
    yes_ = yes;
    // Without a tick list the yes button keeps its default enabled state. A list that is present
    // but empty goes on and leaves yes disabled.
    if (!withRows) return {app, root};

    platform::Stage& stage = app.engine().stage();
    const std::size_t n = params.ticks->size();
    for (std::size_t i = 0; i < n; ++i) {
        const TickRow& entry = (*params.ticks)[i];
        auto* row = stage.create<Group>(content);
        row->setName("popup_row");
        // Rows are stacked upwards from the last one, 200 apart. With H = 1230 and two rows, the
        // first is at 35 and the last at 235.
        row->setPosition(-540, H / 2 - 380 - static_cast<double>(n - 1 - i) * 200);
        platform::Image* circle = kit_.image(*row, "tick-circle.png", 175, 175);
        circle->setScale(0.8);
        circle->setAnchor(0, 0.5);
        platform::Image* tick = kit_.image(*row, "tickbox.png", 90, 90);
        tick->setScale(0.8);
        // The circle is anchored at its left edge and drawn 140 wide, so 70 is its centre.
        tick->setPosition(175 * 0.8 / 2, 0);
        tick->setVisible(entry.selected);
        tick->setName("popup_tick");
        platform::Text* label = kit_.label(*row, entry.text, "Arial", 52, 820);
        label->setPosition(175 * 0.8 + 30, 0);
        // Measured before the touch area is added, so the area does not count towards its own
        // size. It starts 50 left of the row, and the extra 50 in width keeps its right edge at
        // the end of the content.
        const platform::Bounds b = row->childrenBounds();
        kit_.tapArea(*row, -50, (b.xMax - b.xMin) + 50, (b.yMax - b.yMin) + 45,
                     [tickRef = platform::Ref<platform::DisplayObject>(tick), rows, yesRef = yes_] {
                         if (platform::DisplayObject* t = tickRef.get()) t->setVisible(!t->visible());
                         updateYes(yesRef.get(), *rows);
                     });
        // The index is looked up, not assumed, so it stays right if another child is put before
        // the tick image while building.
        rows->push_back({.id = entry.id, .row = platform::Ref<Group>(row), .tickIndex = row->indexOf(*tick)});
    }
    updateYes(yes, *rows);
    return {app, root};
}

// `any_of` over an empty list is false, so no rows means a disabled button.
void NavPopup::updateYes(Group* yes, const std::vector<PopUpRow>& rows) {
    if (yes == nullptr) return;
    popup::Kit::setEnabled(*yes, std::any_of(rows.begin(), rows.end(), [](const PopUpRow& r) { return r.ticked(); }));
}

}  // namespace screens
