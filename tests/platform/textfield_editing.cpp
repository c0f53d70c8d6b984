/*
 * Drives text fields with taps, keys and typed text, then checks their state and the order of
 * their events. The helpers hand the input over and then run frame(), which moves the time on by a
 * thirtieth of a second, dispatches and frees what was removed. Fields made with make() share one
 * log, so the events of two fields show in the order they happened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/rect.hpp"
#include "platform/display/text.hpp"
#include "platform/display/text_field.hpp"
#include "platform/input/input.hpp"
#include "time_stage.hpp"

namespace platform {
namespace {

struct TextFieldTest : ::testing::Test {
    testing::TestStage world;
    Input input{world.stage};
    double now = 0;
    std::vector<std::string> log;

    void frame() {
        now += 1000.0 / 30;
        input.dispatch(now);
        // Freeing comes after the dispatch, so an object removed by a handler still exists until
        // the input has been dealt with.
        world.stage.freeRemoved();
    }
    TextField* make(TextField::Options options, double x = 400, double y = 300) {
        auto* field = world.stage.create<TextField>(nullptr, input, std::move(options));
        field->setPosition(x, y);
        field->setListener([this](const TextFieldEvent& e) {
            // Indexed by the number of the phase, so the words must stay in the order of the
            // enumerators.
            static const char* phases[] = {"began", "editing", "submitted", "ended"};
            log.push_back(std::string(phases[static_cast<int>(e.phase)]) + " " + e.text);
        });
        return field;
    }
    void tap(double x, double y) {
        input.touchDown(0, {x, y});
        input.touchUp(0, {x, y});
        frame();
    }
    void key(const std::string& name) {
        input.key({name, KeyPhase::down});
        input.key({name, KeyPhase::up});
        frame();
    }
};

TEST_F(TextFieldTest, TypingDeletingAndSubmittingWhileFocused) {
    auto* field = make({.text = "dance", .placeholder = "a toy"});
    input.text("ignored");  // no focus yet
    frame();
    EXPECT_EQ(field->text(), "dance");

    tap(400, 300);
    EXPECT_TRUE(field->hasFocus());
    input.text("Flamenco");
    frame();
    key("deleteBack");
    // Only the break is dropped: the ö before it is added, and no "submitted" is logged as the
    // enter key would do.
    input.text("ö\n");  // a line break never gets in
    frame();
    key("deleteBack");  // takes the two-byte character whole
    key("enter");
    EXPECT_EQ(field->text(), "danceFlamenc");
    EXPECT_TRUE(field->hasFocus()) << "enter keeps the focus";
    EXPECT_EQ(log,
              (std::vector<std::string>{"began dance", "editing danceFlamenco", "editing danceFlamenc",
                                        "editing danceFlamencö", "editing danceFlamenc", "submitted danceFlamenc"}));
}

TEST_F(TextFieldTest, FocusMovesAndIsLostByATouchElsewhereOrEscape) {
    auto* first = make({.text = "a"}, 400, 300);
    auto* second = make({.text = "b"}, 400, 500);
    bool keyHeard = false;
    Lifetime test;
    // Tells whether a key got past the field: it turns true only when no focused field has used
    // the key.
    input.addKeyListener(test.token(), [&](const KeyEvent&) { return keyHeard = true; });

    tap(400, 300);
    tap(400, 500);  // the touch on the second takes the focus from the first
    EXPECT_FALSE(first->hasFocus());
    EXPECT_TRUE(second->hasFocus());
    input.key({"escape", KeyPhase::down});
    frame();
    EXPECT_FALSE(second->hasFocus());
    EXPECT_FALSE(keyHeard) << "the field used the key";
    input.key({"escape", KeyPhase::down});
    frame();
    EXPECT_TRUE(keyHeard) << "without a focus keys go to the listeners";

    // Focus set by code logs "began" just as a tap does.
    first->focus();
    tap(1200, 1800);  // on nothing
    EXPECT_EQ(input.textFocus(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"began a", "ended a", "began b", "ended b", "began a", "ended a"}));
}

TEST_F(TextFieldTest, PlaceholderShowsWhileEmptyAndRemovalDropsTheFocusQuietly) {
    // The placeholder appears in the label only; the field's own text stays empty, as the last
    // "editing " in the log shows.
    auto* field = make({.text = "", .placeholder = "name"});
    EXPECT_EQ(field->label().text(), "name");
    field->focus();
    input.text("x");
    frame();
    EXPECT_EQ(field->label().text(), "x");
    key("deleteBack");
    EXPECT_EQ(field->label().text(), "name");

    field->setText("a rather long name for a toy that will never fit in the field ü");
    // Text too long for the field loses its front in the label, not its end. back() compares
    // single bytes, here the last one of the ü.
    EXPECT_LE(field->label().width(), 300);
    EXPECT_GT(field->label().text().size(), 5U);
    EXPECT_EQ(field->label().text().back(), field->text().back()) << "the end shows";

    field->removeSelf();
    input.text("y");
    frame();
    EXPECT_EQ(input.textFocus(), nullptr);
    // Neither setText nor the removal adds an entry: there is no "editing" for the long name and
    // no "ended" for the lost focus.
    EXPECT_EQ(log, (std::vector<std::string>{"began ", "editing x", "editing "}));
}

}  // namespace
}  // namespace platform
