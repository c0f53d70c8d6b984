/*
 * Drives the two confirm popups, screens::NavPopup and screens::NavPopupTest, through simulated
 * taps in a running app. Each test waits for the home screen, lets a module build a popup, puts
 * its group on the stage and then taps display objects found by name or through the module.
 * Results are read from three places: the display objects (alpha, position, text), the values
 * handed to the yes action, and the popup handle, whose group turns null once the popup is gone.
 * Taps need frames to take effect, so checks come after a step or a wait.
 */
#include <gtest/gtest.h>

#include "menu_fixture.hpp"
#include "platform/display/rounded_rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "screens/nav_popup.hpp"
#include "screens/nav_popup_test.hpp"

namespace menutest {
namespace {

using platform::Group;

// Depth first, the object itself before its children, so with repeated names the first in child
// order wins. Gives null when nothing matches; only groups are descended into.
platform::DisplayObject* findIn(platform::DisplayObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    if (auto* g = dynamic_cast<Group*>(&o))
        for (std::size_t i = 0; i < g->numChildren(); ++i)
            if (auto* hit = findIn(g->child(i), name)) return hit;
    return nullptr;
}

// A popup opened over the home screen.
class PopupTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m.waitFor("navHome")); }
    // The module only builds the popup; it is on the stage once inserted here. The wait lets it
    // settle before a test taps it. A failed ASSERT leaves this helper only, and the test goes on.
    void show(const screens::PopUpGroup& popup) {
        ASSERT_NE(popup.group(), nullptr);
        m.engine().stage().root().insert(*popup.group());
        m.wait(250);
    }
    // A tap on the tick circle of a row.
    void tapRow(const Group* row) {
        ASSERT_NE(row, nullptr);
        // The point is in the row's own coordinates and is converted, so it holds wherever the
        // popup is placed or scaled.
        m.tapAt(row->localToContent({30, 0}));
        m.step(1);
    }
    // The search starts at the given parent because counter names repeat: the speed row and a
    // part's row both have a "popup_counter_+".
    void tapIn(Group* parent, const std::string& name) {
        ASSERT_NE(parent, nullptr);
        platform::DisplayObject* o = findIn(*parent, name);
        ASSERT_NE(o, nullptr) << name;
        m.tapAt(o->localToContent({0, 0}));
        m.step(1);
    }
    // After a tap on a button: its press, and the fade of the popup.
    void afterPress() { m.wait(150 + 150 + 100); }

    Menu m;
};

std::vector<screens::TickRow> threeRows() {
    return {{.id = "a", .text = "first"}, {.id = "b", .text = "second"}, {.id = "c", .text = "third"}};
}

// The yes button's alpha tells its state: 0.5 while no row is ticked, 1 as soon as one is.
TEST_F(PopupTest, ConfirmsOnlyWithATickedRowAndHandsOverEveryRowInOrder) {
    screens::NavPopup module(m.app());
    std::vector<std::vector<std::pair<std::string, bool>>> calls;
    const screens::PopUpGroup popup = module.createPopUp({.title1 = "Pick",
                                                          .text = "Which?",
                                                          .yesText = "OK",
                                                          .yesAction =
                                                              [&](const screens::PopUpYes& yes) {
                                                                  // A failed ASSERT returns from the lambda only;
                                                                  // calls then stays empty and the size check below
                                                                  // fails as well.
                                                                  ASSERT_TRUE(yes.ticksToCheck.has_value());
                                                                  auto& call = calls.emplace_back();
                                                                  // Ids and ticks are copied out during the action,
                                                                  // because the popup is removed afterwards.
                                                                  for (const screens::PopUpRow& r : *yes.ticksToCheck)
                                                                      call.emplace_back(r.id, r.ticked());
                                                              },
                                                          .ticks = threeRows()});
    show(popup);
    Group* yes = module.yesButton();
    ASSERT_NE(yes, nullptr);
    EXPECT_DOUBLE_EQ(yes->alpha(), 0.5);
    m.tap(*yes);
    // The full press and fade time passes even though nothing should happen, so a late action or a
    // closing popup would still be caught.
    afterPress();
    EXPECT_TRUE(calls.empty());
    ASSERT_NE(popup.group(), nullptr);

    // The rows lie with the last lowest; ticking one enables the button, unticking it disables it.
    std::vector<Group*> rows;
    for (std::size_t i = 0; i < module.content()->numChildren(); ++i)
        if (module.content()->child(i).name() == "popup_row")
            rows.push_back(dynamic_cast<Group*>(&module.content()->child(i)));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_LT(rows[0]->y(), rows[2]->y());
    tapRow(rows[1]);
    EXPECT_DOUBLE_EQ(yes->alpha(), 1);
    tapRow(rows[1]);
    EXPECT_DOUBLE_EQ(yes->alpha(), 0.5);
    tapRow(rows[2]);
    // A double tap acts once, and the popup goes after the action.
    m.tap(*yes);
    m.tap(*yes);
    afterPress();
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::pair<std::string, bool>> expected{{"a", false}, {"b", false}, {"c", true}};
    EXPECT_EQ(calls[0], expected);
    EXPECT_EQ(popup.group(), nullptr);
    popup.close();  // on a removed popup: nothing
}

