#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "menu_fixture.hpp"
#include "misc/parent_lock.hpp"

namespace menutest {
namespace {

// A gate of our own on the home screen of a real run, and what it reported.
struct Gate {
    Menu menu;
    misc::ParentLock lock{menu.app()};
    std::vector<bool> results;

    Gate() {
        EXPECT_TRUE(menu.waitFor("navHome"));
        EXPECT_TRUE(open());
    }
    bool open() {
        return lock.show({.groupToInsert = &menu.engine().scenes().current()->view(),
                          .returnFunc = [this](bool r) { results.push_back(r); }});
    }
    platform::DisplayObject& circle(int place) { return *menu.find("parentLock_circle_" + std::to_string(place)); }
    int place(bool correct) {
        const std::vector<int> shown = lock.shownNumbers();
        for (int i = 0; i < 6; ++i)
            if ((shown[static_cast<std::size_t>(i)] == lock.targetNumber()) == correct) return i + 1;
        return 0;
    }
    platform::Point pointOf(int place) { return Menu::centre(circle(place)); }
};

TEST(ParentLock, NamesOneOfSixDistinctNumbersInWords) {
    Gate g;
    for (int visit = 0; visit < 5; ++visit) {
        const std::vector<int> shown = g.lock.shownNumbers();
        ASSERT_EQ(shown.size(), 6U);
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 6U);
        EXPECT_NE(std::find(shown.begin(), shown.end(), g.lock.targetNumber()), shown.end());
        EXPECT_EQ(g.lock.instructionId(), "press " + std::to_string(g.lock.targetNumber()));
        const auto* text = dynamic_cast<platform::Text*>(g.menu.find("parentLock_instruction"));
        ASSERT_NE(text, nullptr);
        const std::string said = g.menu.app().language().getString(g.lock.instructionId()).text;
        EXPECT_EQ(text->text(), said);
        EXPECT_EQ(said.find(std::to_string(g.lock.targetNumber())), std::string::npos) << said;
        // The six numbers stand on their places, the other three are hidden.
        for (int id = 1; id <= 9; ++id) {
            const platform::DisplayObject* number = g.menu.find("parentLock_number_" + std::to_string(id));
            const auto at = std::find(shown.begin(), shown.end(), id);
            EXPECT_EQ(number->visible(), at != shown.end());
            if (at != shown.end()) {
                const auto& p = misc::ParentLock::places[at - shown.begin()];
                EXPECT_DOUBLE_EQ(number->x(), p.x);
                EXPECT_DOUBLE_EQ(number->y(), p.y);
            }
        }
        g.lock.onExitTouched();
        g.menu.wait(200);
        // The driver's wall clock moves on, so the next gate draws anew.
        g.menu.wait(1000);
        ASSERT_TRUE(g.open());
    }
}

TEST(ParentLock, AFullHoldOnTheNamedNumberReportsTrueOnce) {
    Gate g;
    g.menu.wait(200);
    const platform::Point right = g.pointOf(g.place(true));
    // Released early: nothing is reported and the gate stays open for another try.
    g.menu.down(right);
    g.menu.wait(2000);
    g.menu.up();
    g.menu.wait(300);
    EXPECT_TRUE(g.results.empty());
    EXPECT_TRUE(g.lock.isOpen());
    EXPECT_FALSE(g.circle(g.place(true)).visible());
    // Moving off the circle does not end the hold.
    g.menu.down(right);
    g.menu.move({right.x + 400, right.y + 300});
    g.menu.wait(2700 + 100);
    EXPECT_TRUE(g.results.empty());  // the fade and the pause come first
    g.menu.wait(100);
    g.menu.up();
    g.menu.step(2);
    EXPECT_EQ(g.results, std::vector<bool>{true});
    EXPECT_FALSE(g.lock.isOpen());
}

TEST(ParentLock, AWrongNumberShakesAndReportsFalseIgnoringFurtherPresses) {
    Gate g;
    g.menu.wait(200);
    const double restX = g.lock.group()->x();
    g.menu.down(g.pointOf(g.place(false)), 1);
    g.menu.down(g.pointOf(g.place(true)), 2);  // a second finger on the right number counts for nothing
    // Six legs of 30 ms, a frame each, counted from the frame of the press.
    g.menu.wait(200);
    EXPECT_DOUBLE_EQ(g.lock.group()->x(), restX - 7);
    EXPECT_TRUE(g.results.empty());
    g.menu.wait(180);
    g.menu.up(1);
    g.menu.up(2);
    g.menu.wait(3000);
    EXPECT_EQ(g.results, std::vector<bool>{false});
}

TEST(ParentLock, TouchesOnTheCurtainCloseOnlyBeyondTheMargin) {
    struct Case {
        const char* what;
        double dx, dy;  // from the board's right or bottom edge
        bool closes;
    };
    for (const Case& c : {Case{"just right of the board", 40, 0, false}, Case{"well right", 120, 0, true},
                          Case{"just below", 0, 60, false}, Case{"well below", 0, 100, true}}) {
        SCOPED_TRACE(c.what);
        Gate g;
        g.menu.wait(200);
        const platform::Bounds b = g.menu.find("parentLock_back")->contentBounds();
        g.menu.tapAt({c.dx > 0 ? b.xMax + c.dx : (b.xMin + b.xMax) / 2, c.dy > 0 ? b.yMax + c.dy : b.yMin + 200});
        g.menu.wait(400);
        EXPECT_EQ(g.results, c.closes ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(g.lock.isOpen(), !c.closes);
    }
}

TEST(ParentLock, TheExitButtonReportsFalse) {
    Gate g;
    g.menu.wait(200);
    g.menu.tap(*g.menu.find("parentLock_exit"));
    g.menu.wait(400);
    EXPECT_EQ(g.results, std::vector<bool>{false});
}

TEST(ParentLock, ASecondShowChangesNothingAndTheFirstCallerHearsOnce) {
    Gate g;
    const int target = g.lock.targetNumber();
    std::vector<bool> second;
    EXPECT_FALSE(g.lock.show({.returnFunc = [&](bool r) { second.push_back(r); }}));
    EXPECT_EQ(g.lock.targetNumber(), target);
    g.lock.onExitTouched();
    g.lock.onExitTouched();
    g.menu.wait(400);
    EXPECT_EQ(g.results, std::vector<bool>{false});
    EXPECT_TRUE(second.empty());
}

TEST(ParentLock, GoesWithItsScreenAndOpensAfreshLater) {
    Gate g;
    g.menu.app().cleanup().cleanUpDisplayObjects(g.lock.group());
    EXPECT_FALSE(g.lock.isOpen());
    EXPECT_TRUE(g.open());
    g.lock.onExitTouched();
    g.menu.wait(400);
    EXPECT_EQ(g.results, std::vector<bool>{false});  // the lost gate never reports
}

}  // namespace
}  // namespace menutest
