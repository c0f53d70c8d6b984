/*
 * Builds the catalogue screen from small server catalogues and from the built-in one, and checks
 * its scene tree: rows, banner strip, placeholders, scrolling and the picture files decoded.
 * Pictures can arrive over the network, so the server tests wait in real time for the pending
 * transfers to end and then in frames for the screen to take them in. What a download left behind
 * is read from the number and visibility of a group's children, the placeholder being a row's
 * first child.
 */
#include <gtest/gtest.h>

#include "common/pages.hpp"
#include "more_apps_fixture.hpp"
#include "platform/display/texture_cache.hpp"

namespace moretest {
namespace {

// The pointer is not const itself, so the unnamed namespace is what keeps this name from clashing
// with the same one in the other test files.
const char* catalogueRoute = "/more-apps/data/more_apps_info.txt";

// This app and "pond", "sky" and "hill"; `banners` of them carry a banner.
std::string bannerCatalogue(const NetServer& server, int banners, const std::string& icon = "pond.png") {
    std::string apps;
    const char* names[] = {"pond", "sky", "hill"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = names[i];
        // Entries start with a comma, as they follow this app's own. The indexes fall with i, pond
        // 3, sky 2 and hill 1, and with `banners` at 1 just pond (i = 0) gets a banner.
        apps += ", \"" + name + "\": {\"index\": " + std::to_string(3 - i) +
                (i < banners ? ", \"bannerGraphic\": \"" + name + "_banner.png\"" : "") +
                ", \"ios\": {\"appStoreLink\": \"https://s.example/" + name + "\", \"appIcon\": \"" + icon + "\"}}";
    }
    return R"({"graphicsDir": ")" + server.address("/img/") +
           R"(", "apps": {"quillomer": {"index": 4, "ios": {"appStoreLink": "https://s.example/q"}})" + apps + "}}";
}

TEST(CatalogueScreen, OneBannerStandsInPlaceAndNoneLeavesTheStripEmpty) {
    NetServer server;
    const std::string banner = bakedFile("moreApps/myImages/banner_moonbakery-x05.png");
    for (const char* name : {"/img/pond_banner.png", "/img/sky_banner.png"}) server.route(name, banner, "image/png");
    server.route("/img/pond.png", bakedFile("moreApps/myImages/icon_moonbakery.png"), "image/png");
    for (int banners : {0, 1}) {
        SCOPED_TRACE(banners);
        server.route(catalogueRoute, bannerCatalogue(server, banners), "application/json");
        DataDir data;
        Hosts hosts(server);
        Menu m({.dataDir = data.path});
        atHome(m);
        auto* screen = openCatalogue(m);
        ASSERT_NE(screen, nullptr);
        until(m, [&] { return m.engine().network().pending() == 0; });
        m.wait(500);
        // A carousel and its dots belong to two or more banners, so both stay absent in both
        // passes.
        EXPECT_EQ(screen->carousel(), nullptr);
        EXPECT_EQ(m.find("moreApps_dots"), nullptr);
        const platform::DisplayObject* page = m.find("moreApps_banner_pond");
        EXPECT_EQ(page != nullptr, banners == 1);
        if (page != nullptr) {
            EXPECT_DOUBLE_EQ(page->x(), m.app().screen().halfW);
            auto* group = dynamic_cast<const platform::Group*>(page);
            EXPECT_EQ(group->numChildren(), 3u) << "placeholder, picture and its shadow";
        }
    }
}

TEST(CatalogueScreen, DownloadsThatAreNoPicturesKeepThePlaceholders) {
    NetServer server;
    // The header says picture and the route answers normally; only the bytes can show that it is
    // none.
    server.route("/img/text.png", "this is no picture", "image/png");
    // A picture's head that claims to be far larger than a texture may be.
    static constexpr char head[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0";
    // The array holds zero bytes, so the length is passed: built from the bare pointer the string
    // would stop at the first of them. The 1 taken off is the literal's own terminator.
    const std::string huge(head, sizeof head - 1);
    server.route("/img/pond_banner.png", huge, "image/png");
    server.route(catalogueRoute, bannerCatalogue(server, 1, "text.png"), "application/json");
    DataDir data;
    Hosts hosts(server);
    Menu m({.dataDir = data.path});
    atHome(m);
    // The card's picture is none either: no card.
    EXPECT_EQ(m.find("moreApps_card"), nullptr);
    // openCatalogue taps the card, which is missing here, so the scene is loaded directly.
    m.nav().loadMoreAppsScene();
    ASSERT_TRUE(m.waitFor(app::moreAppsScenePath));
    untilQuiet(m);
    m.wait(500);
    EXPECT_EQ(m.find("moreApps_icon"), nullptr);
    for (const char* name : {"pond", "sky", "hill"}) {
        auto* row = dynamic_cast<platform::Group*>(m.find(std::string("moreApps_row_") + name));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->child(0).visible()) << name;
    }
    auto* page = dynamic_cast<platform::Group*>(m.find("moreApps_banner_pond"));
    ASSERT_NE(page, nullptr);
    // One child fewer than the 3 of a banner whose picture arrived.
    EXPECT_EQ(page->numChildren(), 2u) << "the grey placeholder and the shadow only";
}