TEST_F(PopupTest, OnlyTheDimAreaClosesAndOnlyWhenAsked) {
    // Both passes tap the card first, which must not close the popup. With ignore false the tap
    // outside then closes it and the pass ends; with ignore true it stays and is closed through
    // the yes button.
    for (const bool ignore : {false, true}) {
        screens::NavPopup module(m.app());
        // Becomes true only if the action runs and gets no tick list at all, which is what a popup
        // without rows hands over.
        bool confirmed = false;
        const screens::PopUpGroup popup = module.createPopUp(
            {.text = "Sure?",
             .yesText = "Yes",
             .yesAction = [&](const screens::PopUpYes& yes) { confirmed = !yes.ticksToCheck.has_value(); },
             .ignoreOutTouch = ignore});
        show(popup);
        m.tap(*findIn(*module.content(), "popup_card"));
        m.wait(300);
        ASSERT_NE(popup.group(), nullptr) << ignore;
        const common::ScreenMetrics& s = m.app().screen();
        m.tapAt({s.halfW, s.topEdge + 40});
        m.wait(300);
        EXPECT_EQ(popup.group() == nullptr, !ignore);
        if (popup.group() == nullptr) continue;
        // Without rows the popup can always be confirmed.
        m.tap(*module.yesButton());
        afterPress();
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(popup.group(), nullptr);
    }
}

TEST_F(PopupTest, BodyStandsBelowTheTitlesAndButtonsFitTheirLabels) {
    screens::NavPopup module(m.app());
    const std::string longLabel = "a label far too long for any button of this card";
    // The returned handle is a temporary that ends with this statement; the popup is reached
    // through the module from here on.
    show(module.createPopUp({.text = "Body", .yesText = longLabel, .textOffsetY = 25}));
    auto* body = dynamic_cast<platform::Text*>(findIn(*module.content(), "popup_text"));
    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(body->y(), 180 + 25);
    EXPECT_DOUBLE_EQ(body->anchorY(), 0);
    // The long label shrinks to 460 and its back grows with it; the short one keeps its size.
    for (Group* button : {module.yesButton(), dynamic_cast<Group*>(findIn(*module.content(), "popup_cancel"))}) {
        ASSERT_NE(button, nullptr);
        // The order of children matters: the back is child 0 and the label child 1, drawn on top
        // of it.
        auto* back = dynamic_cast<platform::RoundedRect*>(&button->child(0));
        auto* label = dynamic_cast<platform::Text*>(&button->child(1));
        ASSERT_TRUE(back != nullptr && label != nullptr);
        // The label is shrunk by its scale, so width alone is not the drawn size. A label 920 wide
        // at scale 0.5 draws 460, and its back must be 460 + 130 = 590.
        const double drawn = label->width() * label->xScale();
        EXPECT_LE(drawn, 460 + 1e-6);
        EXPECT_NEAR(back->width(), drawn + 130, 1e-6);
        if (label->text() == longLabel) {
            EXPECT_NEAR(drawn, 460, 1e-6);
        }
    }
}

// The testing options: "all" and the six parts, as the play scene's panel opens them.
screens::TestPopUpParams options(std::function<void(const screens::TestPopUpYes&)> yes = {}) {
    screens::TestPopUpParams p{.title1 = "Options",
                               .text = "Select testing options:",
                               .yesText = "OK",
                               .yesAction = std::move(yes),
                               .loopSpeed = 1,
                               .backScaleX = 0.88,
                               .backScaleY = 0.8};
    // "all" starts ticked and has no counter values; the parts follow as rows 1 to 6, each with a
    // counter that starts at 1 and may reach 2.
    p.ticks.push_back({.id = "all", .text = "all (1 by 1)", .selected = true});
    for (const char* part : {"torso", "head", "eyes", "mouth", "legs", "arms"})
        p.ticks.push_back({.id = part, .text = part, .start = 1, .max = 2});
    return p;
}

