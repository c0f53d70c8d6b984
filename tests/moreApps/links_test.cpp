/*
 * Taps rows, icons, banners and video areas of the catalogue screen in a scripted run and checks
 * where a tap leads: the gate, an outside page, an alert, a popup, the platform's own player, or
 * nothing. Hosts is built before Menu, because the hosts are named through the environment.
 * Outcomes are read from the scene tree and from events(), whose entries valuesOf filters by kind.
 * The checks count on a read of the events taking them out, so a bare events(m) clears what came
 * before a tap.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include "more_apps_fixture.hpp"
#include "platform/player/full_screen_player.hpp"
#include "platform/video/video.hpp"

namespace moretest {
namespace {

const char* catalogueRoute = "/more-apps/data/more_apps_info.txt";

// A server catalogue of this app and "reel", whose video link is `video`.
std::string videoCatalogue(const NetServer& server, const std::string& video) {
    // The address and `video` are pasted in without escaping, so neither may hold a quote or a
    // backslash. Both platform blocks carry the link, because the tests run as android and as ios.
    return R"({"graphicsDir": ")" + server.address("/img/") + R"(", "apps": {
      "quillomer": {"index": 2, "ios": {"appStoreLink": "https://s.example/q", "appIcon": "q.png"},
                    "google": {"appStoreLink": "https://s.example/q", "appIcon": "q.png"}},
      "reel": {"index": 1, "titles": [{"lang": "en_us", "text": "Reel"}],
               "ios": {"acquireType": "get", "appStoreLink": "https://s.example/reel", "videoLink": ")" +
           video + R"(", "appIcon": "r.png"},
               "google": {"acquireType": "get", "appStoreLink": "https://s.example/reel", "videoLink": ")" +
           video + R"(", "appIcon": "r.png"}}}})";
}

void serveIcons(NetServer& server) {
    const std::string icon = bakedFile("moreApps/myImages/icon_snailpost.png");
    server.route("/img/q.png", icon, "image/png");
    server.route("/img/r.png", icon, "image/png");
}

// Values keep their order and are JSON text, as events() dumps them: a string x comes back as "x",
// with its quotes.
std::vector<std::string> valuesOf(const std::vector<std::pair<std::string, std::string>>& list,
                                  const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& [k, v] : list)
        if (k == kind) out.push_back(v);
    return out;
}

TEST(CatalogueLinks, AStoreLinkOpensOnlyBehindTheGateAndWithTheNetwork) {
    NetServer server;
    DataDir data;
    Hosts hosts(server);  // no catalogue on the server: the built-in one, online
    Menu m({.dataDir = data.path, .platform = "android"});
    atHome(m);
    ASSERT_NE(openCatalogue(m), nullptr);
    m.wait(600);
    events(m);
    m.tap(*inRow(m, "puddlehop", "moreApps_pill"));
    m.step(3);
    ASSERT_NE(m.find("parentLock"), nullptr);
    EXPECT_TRUE(valuesOf(events(m), "url").empty());
    // The back key closes only the gate; nothing opens.
    m.key("back");
    m.wait(300);
    EXPECT_EQ(m.find("parentLock"), nullptr);
    EXPECT_EQ(m.scene(), app::moreAppsScenePath);
    EXPECT_TRUE(valuesOf(events(m), "url").empty());
    // Through the gate the store opens.
    m.tap(*inRow(m, "puddlehop", "moreApps_pill"));
    m.step(3);
    passGate(m);
    EXPECT_EQ(valuesOf(events(m), "url"),
              std::vector<std::string>{"\"https://example.org/store/ios/puddlehop?id=1002\""});
    // An icon and a banner go the same way.
    m.tap(*inRow(m, "moonbakery", "moreApps_icon"));
    m.step(3);
    EXPECT_NE(m.find("parentLock"), nullptr);
    m.key("back");
    m.wait(300);
    // The banner is tapped as a point, halfway across the screen and halfway down the carousel, so
    // the tap hits whichever page stands there.
    const platform::Bounds banner = m.find("moreApps_carousel")->contentBounds();
    m.tapAt({m.app().screen().halfW, (banner.yMin + banner.yMax) / 2});
    m.step(3);
    EXPECT_NE(m.find("parentLock"), nullptr);
    // Covers the icon and the banner together, since the last read was before both taps; the gate
    // of the second is still open here.
    EXPECT_TRUE(valuesOf(events(m), "url").empty());
}

TEST(CatalogueLinks, OfflineThroughTheGateTheAlertSaysSoWithATitleOnlyInEnglish) {
    for (const char* locale : {"en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        const platform::testing::LoopbackPort refusing(false);
        // The web address stays empty and therefore unset, so the built-in catalogue supplies the
        // row. The port has to outlive the run, as both host names point at it.
        Hosts offline({.probe = refusing.host(), .reachability = refusing.host()});
        DataDir data;
        Menu m({.dataDir = data.path, .platform = "android", .locale = locale});
        atHome(m);
        ASSERT_NE(openCatalogue(m), nullptr);
        m.wait(600);
        m.tap(*inRow(m, "moonbakery", "moreApps_pill"));
        m.step(3);
        // The alert is due after the gate, and passGate ends with settle, which gives the refused
        // connection test real time to answer.
        passGate(m);
        const auto seen = events(m);
        EXPECT_TRUE(valuesOf(seen, "url").empty());
        const std::string message = m.app().language().getString("no internet b", "moreApps").text;
        // For en_US the text is "Warning: " plus the message, for de_DE the message alone; dump()
        // then adds the quotes that events() leaves on values.
        const std::string expected = std::string(locale) == "en_US" ? "Warning: " + message : message;
        EXPECT_EQ(valuesOf(seen, "alert"), std::vector<std::string>{nlohmann::json(expected).dump()});
    }
}

TEST(CatalogueLinks, AVideoFilePlaysInThePopupWithoutTheGateAndTheBackKeyClosesIt) {
    NetServer server;
    serveIcons(server);
    server.route("/v/reel.mp4", bakedFile("misc/navSplash/splash_640x480.mp4"), "video/mp4");
    server.route(catalogueRoute, videoCatalogue(server, server.address("/v/reel.mp4")), "application/json");
    DataDir data;
    Hosts hosts(server);
    Menu m({.dataDir = data.path, .platform = "android"});
    atHome(m);
    auto* screen = openCatalogue(m);
    ASSERT_NE(screen, nullptr);
    m.wait(400);
    m.tap(*inRow(m, "reel", "moreApps_watch_area"));
    m.step(3);
    // The connection test answers on a thread of its own, so stepping frames is not enough; real
    // time has to pass before the popup can be expected.
    settle(m);
    EXPECT_EQ(m.find("parentLock"), nullptr);
    ASSERT_NE(screen->popup(), nullptr);
    ASSERT_NE(screen->popupVideo(), nullptr);
    auto* view = dynamic_cast<platform::VideoView*>(screen->popupVideo()->view());
    ASSERT_NE(view, nullptr);
    // Ready, it plays in the window's centre and the spinner goes a second later.
    ASSERT_TRUE(until(
        m, [&] { return view->y() > 0; }, 10));
    const common::ScreenMetrics& s = m.app().screen();
    EXPECT_DOUBLE_EQ(view->y(), s.topEdge + s.screenH / 2);
    m.wait(1200);
    EXPECT_EQ(m.find("moreApps_popup_spinner")->alpha(), 0);
    m.key("back");
    m.wait(400);
    EXPECT_EQ(screen->popup(), nullptr);
    EXPECT_EQ(m.find("moreApps_popup"), nullptr);
    EXPECT_EQ(m.scene(), app::moreAppsScenePath);
    EXPECT_EQ(m.engine().videos().liveCount(), 0u);
}

TEST(CatalogueLinks, OnIosAVideoFilePlaysInThePlatformsPlayerAndNoPopupOpens) {
    NetServer server;
    serveIcons(server);
    server.route("/v/reel.mp4", bakedFile("misc/navSplash/splash_640x480.mp4"), "video/mp4");
    server.route(catalogueRoute, videoCatalogue(server, server.address("/v/reel.mp4")), "application/json");
    DataDir data;
    Hosts hosts(server);
    Menu m({.dataDir = data.path, .platform = "ios"});
    atHome(m);
    auto* screen = openCatalogue(m);
    ASSERT_NE(screen, nullptr);
    m.wait(400);
    m.tap(*inRow(m, "reel", "moreApps_watch_area"));
    // Looks among the stage root's direct children by type and gives null if none is a player. It
    // searches anew at each call, since a pointer kept across close() could outlive its object.
    auto player = [&]() -> platform::FullScreenPlayer* {
        platform::Group& root = m.engine().stage().root();
        for (std::size_t i = 0; i < root.numChildren(); ++i)
            if (auto* p = dynamic_cast<platform::FullScreenPlayer*>(&root.child(i))) return p;
        return nullptr;
    };
    ASSERT_TRUE(until(m, [&] { return player() != nullptr; }));
    EXPECT_EQ(screen->popup(), nullptr);
    EXPECT_EQ(m.find("parentLock"), nullptr);
    player()->close();
    m.step(2);
    EXPECT_EQ(player(), nullptr);
}

TEST(CatalogueLinks, AnOtherVideoLinkOpensOutsideBehindTheGateAndAFileAddressNeverPlays) {
    NetServer server;
    serveIcons(server);
    DataDir data;
    Hosts hosts(server);
    struct Case {
        std::string link;
        bool gate;
    };
    // The second link ends in .mp4 like a playable file and differs by its scheme, so the ending
    // alone must not start a player. The data folder is shared by both passes, which works because
    // a new run asks the server again.
    for (const Case& c : {Case{"https://w.example/watch?v=reel", true}, Case{"file:///etc/passwd.mp4", false}}) {
        SCOPED_TRACE(c.link);
        server.route(catalogueRoute, videoCatalogue(server, c.link), "application/json");
        Menu m({.dataDir = data.path, .platform = "android"});
        atHome(m);
        auto* screen = openCatalogue(m);
        ASSERT_NE(screen, nullptr);
        m.wait(400);
        events(m);
        m.tap(*inRow(m, "reel", "moreApps_watch_area"));
        m.step(3);
        EXPECT_EQ(m.find("parentLock") != nullptr, c.gate);
        if (c.gate) passGate(m);
        EXPECT_EQ(screen->popup(), nullptr);
        EXPECT_EQ(m.engine().videos().liveCount(), 0u);
        const auto urls = valuesOf(events(m), "url");
        EXPECT_EQ(urls.size(), c.gate ? 1u : 0u);
    }
}

TEST(CatalogueLinks, ALateReachabilityAnswerAfterTheScreenWentDoesNothing) {
    NetServer server;
    serveIcons(server);
    server.route(catalogueRoute, videoCatalogue(server, server.address("/v/reel.mp4")), "application/json");
    platform::testing::Blackhole slow;
    DataDir data;
    // Only the watched host is silent: the catalogue and the connection test of the home visit are
    // answered, so the reel row appears, while the tap is left waiting.
    Hosts hosts({.webUrl = server.address("/"), .probe = Hosts::hostOf(server), .reachability = slow.host()});
    Menu m({.dataDir = data.path});
    atHome(m);
    ASSERT_NE(openCatalogue(m), nullptr);
    m.wait(400);
    events(m);
    m.tap(*inRow(m, "reel", "moreApps_watch_area"));
    // Two frames let the tap start its check; going home then takes the screen away before an
    // answer can come.
    m.step(2);
    m.nav().backToHome();
    ASSERT_TRUE(m.waitFor("navHome"));
    // Longer than the watch waits for its host.
    until(
        m, [] { return false; }, 6);
    // A callback that still held the old screen would show here as a popup, an alert or a live
    // video.
    EXPECT_EQ(m.find("moreApps_popup"), nullptr);
    EXPECT_TRUE(valuesOf(events(m), "alert").empty());
    EXPECT_EQ(m.engine().videos().liveCount(), 0u);
}

}  // namespace
}  // namespace moretest