// Pictures that arrive after their visit ended are dropped; the next visit gets its own.
TEST(CatalogueScreen, LatePicturesOfAnEarlierVisitAreDropped) {
    NetServer server;
    const std::string icon = bakedFile("moreApps/myImages/icon_moonbakery.png");
    server.route("/img/slow.png", NetServer::Route{NetServer::answer(200, icon, "image/png"), 600});
    server.route(catalogueRoute, bannerCatalogue(server, 0, "slow.png"), "application/json");
    DataDir data;
    Hosts hosts(server);
    Menu m({.dataDir = data.path});
    atHome(m);
    m.nav().loadMoreAppsScene();
    ASSERT_TRUE(m.waitFor(app::moreAppsScenePath));
    // Home again before the delay of 600 is over, so the icons are still on their way when the
    // screen goes.
    m.nav().backToHome();
    ASSERT_TRUE(m.waitFor("navHome"));
    ASSERT_TRUE(until(m, [&] { return m.engine().network().pending() == 0; }));
    // A few more frames after the last transfer, in which a late picture would be put on the
    // stage.
    m.step(5);
    EXPECT_EQ(m.find("moreApps_icon"), nullptr);
    m.nav().loadMoreAppsScene();
    ASSERT_TRUE(m.waitFor(app::moreAppsScenePath));
    EXPECT_TRUE(until(m, [&] { return m.find("moreApps_icon") != nullptr; }));
}

TEST(CatalogueScreen, RowsBundlesAndScrolling) {
    Hosts none;
    DataDir data;
    Menu m({.dataDir = data.path});
    atHome(m);
    auto* screen = openCatalogue(m);
    ASSERT_NE(screen, nullptr);
    m.wait(1600);
    // This app first with the pink pill, the bundle last on the grey band, 120 further down.
    const auto y = [&](const char* name) { return m.find(std::string("moreApps_row_") + name)->y(); };
    EXPECT_LT(y("quillomer"), y("puddlehop"));
    EXPECT_DOUBLE_EQ(y("snailpost") - y("moonbakery"), 320);
    EXPECT_DOUBLE_EQ(y("toychest_bundle") - y("snailpost"), 320 + 120);
    // The band's y is 110 + 72 = 182 less than the bundle row's.
    EXPECT_DOUBLE_EQ(m.find("moreApps_bundle_band")->y(), y("toychest_bundle") - 110 - 72);
    const auto* pill = dynamic_cast<platform::Image*>(inRow(m, "quillomer", "moreApps_pill_image"));
    ASSERT_NE(pill, nullptr);
    EXPECT_NEAR(pill->fill().r, 213 / 255.0, 1e-9);
    EXPECT_EQ(inRow(m, "quillomer", "moreApps_watch_video"), nullptr);
    EXPECT_NE(inRow(m, "snailpost", "moreApps_watch_video"), nullptr);
    // The carousel has glided to the first banner.
    EXPECT_EQ(screen->carousel()->getCurrIndex(true), 1);

    // The list drags between its top and its end, which stops 25 below the screen's bottom.
    platform::Group* list = screen->list();
    // The list has to be longer than the view, or the drags below would have nothing to move and
    // prove nothing.
    ASSERT_LT(screen->scrolledUpY(), screen->listTop());
    const double x = m.app().screen().halfW;
    m.run("drag " + std::to_string(x) + " 1800 " + std::to_string(x) + " 1700 10");
    m.wait(100);
    EXPECT_LT(list->y(), screen->listTop());
    // One drag of 1700 upwards; the wait lets the list come to rest, and exact equality shows that
    // it stopped at its end.
    m.run("drag " + std::to_string(x) + " 1900 " + std::to_string(x) + " 200 10");
    m.wait(2500);
    EXPECT_DOUBLE_EQ(list->y(), screen->scrolledUpY());
    m.run("drag " + std::to_string(x) + " 300 " + std::to_string(x) + " 1900 10");
    m.wait(2500);
    EXPECT_DOUBLE_EQ(list->y(), screen->listTop());
}

}  // namespace
}  // namespace moretest

namespace moretest {
namespace {

// On a small screen the card, the rows, the banners and the mask are made from the half-size files: the
// full-size ones are neither decoded nor kept, not even to learn that they exist.
TEST(CatalogueScreen, ASmallScreenDecodesOnlyTheHalfSizePictures) {
    Hosts none;
    DataDir data;
    Menu m({.dataDir = data.path, .width = 768, .height = 1024});
    // Guards the premise: with another suffix the checks below would look for the wrong files.
    ASSERT_EQ(m.engine().stage().imageSuffix(), "-x05");
    atHome(m);
    ASSERT_NE(openCatalogue(m), nullptr);
    m.wait(600);
    ASSERT_NE(m.find("moreApps_icon"), nullptr);
    const platform::TextureCache& textures = m.engine().textures();
    std::vector<std::string> files{"moreApps/interface/mask.jpg"};
    for (const char* app : {"quillomer", "puddlehop", "moonbakery", "snailpost", "toychest_bundle"})
        files.push_back(std::string("moreApps/myImages/icon_") + app + ".png");
    for (const char* app : {"puddlehop", "moonbakery", "snailpost"})
        files.push_back(std::string("moreApps/myImages/banner_") + app + ".png");
    for (const std::string& full : files) {
        // Puts the suffix before the extension: moreApps/interface/mask.jpg becomes
        // moreApps/interface/mask-x05.jpg.
        const std::string half = full.substr(0, full.rfind('.')) + "-x05" + full.substr(full.rfind('.'));
        // The pair matters: the half-size file being cached shows that the picture was used, so a
        // missing full-size entry is not just a picture that was not shown.
        EXPECT_FALSE(textures.cached(full)) << full;
        EXPECT_TRUE(textures.cached(half)) << half;
    }
}

}  // namespace
}  // namespace moretest