TEST_F(PopupTest, AtMostThreePartsAreTickedEachWithItsPlaceInTheLoop) {
    screens::NavPopupTest module(m.app());
    show(module.createPopUp(options()));
    const auto state = module.state();
    ASSERT_NE(state, nullptr);
    auto row = [&](std::size_t i) { return state->rows[i].row.get(); };
    // One number per row: 0 for unticked, the place in the loop for a ticked part, -1 for a ticked
    // row without a place, as "all" is.
    auto loops = [&] {
        std::vector<int> out;
        for (const auto& r : state->rows) out.push_back(r.ticked() ? r.loopOrder.value_or(-1) : 0);
        return out;
    };
    // A missing label and a hidden one both count as not shown.
    auto labelAt = [&](int n) -> std::optional<double> {
        const platform::Text* l = module.loopLabel(n);
        if (l == nullptr || !l->visible()) return std::nullopt;
        return l->y();
    };
    // Rows from "all" upwards, 120 apart.
    EXPECT_NEAR(row(0)->y() - row(1)->y(), 120, 1e-9);

    tapRow(row(1));  // torso: "all" goes, torso is first in the loop
    tapRow(row(2));
    tapRow(row(3));
    tapRow(row(4));  // a fourth part stays unticked
    // Torso, head and eyes hold places 1 to 3; mouth, tapped fourth, gets none, and "all" was
    // unticked by the first part.
    EXPECT_EQ(loops(), (std::vector<int>{0, 1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(labelAt(1), row(1)->y());
    EXPECT_EQ(labelAt(3), row(3)->y());

    tapRow(row(1));  // torso leaves: the others move up, the third label hides
    // Head goes from place 2 to 1 and eyes from 3 to 2, and the labels follow their rows.
    EXPECT_EQ(loops(), (std::vector<int>{0, 0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(labelAt(1), row(2)->y());
    EXPECT_EQ(labelAt(2), row(3)->y());
    EXPECT_EQ(labelAt(3), std::nullopt);

    tapRow(row(0));  // "all" alone, no place in the loop left
    EXPECT_EQ(loops(), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0}));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(labelAt(n), std::nullopt);
    ASSERT_NE(state->yes.get(), nullptr);
    EXPECT_DOUBLE_EQ(state->yes.get()->alpha(), 1);
    tapRow(row(0));
    // Unticking "all" does not bring the parts back, so nothing is ticked and yes is disabled
    // again.
    EXPECT_DOUBLE_EQ(state->yes.get()->alpha(), 0.5);
}

TEST_F(PopupTest, CountersKeepTheirBoundsAndReachTheYesAction) {
    std::optional<screens::TestPopUpYes> chosen;
    std::vector<bool> ticked;  // read while the popup stands
    screens::NavPopupTest module(m.app());
    const screens::PopUpGroup popup = module.createPopUp(options([&](const screens::TestPopUpYes& yes) {
        // The copy outlives the popup, so its plain values, start and loopOrder, can be checked
        // after the close.
        chosen = yes;
        for (const auto& r : yes.ticksToCheck) ticked.push_back(r.ticked());
    }));
    show(popup);
    auto state = module.state();
    ASSERT_NE(state, nullptr);
    Group* speed = dynamic_cast<Group*>(findIn(*popup.group(), "popup_speed_row"));
    // From 1 the speed moves along 1, 5, 10 and on in fives; "-" stops at 1 and "o" goes straight
    // back to 1.
    const std::vector<std::pair<const char*, int>> speedTaps{{"+", 5}, {"+", 10}, {"-", 5}, {"-", 1},
                                                             {"-", 1}, {"+", 5},  {"o", 1}};
    for (const auto& [sign, value] : speedTaps) {
        tapIn(speed, std::string("popup_counter_") + sign);
        EXPECT_EQ(state->loopSpeed, value) << sign;
    }
    // From 1, tap n gives 5n, so the 20th reaches 100 and the last two must change nothing.
    for (int i = 0; i < 22; ++i) tapIn(speed, "popup_counter_+");
    EXPECT_EQ(state->loopSpeed, 100);

    Group* torso = state->rows[1].row.get();
    // The start value is held between 0 and the row's max of 2. Here "o" sets 0, not the 1 the row
    // opened with.
    const std::vector<std::pair<const char*, int>> startTaps{{"+", 2}, {"+", 2}, {"-", 1}, {"-", 0},
                                                             {"-", 0}, {"+", 1}, {"o", 0}, {"+", 1}};
    for (const auto& [sign, value] : startTaps) {
        tapIn(torso, std::string("popup_counter_") + sign);
        EXPECT_EQ(state->rows[1].start, value) << sign;
    }
    auto* shown = dynamic_cast<platform::Text*>(findIn(*torso, "popup_start_value"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "1");

    tapRow(torso);
    // The test gives up its own hold on the state before the popup closes, so that the last check
    // is not met by lists the test itself keeps alive.
    state.reset();
    m.tap(*findIn(*popup.group(), "popup_yes"));
    afterPress();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->loopSpeed, 100);
    ASSERT_EQ(chosen->ticksToCheck.size(), 7u);
    // Ticking torso also unticked "all", which was selected when the popup opened.
    EXPECT_EQ(ticked, (std::vector<bool>{false, true, false, false, false, false, false}));
    EXPECT_EQ(chosen->ticksToCheck[1].start, 1);
    EXPECT_EQ(chosen->ticksToCheck[1].loopOrder, 1);
    // The popup's lists went with it.
    EXPECT_EQ(module.state(), nullptr);
}

}  // namespace
}  // namespace menutest
