/*
 * Lays out a modal box once, in its constructor, from the visible part of the stage. The texts are
 * created and measured first, their heights fix the height of the panel, and only then are the
 * texts, the dividing line and the button row placed. Positions are centres, worked out from the
 * panel's top edge and the middle of the screen.
 */
#include "platform/system/alert_box.hpp"

#include <algorithm>

#include "platform/display/rect.hpp"
#include "platform/display/rounded_rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"

namespace platform {
namespace {

constexpr double padding = 60;
constexpr double gap = 30;
constexpr double buttonRowHeight = 140;
constexpr Color ink{0.1, 0.1, 0.1, 1};
constexpr Color action{0.0, 0.45, 0.9, 1};
constexpr Color rule{0.85, 0.85, 0.85, 1};

}  // namespace

AlertBox::AlertBox(Stage& stage, Content content) : Group(stage) {
    setName("alert");
    const Bounds screen = stage.viewport().visibleContent();
    const double cx = (screen.xMin + screen.xMax) / 2, cy = (screen.yMin + screen.yMax) / 2;
    auto* veil = stage.create<Rect>(this, screen.width(), screen.height());
    veil->setPosition(cx, cy);
    veil->setFill({0, 0, 0, 0.45});
    veil->setTouchListener([](const TouchEvent&) { return true; });
    veil->setTapListener([](const TapEvent&) { return true; });

    // The height of 100 is provisional: the panel is created before the texts it carries, and gets
    // its real size once they have been measured.
    auto* panel = stage.create<RoundedRect>(this, panelWidth, 100, 36);
    panel->setFill({1, 1, 1, 1});
    const double textW = panelWidth - 2 * padding;
    std::vector<Text*> texts;
    if (!content.title.empty())
        texts.push_back(stage.create<Text>(this, Text::Options{.text = content.title,
                                                               .font = "Arial Bold",
                                                               .fontSize = 52,
                                                               .width = textW,
                                                               .align = TextAlign::center}));
    if (!content.message.empty())
        texts.push_back(stage.create<Text>(
            this,
            Text::Options{
                .text = content.message, .font = "Arial", .fontSize = 44, .width = textW, .align = TextAlign::center}));
    double textsH = 0;
    for (const Text* t : texts) textsH += t->height();
    // Taking at least 1 before subtracting keeps the unsigned size from wrapping when there are no
    // texts; two texts give one gap.
    textsH += gap * static_cast<double>(std::max<std::size_t>(texts.size(), 1) - 1);
    // Texts 60 and 100 high give 60 + 100 + 30 = 190, so the panel is 60 + 190 + 60 + 140 = 450
    // high and the first text is centred 135 above cy.
    const double panelH = padding + textsH + padding + buttonRowHeight;
    panel->setSize(panelWidth, panelH);
    panel->setPosition(cx, cy);
    const double top = cy - panelH / 2;
    double y = top + padding;
    for (Text* t : texts) {
        t->setFill(ink);
        t->setPosition(cx, y + t->height() / 2);
        y += t->height() + gap;
    }

    const double rowY = top + panelH - buttonRowHeight;
    auto* line = stage.create<Rect>(this, panelWidth, 2);
    line->setFill(rule);
    line->setPosition(cx, rowY);
    // At least 1, so an alert without buttons does not divide by zero.
    const auto count = static_cast<double>(std::max<std::size_t>(content.buttons.size(), 1));
    const double buttonW = panelWidth / count;
    // The buttons' listeners share this one callback, which lives as long as any of them holds it.
    auto press = std::make_shared<std::function<void(int)>>(std::move(content.onPress));
    for (std::size_t i = 0; i < content.buttons.size(); ++i) {
        // Two buttons are 500 wide each, with centres at cx - 250 and cx + 250.
        const double x = cx - panelWidth / 2 + buttonW * (static_cast<double>(i) + 0.5);
        auto* area = stage.create<Rect>(this, buttonW, buttonRowHeight);
        area->setName("alert_button_" + std::to_string(i + 1));
        area->setPosition(x, rowY + buttonRowHeight / 2);
        // The area is not drawn but still takes hits, so the whole cell reacts and not just its
        // label.
        area->setVisible(false);
        area->setHitTestable(true);
        area->setTouchListener([](const TouchEvent&) { return true; });
        area->setTapListener([press, number = static_cast<int>(i) + 1](const TapEvent&) {
            // An empty callback is skipped, since calling an empty std::function throws.
            if (*press) (*press)(number);
            return true;
        });
        buttons_.push_back(area);
        auto* label =
            stage.create<Text>(this, Text::Options{.text = content.buttons[i], .font = "Arial Bold", .fontSize = 48});
        label->setFill(action);
        label->setPosition(x, rowY + buttonRowHeight / 2);
    }
}

}  // namespace platform
