/*
 * Checks which app the catalogue features and how the home screen's card shows it. The first cases
 * hand catalogue texts straight to a MoreApps object, building its list before each pick, and look
 * at the chosen app, link and caption. The others run the menu up to the home screen and follow
 * the card itself: a tap that leads through the parent gate to a link, its coming and going with
 * the screen, the settings that govern it, and its place beside a notch.
 */
#include <gtest/gtest.h>

#include "more_apps_fixture.hpp"

namespace moretest {
namespace {

using platform::Json;

// A text that does not parse fails the test but still gives back a null value, so the caller can
// go on.
Json parsed(const std::string& text) {
    auto j = platform::parseJson(text);
    EXPECT_TRUE(j.has_value()) << text;
    return j.value_or(Json());
}

// An app listed on the iOS store, with what else its entry holds.
std::string iosApp(const std::string& name, int index, const std::string& extra = {}) {
    // The extra text lands inside the "ios" object, after the icon, so it has to begin with a
    // comma. Keys given this way, such as "features", therefore belong to the store's entry and
    // not to the app as a whole.
    return "\"" + name + "\": {\"index\": " + std::to_string(index) +
           ", \"ios\": {\"appStoreLink\": \"https://s.example/" + name + "\", \"appIcon\": \"" + name + ".png\"" +
           extra + "}}";
}

std::string catalogueOf(const std::string& apps, const std::string& top = {}) {
    // The top text stands before "apps" in the outer object and has to end with a comma.
    return R"({"graphicsDir": "https://img.example/", )" + top + R"("apps": {)" + apps + "}}";
}

TEST(FeaturedApp, ThePickByForcedAppFeaturesAndRandomChoice) {
    Hosts none;
    Menu m;
    ASSERT_TRUE(m.waitFor("navHome"));
    moreApps::MoreApps c(m.app(), {});
    // One MoreApps object serves every pick, so what it remembers of an earlier pick carries over
    // to the next. The list is rebuilt first because each catalogue holds other apps.
    auto pick = [&](const std::string& text) {
        const Json cat = parsed(text);
        c.buildAppList(&cat);
        return c.pickFeaturedApp(cat, "in the test");
    };
    struct Case {
        const char* what;
        std::string catalogue;
        std::vector<std::string> oneOf;  // empty: none featured
        std::optional<std::string> directLink;
    };
    // This app has the highest index of the three, yet it is not among the expected picks, so
    // being first in the list does not make it featured.
    const std::string three = iosApp("quillomer", 4) + "," + iosApp("a", 3) + "," + iosApp("b", 2);
    const std::vector<Case> cases{
        {"a forced app with its direct link",
         catalogueOf(three, R"("globalFeature_ios": "b", "directLink_ios": "https://d.example/b", )"),
         {"b"},
         "https://d.example/b"},
        {"this app is never forced",
         catalogueOf(three, R"("globalFeature_ios": "quillomer", "directLink_ios": "https://d.example/q", )"),
         {"a", "b"},
         std::nullopt},
        {"a forced app not on this store is ignored",
         catalogueOf(three + R"(, "gone": {"index": 3})",
                     R"("globalFeature_ios": "gone", "directLink_ios": "https://d.example/g", )"),
         {"a", "b"},
         std::nullopt},
        {"the other store's keys are not read",
         catalogueOf(three, R"("globalFeature_google": "b", "directLink_google": "https://d.example/b", )"),
         {"a", "b"},
         std::nullopt},
        {"this app's features, also twice in a row",
         catalogueOf(iosApp("quillomer", 4, R"(, "features": ["b", "quillomer"])") + "," + iosApp("a", 3) + "," +
                     iosApp("b", 2)),
         {"b"},
         std::nullopt},
        {"this app not listed", catalogueOf(iosApp("a", 1)), {}, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The choice may differ from load to load, so each of three picks has to fit the case. For
        // the features case this also shows that "b" may come again at once.
        for (int load = 0; load < 3; ++load) {
            const moreApps::FeaturedAppInfo info = pick(k.catalogue);
            if (k.oneOf.empty()) {
                EXPECT_EQ(info.selectedApp, std::nullopt);
            } else {
                ASSERT_TRUE(info.selectedApp.has_value());
                EXPECT_NE(std::find(k.oneOf.begin(), k.oneOf.end(), *info.selectedApp), k.oneOf.end());
            }
            EXPECT_EQ(info.directLink, k.directLink);
        }
    }
    // Two apps and no forced app nor features: the other app, none, and the other again.
    const std::string two = catalogueOf(iosApp("quillomer", 2) + "," + iosApp("a", 1));
    // With "a" as the one candidate, a repeat straight after itself is refused and gives none.
    // That empty pick clears the way, so the third call finds "a" again.
    EXPECT_EQ(pick(two).selectedApp, "a");
    EXPECT_EQ(pick(two).selectedApp, std::nullopt);
    EXPECT_EQ(pick(two).selectedApp, "a");
}

TEST(FeaturedApp, TheCaptionPrefersTheSecondTextAndFallsBackToMoreApps) {
    Hosts none;
    Menu m;
    ASSERT_TRUE(m.waitFor("navHome"));
    moreApps::MoreApps c(m.app(), {});
    common::Language& language = m.app().language();
    struct Case {
        std::string extra;
        std::string caption;
    };
    // The first case has both texts and takes the second. The other two hold a text that the
    // language does not know and a number where a text belongs, and both end at the general
    // caption.
    for (const Case& k : {Case{R"(, "appIconText": "caption moonbakery", "appIconText2": "caption snailpost")",
                               language.getString("caption snailpost", "moreApps").text},
                          Case{R"(, "appIconText": "no such text")", language.getString("more apps", "moreApps").text},
                          Case{R"(, "appIconText": 7)", language.getString("more apps", "moreApps").text}}) {
        const Json cat = parsed(catalogueOf(iosApp("quillomer", 2) + "," + iosApp("a", 1, k.extra)));
        c.buildAppList(&cat);
        moreApps::FeaturedAppInfo info = c.pickFeaturedApp(cat, "");
        // The object is shared by the rounds, so after one round has picked "a" the next round's
        // first pick gives none and the second gives "a" again.
        if (!info.selectedApp) info = c.pickFeaturedApp(cat, "");
        EXPECT_EQ(info.appIconText, k.caption) << k.extra;
        // The file name and its directory stay apart: the name comes from the app's appIcon and
        // the directory from the catalogue's graphicsDir.
        EXPECT_EQ(info.filename, "a.png");
        EXPECT_EQ(info.directory, "https://img.example/");
    }
}

TEST(HomeCard, ADirectLinkOpensBehindTheGateAndOtherwiseTheCardOpensTheCatalogue) {
    NetServer server;
    server.route("/img/pond.png", bakedFile("moreApps/myImages/icon_puddlehop.png"), "image/png");
    // The catalogue names the server's own /img/ as its graphicsDir and iosApp names the icon
    // pond.png, so together they lead to the picture routed above.
    server.route("/more-apps/data/more_apps_info.txt",
                 R"({"graphicsDir": ")" + server.address("/img/") +
                     R"(", "globalFeature_ios": "pond", "directLink_ios": "https://d.example/pond", "apps": {)" +
                     iosApp("quillomer", 2) + "," + iosApp("pond", 1) + "}}",
                 "application/json");
    DataDir data;
    Hosts hosts(server);
    Menu m({.dataDir = data.path});
    atHome(m);
    ASSERT_NE(m.find("moreApps_card"), nullptr);
    // Reads away what was noted up to here, so that the count of opened links below covers what
    // follows the tap.
    events(m);
    m.tap(*m.find("moreApps_card"));
    m.step(3);
    ASSERT_NE(m.find("parentLock"), nullptr);
    m.wait(300);
    // The card stays dimmed while the gate is open and gets its full alpha back once the gate is
    // passed.
    EXPECT_DOUBLE_EQ(m.find("moreApps_card")->alpha(), 0.4);
    passGate(m);
    const auto seen = events(m);
    EXPECT_EQ(countKind(seen, "url"), 1);
    EXPECT_DOUBLE_EQ(m.find("moreApps_card")->alpha(), 1);
    m.wait(600);
    // A direct link leaves the scene as it was: the home screen is still there after the wait.
    EXPECT_EQ(m.scene(), "navHome");
}

TEST(HomeCard, ComesWithTheHomeScreenAndGoesWithIt) {
    Hosts none;
    DataDir data;
    Menu m({.dataDir = data.path});
    atHome(m);
    const platform::DisplayObject* card = m.find("moreApps_card");
    ASSERT_NE(card, nullptr);
    const common::ScreenMetrics& s = m.app().screen();
    EXPECT_DOUBLE_EQ(card->y(), s.botEdge);
    EXPECT_DOUBLE_EQ(card->x(), s.leftEdge);
    m.tap(*m.find("home_play"));
    m.wait(400);
    // y grows downwards, so the card has slid out below the bottom edge while the home screen is
    // leaving.
    EXPECT_GT(m.find("moreApps_card")->y(), s.botEdge + 378);
    // Back home, a new card comes.
    ASSERT_TRUE(m.waitFor("navCharacters"));
    m.nav().backToHome();
    atHome(m);
    EXPECT_NE(catalogue(m).selectedApp(), std::nullopt);
    EXPECT_DOUBLE_EQ(m.find("moreApps_card")->y(), s.botEdge);
}

// Without scenes named for the card every scene may show it, the home screen too.
TEST(HomeCard, WithoutNamedScenesEverySceneMayShowIt) {
    Hosts none;
    DataDir data;
    Menu m({.dataDir = data.path});
    // Changed before the home screen comes up, because the card is built, or left out, when that
    // screen appears.
    m.app().settings().moreAppsIconScenes.clear();
    atHome(m);
    EXPECT_NE(m.find("moreApps_card"), nullptr);
}

// With the switch at "no icon" the catalogue still loads and picks its featured app, and no card is built.
TEST(HomeCard, TheNoIconSwitchLoadsTheCatalogueWithoutACard) {
    Hosts none;
    DataDir data;
    Menu m({.dataDir = data.path});
    m.app().settings().showMoreApps = app::Settings::MoreApps::noIcon;
    atHome(m);
    // A featured app proves that the catalogue has arrived, so the missing card below is not
    // merely late.
    EXPECT_NE(catalogue(m).selectedApp(), std::nullopt);
    EXPECT_EQ(m.find("moreApps_card"), nullptr);
}

// The card steps in from a screen's unsafe margin, counted as half of what the safe area leaves
// out along the long side: a notch of 3 pixels (6 units at this size) leaves 3 at each end.
TEST(HomeCard, StepsInOnlyFromAnUnsafeMarginOfMoreThanFourAtEachEnd) {
    struct Row {
        int notch;
        bool inset;
    };
    // At 2 units a pixel, a notch of 10 gives 20 units, or 10 at each end, which is more than 4.
    // The notch of 3 stays under the limit and moves nothing.
    for (const Row row : {Row{0, false}, Row{3, false}, Row{10, true}}) {
        SCOPED_TRACE(row.notch);
        Hosts none;
        DataDir data;
        Menu m({.dataDir = data.path, .notch = row.notch});
        atHome(m);
        const platform::DisplayObject* card = m.find("moreApps_card");
        ASSERT_NE(card, nullptr);
        const common::ScreenMetrics& s = m.app().screen();
        // When inset, the card moves 15 units to the right and 20 up, away from both edges.
        EXPECT_DOUBLE_EQ(card->x(), s.leftEdge + (row.inset ? 15 : 0));
        EXPECT_DOUBLE_EQ(card->y(), s.botEdge - (row.inset ? 20 : 0));
    }
}

}  // namespace
}  // namespace moretest
