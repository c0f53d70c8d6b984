/*
 * Covers the home scene: when its buttons start to act, where they lead, and how it is laid out
 * across languages and screen sizes. Each test enters through atHome, whose delay counts from the
 * scene's entrance, since taps only work once home is ready. The way to the parents' area runs
 * through a gate that passGate solves by reading its instruction.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "menu_fixture.hpp"
#include "platform/display/text.hpp"
#include "screens/nav_home.hpp"

namespace menutest {
namespace {

// Home after the splash, `ms` after its entrance.
void atHome(Menu& m, double ms) {
    // A fatal failure here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(m.waitFor("navHome"));
    m.wait(ms);
}

// Holds the number the open gate names until the gate lets through.
void passGate(Menu& m) {
    const auto* text = dynamic_cast<platform::Text*>(m.find("parentLock_instruction"));
    ASSERT_NE(text, nullptr);
    for (int n = 1; n <= 9; ++n) {
        // Finds the number by comparing the instruction with the translated sentence for each of 1
        // to 9, so it works in whichever language the app runs.
        if (m.app().language().getString("press " + std::to_string(n)).text != text->text()) continue;
        m.down(Menu::centre(*m.find("parentLock_number_" + std::to_string(n))));
        // The finger stays down for the whole wait, because the gate opens on a long hold and not
        // on a tap.
        m.wait(3000);
        m.up();
        return;
    }
    ADD_FAILURE() << "no number is named by " << text->text();
}

TEST(Home, PlayActsOnlyOnceTheTagHasArrivedAndOpensTheGallery) {
    Menu m;
    atHome(m, 500);
    // Too early, at 500 ms: the tap must be dropped, not remembered, so home is still showing 2500
    // ms later.
    m.tap(*m.find("home_play"));
    m.wait(2500);
    EXPECT_EQ(m.scene(), "navHome");
    m.wait(100);
    auto* home = m.current<screens::NavHome>();
    ASSERT_TRUE(home != nullptr && home->ready());
    m.tap(*m.find("home_play"));
    m.wait(1650);
    // Brackets the moment of the change: 1650 ms after the tap home is still the last scene asked
    // for, and by 1850 ms it is the gallery.
    EXPECT_EQ(m.nav().lastIndex(), app::homeScene);
    m.wait(200);
    EXPECT_EQ(m.nav().lastIndex(), app::charactersScene);
    EXPECT_TRUE(m.waitFor("navCharacters"));
}

TEST(Home, TheTagOpensTheParentsAreaBehindTheGate) {
    Menu m({.platform = "android"});
    atHome(m, 700);
    m.tap(*m.find("home_parents"));
    m.step(2);
    ASSERT_NE(m.find("parentLock"), nullptr);
    // The back key only closes the gate, and home stays ready.
    m.key("back");
    m.wait(300);
    EXPECT_EQ(m.find("parentLock"), nullptr);
    // On home the back key could also ask to quit; while the gate is open it must not.
    EXPECT_FALSE(m.engine().nativeUi().quitRequested());
    EXPECT_TRUE(m.current<screens::NavHome>()->ready());
    m.tap(*m.find("home_parents"));
    m.wait(300);
    passGate(m);
    EXPECT_TRUE(m.waitFor("navParents"));
}

TEST(Home, WithoutTheGateFlagTheTagGoesStraightToTheParentsArea) {
    Menu m({.flags = {{"parentsGate", "false"}}});
    atHome(m, 700);
    m.tap(*m.find("home_parents"));
    m.step(2);
    EXPECT_EQ(m.find("parentLock"), nullptr);
    EXPECT_TRUE(m.waitFor("navParents"));
}

TEST(Home, TheTagByLanguage) {
    struct Case {
        const char* locale;
        const char* image;
    };
    for (const Case& c : {Case{"en_US", "for_parents"}, Case{"de_DE", "for_parents_blank"},
                          Case{"pt_BR", "for_parents_blank_longer"}, Case{"ja_JP", "for_parents_blank_longer"}}) {
        SCOPED_TRACE(c.locale);
        Menu m({.locale = c.locale});
        atHome(m, 0);
        EXPECT_NE(m.find(c.image), nullptr);
        if (const auto* text = dynamic_cast<platform::Text*>(m.find("parents_text"))) {
            // Ties the longer tag to long texts in both directions: over 285 wide needs the longer
            // image, and a text of 285 or less must not get it.
            EXPECT_EQ(text->width() > 285, std::string(c.image) == "for_parents_blank_longer") << text->text();
        }
    }
}

TEST(Home, LogoAndCreaturesKeepTheirDistanceFromTheEdges) {
    struct Case {
        int w, h;
        double logoBelowTop, creaturesAboveBottom;
    };
    // 768 x 1024 shows 2048 content units high; 1080 x 2340 shows 3328.
    for (const Case& c : {Case{768, 1024, 350, 110}, Case{1080, 2340, 570, 300}}) {
        Menu m({.width = c.w, .height = c.h});
        atHome(m, 0);
        const common::ScreenMetrics& s = m.app().screen();
        // Measured from the edges the app reports, not from fixed coordinates. Both sizes are 1536
        // units wide, so the taller one gains height: 2340 x 1536 / 1080 = 3328.
        EXPECT_NEAR(m.find("home_logo")->y() - s.topEdge, c.logoBelowTop, 1e-6);
        EXPECT_NEAR(s.botEdge - m.find("home_creatures")->y(), c.creaturesAboveBottom, 1e-6);  // its feet line
    }
}

// The four creatures stand apart, arms included, and clear of the catalogue card in the bottom left
// corner, on a tablet, a tall phone with a notch and a large tablet.
TEST(Home, TheCreaturesStandApartAndClearOfTheCatalogueCard) {
    for (const auto [w, h, notch] : {std::array{768, 1024, 0}, {1080, 2340, 80}, {1536, 2048, 0}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Menu m({.width = w, .height = h, .notch = notch});
        // Gives the creatures time to finish their entrance before their boxes are measured.
        atHome(m, 2000);
        const platform::DisplayObject* card = m.find("moreApps_card");
        ASSERT_NE(card, nullptr);
        const platform::Bounds cardBox = card->contentBounds();
        std::vector<platform::Bounds> creatures;
        const auto& group = dynamic_cast<const platform::Group&>(*m.find("home_creatures"));
        // Each creature hangs two levels down: the group holds places, and a place holds the child
        // named "char". Other children are passed over, so they don't widen the boxes.
        for (std::size_t i = 0; i < group.numChildren(); ++i)
            if (const auto* place = dynamic_cast<const platform::Group*>(&group.child(i)))
                for (std::size_t k = 0; k < place->numChildren(); ++k)
                    if (place->child(k).name() == "char") creatures.push_back(place->child(k).contentBounds());
        ASSERT_EQ(creatures.size(), 4U);
        const common::ScreenMetrics& s = m.app().screen();
        for (std::size_t i = 0; i < creatures.size(); ++i) {
            const platform::Bounds& c = creatures[i];
            // The card fills a bottom left corner, so a creature is clear of it when it starts
            // right of the card or ends above it; y grows downwards.
            EXPECT_TRUE(c.xMin >= cardBox.xMax || c.yMax <= cardBox.yMin) << "creature " << i << " behind the card";
            EXPECT_GE(c.xMin, s.leftEdge);
            EXPECT_LE(c.xMax, s.rightEdge);
            if (i > 0) {
                // Comparing neighbours is enough: when each box ends before the next begins, no
                // two of the four can overlap.
                EXPECT_LE(creatures[i - 1].xMax, c.xMin) << "creatures " << i - 1 << " and " << i << " overlap";
            }
        }
    }
}

}  // namespace
}  // namespace menutest
