/*
 * Checks where the catalogue comes from, the server, the stored copy or the built-in data, and
 * what is kept of it. Most tests start a run with Hosts in force, let atHome finish the card's
 * load, and then ask hasServerData, the app list, the card's picture or the data folder. An answer
 * that is late, broken or out of bounds must end in the built-in catalogue. A new run asks the
 * server again, which is why a test can reuse one data folder for several runs.
 */
#include <gtest/gtest.h>

#include "moreApps/code/catalogue.hpp"
#include "more_apps_fixture.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/files/files.hpp"

namespace moretest {
namespace {

// A server catalogue: this app, and "pond" and "sky" with icons and banners in the server's folder.
std::string serverCatalogue(const NetServer& server, const std::string& extraApps = {},
                            const std::string& graphicsDir = {}) {
    // An empty `graphicsDir` means the server's own folder; `extraApps` goes in behind the last
    // app, so it has to start with a comma.
    const std::string dir = graphicsDir.empty() ? server.address("/img/") : graphicsDir;
    // The indexes put the apps in the order quillomer, pond, sky, highest first. Pond's German
    // title is empty and its description exists in German alone, which the checks of the fallback
    // need.
    return R"({"graphicsDir": ")" + dir + R"(", "apps": {
      "quillomer": {"index": 3, "ios": {"appStoreLink": "https://s.example/q?id=1", "appIcon": "q.png"}},
      "pond": {"index": 2, "titles": [{"lang": "de", "text": ""}, {"lang": "en_us", "text": "Pond Party"}],
               "descriptions": [{"lang": "de", "text": "Am Teich"}], "bannerGraphic": "pond_banner.png",
               "ios": {"acquireType": "get", "appStoreLink": "https://s.example/pond", "appIcon": "pond.png"}},
      "sky": {"index": 1, "titles": [{"lang": "en_us", "text": "Sky Kites"}], "bannerGraphic": "sky_banner.png",
              "ios": {"acquireType": "buy", "appStoreLink": "https://s.example/sky", "appIcon": "sky.png"}})" +
           extraApps + "}}";
}

void servePictures(NetServer& server) {
    const std::string icon = bakedFile("moreApps/myImages/icon_moonbakery.png");
    const std::string banner = bakedFile("moreApps/myImages/banner_snailpost-x05.png");
    // bakedFile gives an empty string for a file it cannot open. A fatal assertion leaves just
    // this helper; the calling test is marked failed but runs on.
    ASSERT_FALSE(icon.empty());
    for (const char* name : {"/img/pond.png", "/img/sky.png", "/img/q.png"}) server.route(name, icon, "image/png");
    for (const char* name : {"/img/pond_banner.png", "/img/sky_banner.png"}) server.route(name, banner, "image/png");
}

const char* catalogueRoute = "/more-apps/data/more_apps_info.txt";

TEST(CatalogueSources, WithoutHostsTheBuiltInCatalogueServesAndNothingIsFetched) {
    Hosts none;
    DataDir data;
    Menu m({.dataDir = data.path});
    atHome(m);
    EXPECT_EQ(countKind(events(m), "web"), 0);
    // rfind with position 0 matches only at the start, so this asks whether the path begins with
    // that folder and prefix.
    EXPECT_EQ(cardIcon(m).rfind("moreApps/myImages/icon_", 0), 0u) << cardIcon(m);
    moreApps::NavMoreApps* screen = openCatalogue(m);
    ASSERT_NE(screen, nullptr);
    m.wait(600);
    EXPECT_EQ(catalogue(m).appList().size(), 5u);
    ASSERT_NE(screen->carousel(), nullptr);
    EXPECT_EQ(screen->carousel()->totalPages, 3);
    EXPECT_NE(m.find("moreApps_dots"), nullptr);
    EXPECT_NE(m.find("moreApps_bundle_band"), nullptr);
    EXPECT_EQ(countKind(events(m), "web"), 0);
    EXPECT_FALSE(m.app().settings().getRemoteDataStoredLocally().has_value());
}

TEST(CatalogueSources, AServerCatalogueGivesTheCardTheListTheBannersAndIsStoredForTheRun) {
    NetServer server;
    servePictures(server);
    DataDir data;
    server.route(catalogueRoute, serverCatalogue(server), "application/json");
    Hosts hosts(server);
    Menu m({.dataDir = data.path});
    atHome(m);
    moreApps::MoreApps& c = catalogue(m);
    ASSERT_TRUE(c.hasServerData());
    EXPECT_EQ(c.appList(), (std::vector<std::string>{"quillomer", "pond", "sky"}));
    const std::string temporary = m.engine().files().path(platform::Folder::temporary).string();
    ASSERT_TRUE(c.selectedApp().has_value());
    // A downloaded icon is saved in the temporary folder under the app's id: for pond that is
    // pond_icon.png. The name is taken from selectedApp, so the test holds whichever app was
    // chosen.
    EXPECT_EQ(cardIcon(m), temporary + "/" + *c.selectedApp() + "_icon.png");
    EXPECT_TRUE(m.app().settings().getRemoteDataStoredLocally().value_or(false));
    EXPECT_TRUE(m.engine().files().exists(platform::Folder::documents, "serverData.json"));

    // Titles fall back to English, descriptions do not.
    const moreApps::AppDisplayData pond = c.getAppData("pond");
    EXPECT_EQ(pond.title, "Pond Party");
    EXPECT_EQ(pond.description, std::nullopt);
    EXPECT_TRUE(pond.isFree);
    // The featured app's banner comes first.
    const auto banners = c.getBannersData();
    ASSERT_EQ(banners.size(), 2u);
    // If sky is the featured app, it has to move ahead of pond, which stands before it in the
    // list.
    EXPECT_EQ(banners.front().id, *c.selectedApp());

    moreApps::NavMoreApps* screen = openCatalogue(m);
    ASSERT_NE(screen, nullptr);
    // Both conditions are needed: the first icon may be in while others are still loading, and the
    // loop below looks at three rows.
    ASSERT_TRUE(until(m, [&] { return m.find("moreApps_icon") != nullptr && m.engine().network().pending() == 0; }));
    m.wait(400);
    for (const char* name : {"quillomer", "pond", "sky"}) {
        auto* row = dynamic_cast<platform::Group*>(m.find(std::string("moreApps_row_") + name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_FALSE(row->child(0).visible()) << name << ": the placeholder is hidden once the icon is in";
    }
    EXPECT_EQ(screen->carousel()->totalPages, 2);
    EXPECT_TRUE(strayFiles(data.path).empty());
}

TEST(CatalogueSources, ASlowDeadFailingOrHostileServerEndsInTheBuiltInCatalogue) {
    NetServer server;
    servePictures(server);
    // 50000 brackets opened and none closed, to see that depth alone does not bring the run down.
    std::string deep = "{\"apps\": ";
    for (int i = 0; i < 50000; ++i) deep += "[";
    // A raw answer that promises 5000 bytes, sends 200 of the catalogue and closes, so the
    // transfer is incomplete.
    const std::string cut =
        "HTTP/1.1 200 X\r\nContent-Length: 5000\r\nConnection: close\r\n\r\n" + serverCatalogue(server).substr(0, 200);
    struct Case {
        const char* what;
        NetServer::Route route;
    };
    // Some answers are wrong in one respect alone: "slow" and "not found" carry a good catalogue,
    // so the delay or the status by itself has to cause the refusal.
    const std::vector<Case> cases{
        {"slow", {NetServer::answer(200, serverCatalogue(server)), 6500}},
        {"failing", {NetServer::answer(500, "oops")}},
        {"not found", {NetServer::answer(404, serverCatalogue(server))}},
        {"no object", {NetServer::answer(200, "[1, 2, 3]")}},
        {"apps of the wrong shape", {NetServer::answer(200, R"({"apps": [{"index": 1}], "graphicsDir": "x"})")}},
        {"indexes that are no numbers", {NetServer::answer(200, R"({"apps": {"quillomer": {"index": "1"}}})")}},
        {"cut body", {cut}},
        {"deep nesting", {NetServer::answer(200, deep)}},
        {"a name that climbs out of the folder",
         {NetServer::answer(200, R"({"graphicsDir": ")" + server.address("/img/") + R"(", "apps": {
             "quillomer": {"index": 2, "ios": {"appStoreLink": "https://s.example/q"}},
             "../../escaped": {"index": 1, "ios": {"appStoreLink": "https://s.example/e", "appIcon": "pond.png"}}}})")}},
        {"pictures from a file address", {NetServer::answer(200, serverCatalogue(server, {}, "file:///etc/"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.route(catalogueRoute, c.route);
        // A fresh folder for each case, so a file left by one cannot be blamed on the next.
        DataDir data;
        Hosts hosts(server);
        Menu m({.dataDir = data.path});
        atHome(m);
        // Held back for 6500, the answer can leave home without a card when atHome returns, so the
        // card gets up to 8 more seconds.
        if (std::string(c.what) == "slow")
            until(
                m, [&] { return m.find("moreApps_card") != nullptr; }, 8);
        EXPECT_FALSE(catalogue(m).hasServerData());
        EXPECT_EQ(cardIcon(m).rfind("moreApps/myImages/icon_", 0), 0u) << cardIcon(m);
        EXPECT_TRUE(strayFiles(data.path).empty());
        // Joined to the temporary folder, ../../escaped_icon.png would climb from there to the
        // data folder and on to its parent; the next check looks one level lower, in the data
        // folder itself.
        EXPECT_FALSE(std::filesystem::exists(data.path.parent_path() / "escaped_icon.png"));
        EXPECT_FALSE(std::filesystem::exists(data.path / "escaped_icon.png"));
        EXPECT_FALSE(m.app().settings().getRemoteDataStoredLocally().value_or(false));
    }
}

// The stored copy serves the later loads of the run that wrote it; the next run asks the server again.
TEST(CatalogueSources, TheStoredCopyServesOnlyTheRunThatWroteIt) {
    NetServer server;
    servePictures(server);
    server.route(catalogueRoute, serverCatalogue(server), "application/json");
    DataDir data;
    Hosts hosts(server);
    {
        Menu m({.dataDir = data.path});
        atHome(m);
        ASSERT_TRUE(catalogue(m).hasServerData());
        const int asked = server.requests();
        // The card loads again each time home shows; the copy stands in for the server's file.
        server.route(catalogueRoute, NetServer::Route{NetServer::answer(500, "gone")});
        ASSERT_NE(openCatalogue(m), nullptr);
        m.nav().backToHome();
        atHome(m);
        EXPECT_TRUE(catalogue(m).hasServerData());
        EXPECT_GE(server.requests(), asked);
    }
    // The file written by the first run is still in this folder and the server still answers 500,
    // so reading the old copy would show as server data.
    Menu next({.dataDir = data.path});
    atHome(next);
    EXPECT_FALSE(catalogue(next).hasServerData()) << "the server failed and the old copy was not read";
}

// The connection test of a home visit runs beside the frames: a probe host that takes the connect
// and never answers, or never even takes it, holds up no frame, and the card still comes.
TEST(CatalogueSources, AProbeHostThatNeverAnswersHoldsUpNoFrame) {
    const platform::testing::Blackhole silent;
    const platform::testing::LoopbackPort mute(true);
    for (const std::string& probe : {silent.host(), mute.host()}) {
        SCOPED_TRACE(probe);
        Hosts hosts({.probe = probe});
        DataDir data;
        Menu m({.dataDir = data.path});
        ASSERT_TRUE(m.waitFor("navHome"));
        std::chrono::steady_clock::duration longest{};
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // The loop is written out instead of using until(), because each step has to be timed by
        // itself; the sleep stays outside the measurement.
        while (std::chrono::steady_clock::now() < end && m.find("moreApps_card") == nullptr) {
            const auto started = std::chrono::steady_clock::now();
            m.step(1);
            longest = std::max(longest, std::chrono::steady_clock::now() - started);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_NE(m.find("moreApps_card"), nullptr);
        EXPECT_LT(longest, std::chrono::milliseconds(500));
    }
}

// However large the catalogue, what is kept stays within bounds: a body that is too long is bad data,
// the list holds its first apps and nothing else is kept of the others, and each text is cut, so that
// no frame decodes, sorts, lays out or draws more than that.
TEST(CatalogueSources, AHugeCatalogueIsKeptWithinItsLimits) {
    NetServer server;
    DataDir data;
    Hosts hosts(server);
    servePictures(server);
    // This app features "pond", whose icon is on the server; then the apps.
    auto catalogue = [&](const std::string& apps) {
        return R"({"graphicsDir": ")" + server.address("/img/") + R"(", "apps": {
            "quillomer": {"index": 3, "ios": {"appStoreLink": "h", "features": ["pond"]}},
            "pond": {"index": 2, "ios": {"appStoreLink": "h", "appIcon": "pond.png"}})" +
               apps + "}}";
    };
    // Apps in their shortest form.
    auto many = [&](int count) {
        std::string apps;
        for (int i = 0; i < count; ++i) {
            char name[16];
            // Five padded digits make the names sort like numbers; six characters and the
            // terminator fit the buffer.
            std::snprintf(name, sizeof name, "a%05d", i);
            apps += std::string(R"(,")") + name + R"(":{"index":1,"ios":{"appStoreLink":"h"}})";
        }
        return catalogue(apps);
    };
    struct Case {
        int apps;
        bool kept;  // false: the body is too long, the built-in catalogue serves
    };
    // An entry takes 48 bytes, so 5000 apps make about 240,000 and 20000 about 960,000. The limit
    // has to lie between the two, which the assertion on the size confirms before the run starts.
    for (const Case c : {Case{5000, true}, Case{20000, false}}) {
        SCOPED_TRACE(c.apps);
        const std::string body = many(c.apps);
        ASSERT_EQ(body.size() <= moreApps::maxCatalogueBytes, c.kept);
        server.route(catalogueRoute, body, "application/json");
        Menu m({.dataDir = data.path});
        atHome(m);
        moreApps::MoreApps& list = moretest::catalogue(m);
        ASSERT_EQ(list.hasServerData(), c.kept);
        if (!c.kept) {
            EXPECT_EQ(list.appList().size(), 5u);
            continue;
        }
        ASSERT_EQ(list.appList().size(), moreApps::maxListedApps);
        EXPECT_EQ(list.appList().front(), "quillomer");
        // quillomer and pond come first by index, then the fillers by name: a00000 to a00097 are
        // 98, which makes 100 in all.
        EXPECT_EQ(list.appList().back(), "a00097");
        const platform::FileRead copy =
            m.engine().files().read(platform::Folder::documents, "serverData.json", moreApps::maxCatalogueBytes);
        // In the served form 100 such entries are about 4,800 bytes, against some 240,000 in the
        // whole body, so this bound tells a trimmed copy from a full one.
        EXPECT_LT(copy.data.size(), 20000u) << "only the listed apps are kept";
    }

    // A title of 200 KB and a description of a few, in two-byte characters.
    auto text = [](std::size_t bytes) {
        // A round adds 6 bytes, as é takes two: text(3000) ends after 500 rounds at 3000,
        // text(200000) after 33,334 at 200,004.
        std::string t;
        while (t.size() < bytes) t += "\u00e9t\u00e9 ";
        return t;
    };
    server.route(catalogueRoute,
                 catalogue(R"(, "long": {"index": 1, "titles": [{"lang": "en_us", "text": ")" + text(200000) +
                           R"("}], "descriptions": [{"lang": "en_us", "text": ")" + text(3000) +
                           R"("}], "ios": {"appStoreLink": "h"}})"),
                 "application/json");
    Menu m({.dataDir = data.path});
    atHome(m);
    moreApps::MoreApps& list = moretest::catalogue(m);
    ASSERT_TRUE(list.hasServerData());
    const moreApps::AppDisplayData app = list.getAppData("long");
    ASSERT_TRUE(app.title && app.description);
    for (const std::string& cut : {*app.title, *app.description}) {
        EXPECT_LE(cut.size(), moreApps::maxTextBytes);
        // With characters of at most two bytes, a cut that respects them gives up one byte at
        // most, so the length is the limit or one less.
        EXPECT_GT(cut.size(), moreApps::maxTextBytes - 2);
        // 0xC3 is the first of the two UTF-8 bytes of é; ending on it would leave half a
        // character.
        EXPECT_NE(static_cast<unsigned char>(cut.back()), 0xC3) << "cut at a character's boundary";
    }
    ASSERT_NE(openCatalogue(m), nullptr);
    m.wait(400);
    for (const char* name : {"moreApps_description", "moreApps_app_title"}) {
        const auto* shown = dynamic_cast<const platform::Text*>(inRow(m, "long", name));
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_LE(shown->text().size(), moreApps::maxTextBytes) << name;
        // Even the longest kept text has to be laid out lower than the largest side a texture may
        // have.
        EXPECT_LT(shown->height(), platform::TextureCache::maxSide) << name;
    }
}

}  // namespace
}  // namespace moretest
