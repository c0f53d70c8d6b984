#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "../platform/net_server.hpp"
#include "app/back_icon.hpp"
#include "menu_fixture.hpp"
#include "platform/display/text.hpp"
#include "screens/nav_parents.hpp"

namespace menutest {
namespace {

using screens::NavParents;

// Home, then the grown-ups' tag (without the gate), and the page settled at its top.
NavParents* toParents(Menu& m) {
    if (!m.waitFor("navHome")) return nullptr;
    m.wait(700);
    m.tap(*m.find("home_parents"));
    if (!m.waitFor("navParents")) return nullptr;
    m.wait(2100);
    return m.current<NavParents>();
}

MenuOptions noGate(MenuOptions o = {}) {
    o.flags.emplace("parentsGate", "false");
    return o;
}

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void tapIcon(Menu& m) {
    m.tap(*m.nav().getBackIcon()->group());
}

// Sets the page's y at once, as a finished scroll would leave it.
void scrollTo(Menu& m, NavParents& p, double y) {
    m.app().slots().cancelAllTrans(p.page());
    p.page()->setY(y);
}

TEST(Parents, TogglesChangeTheSettingsAtOnceAndTheFileOnlyWhenTheAreaIsLeft) {
    DataDir data;
    Menu m(noGate({.dataDir = data.path}));
    NavParents* p = toParents(m);
    ASSERT_NE(p, nullptr);
    const auto file = data.path / "documents" / "quillomersettings.json";
    const std::string before = read(file);
    app::Settings& s = m.app().settings();
    for (const char* id : {"savePhotos", "vegetarian", "helpEnabled", "autoSaveEnabled"}) {
        SCOPED_TRACE(id);
        const bool was = m.find(std::string("tick_") + id)->visible();
        m.tap(*m.find(std::string("toggle_button_") + id));
        EXPECT_NE(m.find(std::string("tick_") + id)->visible(), was);
    }
    EXPECT_FALSE(s.getSavePhotos());
    EXPECT_TRUE(s.getVegetarian());
    EXPECT_FALSE(s.getHelpEnabled());
    EXPECT_FALSE(s.getAutoSaveEnabled());
    // Twice is back as it was.
    m.tap(*m.find("toggle_button_savePhotos"));
    EXPECT_TRUE(s.getSavePhotos());
    EXPECT_EQ(read(file), before);

    tapIcon(m);
    ASSERT_TRUE(m.waitFor("navHome"));
    const json saved = json::parse(read(file));
    EXPECT_EQ(saved["savePhotos"], true);
    EXPECT_EQ(saved["vegetarian"], true);
    EXPECT_EQ(saved["helpEnabled"], false);
    EXPECT_EQ(saved["autoSaveEnabled"], false);
    EXPECT_EQ(saved["musicEnabled"], true);
}

TEST(Parents, AButtonActsOnlyWellBelowTheTabs) {
    Menu m(noGate());
    NavParents* p = toParents(m);
    ASSERT_NE(p, nullptr);
    platform::DisplayObject& button = *m.find("toggle_button_vegetarian");
    const double centre = button.localToContent({0, 0}).y - p->page()->y();  // in the page
    // The lower part of the button shows below the tabs in both cases; only the second acts.
    for (const double below : {10.0, 30.0}) {
        scrollTo(m, *p, p->contentTop() + below - centre);
        m.step(1);
        m.tapAt({button.localToContent({0, 0}).x, p->contentTop() + 80});
        EXPECT_EQ(m.app().settings().getVegetarian(), below > 20) << below;
    }
}

TEST(Parents, ThePageFlingsByItsLastMoveAndStopsWhenTheFingerRested) {
    Menu m(noGate());
    NavParents* p = toParents(m);
    ASSERT_NE(p, nullptr);
    platform::Group& page = *p->page();
    ASSERT_NEAR(page.y(), p->contentTop(), 1e-6);
    // Upwards by 30 a frame, then let go at once: 600 further in 1200 ms.
    const double x = 1300;
    double y = 1500;
    m.down({x, y});
    m.step(1);
    for (int i = 0; i < 4; ++i) {
        y -= 30;
        m.move({x, y});
        m.step(1);
    }
    const double released = page.y();
    EXPECT_NEAR(released, p->contentTop() - 120, 1e-6);
    m.up();
    m.wait(1200);
    EXPECT_NEAR(page.y(), released - 600, 1);

    // The same, but the finger rests a frame before it lifts: the page stays.
    m.down({x, y});
    m.step(1);
    m.move({x, y - 30});
    m.step(2);
    const double rested = page.y();
    m.up();
    m.wait(500);
    EXPECT_NEAR(page.y(), rested, 1e-6);

    // A long drag ends at the lowest place, where the page's end lies 350 below the screen.
    m.down({x, 1800});
    m.step(1);
    for (int i = 1; i <= 40; ++i) {
        m.move({x, 1800 - 1000.0 * i});
        m.step(1);
    }
    m.step(1);
    m.up();
    m.wait(2100);
    EXPECT_NEAR(page.y(), p->pageMinY(), 1e-6);
    EXPECT_NEAR(page.contentBounds().yMax, m.app().screen().botEdge + 350, 1);
}

TEST(Parents, TheOpeningPageGlidesUpIntoPlace) {
    Menu m(noGate());
    ASSERT_TRUE(m.waitFor("navHome"));
    m.wait(700);
    m.tap(*m.find("home_parents"));
    m.step(1);
    auto* p = m.current<NavParents>();
    ASSERT_NE(p, nullptr);
    const double range = p->contentTop() - p->pageMinY();
    ASSERT_GT(range, 1000) << p->pageHeight();
    EXPECT_LT(p->page()->y(), p->contentTop() - range / 4);  // opened half way down, gliding up
    m.wait(2500);
    EXPECT_NEAR(p->page()->y(), p->contentTop(), 1e-6);
    // The selected tab again changes nothing.
    scrollTo(m, *p, p->contentTop() - 400);
    m.tap(*m.find("parents_tab_settings"));
    m.wait(300);
    EXPECT_NEAR(p->page()->y(), p->contentTop() - 400, 1e-6);
}

// The contrast of two colours as a reader sees it, from 1 to 21.
double contrast(const platform::Color& a, const platform::Color& b) {
    const auto luminance = [](const platform::Color& c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each tab's label and arrow read at 4.5:1 or more on the bar and on the selected tab's highlight.
TEST(Parents, TheTabLabelsReadOnTheBarAndOnTheSelectedTab) {
    Menu m(noGate());
    ASSERT_NE(toParents(m), nullptr);
    const platform::Color bar = m.find("parents_tab_bar")->fill();
    for (const char* id : {"parents_tab_settings", "parents_tab_more info"}) {
        SCOPED_TRACE(id);
        const auto& tab = dynamic_cast<const platform::Group&>(*m.find(id));
        ASSERT_EQ(tab.numChildren(), 3U);
        const platform::Color highlight = tab.child(0).fill();
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_GE(contrast(tab.child(i).fill(), bar), 4.5);
            EXPECT_GE(contrast(tab.child(i).fill(), highlight), 4.5);
        }
    }
}

TEST(Parents, TheSoundPopupDimsTheWholeScreenBelowTheHeaderAndTheDeviceKeyClosesOnlyIt) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{768, 1024}, Case{2048, 1152}, Case{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The device's back key is the delete key on macOS.
        Menu m(noGate({.width = c.w, .height = c.h, .platform = "macos"}));
        NavParents* p = toParents(m);
        ASSERT_NE(p, nullptr);
        const common::ScreenMetrics& s = m.app().screen();
        scrollTo(m, *p, s.botEdge - 1200 - NavParents::settingsPageH);
        m.step(1);
        m.tap(*m.find("parents_sound_link"));
        m.wait(300);
        ASSERT_TRUE(p->soundPopupOpen());
        const platform::Bounds b = m.find("parents_sound_backdrop")->contentBounds();
        EXPECT_LE(b.xMin, s.leftEdge);
        EXPECT_GE(b.xMax, s.rightEdge);
        EXPECT_NEAR(b.yMin, s.topEdge + p->headerH(), 1e-6);
        EXPECT_NEAR(b.yMax, s.botEdge, 1e-6);
        // Nothing below it takes a touch, at either end of the screen.
        for (const double x : {s.leftEdge + 5, s.rightEdge - 5}) {
            m.tapAt({x, s.topEdge + p->headerH() + 75});
            EXPECT_FALSE(p->moreInfoSelected()) << x;
        }

        m.key("deleteBack");
        m.wait(200);
        EXPECT_FALSE(p->soundPopupOpen());
        EXPECT_EQ(m.scene(), "navParents");
        // Its close area closes it too; with it open the icon still leaves.
        m.tap(*m.find("parents_sound_link"));
        m.wait(300);
        m.tap(*m.find("parents_sound_close"));
        m.wait(200);
        EXPECT_FALSE(p->soundPopupOpen());
        m.tap(*m.find("parents_sound_link"));
        m.wait(300);
        tapIcon(m);
        EXPECT_TRUE(m.waitFor("navHome"));
    }
}

TEST(Parents, OnAndroidThereIsNoSoundLinkNorPhotoNote) {
    Menu m(noGate({.platform = "android"}));
    ASSERT_NE(toParents(m), nullptr);
    for (const char* name : {"parents_sound_band", "parents_sound_link", "parents_photos_note"})
        EXPECT_EQ(m.find(name), nullptr) << name;
    m.key("back");
    EXPECT_TRUE(m.waitFor("navHome"));
}

// The maker's pages come from a server on the loopback address, named by the environment; without a server no
// host is named. What the environment held before comes back afterwards.
class HostsFromServer {
  public:
    explicit HostsFromServer(const platform::testing::NetServer* server) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        if (server == nullptr) return;
        const std::string hostPort = server->address("").substr(std::string("http://").size());
        setenv("QUILLOMER_WEB_URL", server->address("/").c_str(), 1);
        setenv("QUILLOMER_REACHABILITY_HOST", hostPort.c_str(), 1);
        setenv("QUILLOMER_PROBE_HOST", hostPort.c_str(), 1);
    }
    ~HostsFromServer() {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (saved_[i])
                setenv(names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    HostsFromServer(const HostsFromServer&) = delete;
    HostsFromServer& operator=(const HostsFromServer&) = delete;

  private:
    static constexpr const char* names[] = {"QUILLOMER_WEB_URL", "QUILLOMER_REACHABILITY_HOST", "QUILLOMER_PROBE_HOST"};
    std::vector<std::optional<std::string>> saved_;
};

bool shown(Menu& m, const char* name) {
    const platform::DisplayObject* o = m.find(name);
    return o != nullptr && o->visible();
}

// The loopback server answers in real time, however fast the frames run: steps until the page is
// there or five seconds have passed.
void stepUntil(Menu& m, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
        m.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(Parents, MoreInfoLoadsTheStoresPageOnceTheInternetAnswers) {
    struct Case {
        const char* platform;
        const char* store;
        const char* path;
    };
    for (const Case c : {Case{"linux", "none", "/moreinfo-itunes"}, Case{"android", "google", "/moreinfo-googleplay"},
                         Case{"android", "amazon", "/moreinfo-amazon"}}) {
        SCOPED_TRACE(c.path);
        platform::testing::NetServer server;
        server.route(c.path, "<html><body><h1>Made with care</h1><p>Hello.</p></body></html>", "text/html");
        const HostsFromServer hosts(&server);
        Menu m(noGate({.platform = c.platform, .store = c.store}));
        NavParents* p = toParents(m);
        ASSERT_NE(p, nullptr);
        m.tap(*m.find("parents_tab_more info"));
        m.wait(200);
        EXPECT_TRUE(shown(m, "parents_internet_required"));
        EXPECT_EQ(p->webView(), nullptr);
        m.wait(1200);
        stepUntil(m, [p] { return p->webView() != nullptr && !p->webView()->isLoading() && p->webView()->page(); });
        ASSERT_NE(p->webView(), nullptr);
        EXPECT_EQ(p->webView()->url(), server.address(c.path));
        EXPECT_NE(p->webView()->page(), nullptr);
        EXPECT_FALSE(shown(m, "parents_no_internet"));
        EXPECT_FALSE(shown(m, "parents_internet_required"));

        // Again: the page goes, the wait shows and a new test runs after the pause.
        m.tap(*m.find("parents_tab_more info"));
        m.wait(200);
        EXPECT_EQ(p->webView(), nullptr);
        EXPECT_TRUE(shown(m, "parents_internet_required"));
        m.wait(1200);
        stepUntil(m, [p] { return p->webView() != nullptr; });
        EXPECT_NE(p->webView(), nullptr);

        // Back to the settings: the panel fades and takes nothing more.
        m.tap(*m.find("parents_tab_settings"));
        m.wait(400);
        EXPECT_EQ(p->webView(), nullptr);
        EXPECT_DOUBLE_EQ(m.find("parents_web_panel")->alpha(), 0);
        m.tap(*m.find("toggle_button_vegetarian"));
        EXPECT_TRUE(m.app().settings().getVegetarian());
    }
}

// A probe and a watched host that refuse: no internet. With no host set the network cannot be tested,
// which counts as online: the page is asked for.
TEST(Parents, ARefusingHostMakesMoreInfoSayThereIsNoInternetAndNoHostCountsAsOnline) {
    const platform::testing::LoopbackPort refusing(false);
    const std::string host = refusing.host();
    for (const char* platformName : {"linux", "android"}) {
        for (const bool hostSet : {true, false}) {
            SCOPED_TRACE(std::string(platformName) + (hostSet ? " refusing host" : " no host"));
            const HostsFromServer hosts(nullptr);
            if (hostSet) {
                setenv("QUILLOMER_REACHABILITY_HOST", host.c_str(), 1);
                setenv("QUILLOMER_PROBE_HOST", host.c_str(), 1);
            }
            Menu m(noGate({.platform = platformName}));
            NavParents* p = toParents(m);
            ASSERT_NE(p, nullptr);
            m.tap(*m.find("parents_tab_more info"));
            m.wait(1600);
            stepUntil(m, [&] { return shown(m, "parents_no_internet") || p->webView() != nullptr; });
            EXPECT_EQ(shown(m, "parents_no_internet"), hostSet);
            EXPECT_FALSE(shown(m, "parents_internet_required"));
            EXPECT_EQ(p->webView() == nullptr, hostSet);
            // Leaving closes the panel; a settings tab is selected on the next visit.
            tapIcon(m);
            ASSERT_TRUE(m.waitFor("navHome"));
        }
    }
}

TEST(Parents, WithoutOutsideLinksThereIsNoMoreInfoTabAndTheProductLinkIsDeadButKeepsItsPlace) {
    platform::testing::NetServer server;
    const HostsFromServer hosts(&server);
    double titleY[2] = {0, 0};
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "links allowed" : "no outside links");
        Menu m(noGate({.store = allowed ? "none" : "samsung"}));
        NavParents* p = toParents(m);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(m.find("parents_tab_more info")->visible(), allowed);
        EXPECT_EQ(m.find("parents_link")->visible(), allowed);
        titleY[allowed ? 0 : 1] = m.find("tutorial_entry_1")->y();
        // The link scrolled to the middle of the screen, and tapped.
        platform::DisplayObject& link = *m.find("parents_link_button");
        const double at = link.localToContent({0, 0}).y - p->page()->y();
        scrollTo(m, *p, m.app().screen().halfH - at);
        m.step(1);
        m.run("events");
        m.tapAt({400, m.app().screen().halfH + 30});
        const json events = m.run("events")["events"];
        int urls = 0;
        for (const auto& e : events) {
            if (e.value("kind", "") != "url") continue;
            ++urls;
            EXPECT_EQ(e.value("value", ""), server.address("/quillomer"));
        }
        EXPECT_EQ(urls, allowed ? 1 : 0);
    }
    EXPECT_DOUBLE_EQ(titleY[0], titleY[1]);
}

TEST(Parents, TheHeaderAndItsLogoByScreen) {
    struct Case {
        int w, h, notch;
        double headerH, logoBelowMiddle, logoScale;
    };
    for (const Case c : {Case{768, 1024, 0, 260, 0, 1}, Case{1080, 2400, 90, 350, 70, 0.95}}) {
        SCOPED_TRACE(c.notch);
        Menu m(noGate({.width = c.w, .height = c.h, .notch = c.notch}));
        NavParents* p = toParents(m);
        ASSERT_NE(p, nullptr);
        const common::ScreenMetrics& s = m.app().screen();
        EXPECT_EQ(p->headerH(), c.headerH);
        EXPECT_NEAR(p->contentTop(), s.topEdge + c.headerH + 150, 1e-6);
        const platform::DisplayObject& logo = *m.find("parents_maker_logo");
        EXPECT_NEAR(logo.y(), s.topEdge + c.headerH / 2 + c.logoBelowMiddle, 1e-6);
        EXPECT_DOUBLE_EQ(logo.xScale(), c.logoScale);
        // The back icon stands in the header, beside the logo.
        const platform::Bounds icon = m.nav().getBackIcon()->group()->contentBounds();
        EXPECT_LT(icon.yMax, s.topEdge + c.headerH);
        EXPECT_LT(icon.xMax, logo.contentBounds().xMin);
    }
}

TEST(ParentsInfo, TheInformationTextKeepsItsGapBelowItsPictureWithEitherImageSet) {
    struct Case {
        int w, h;
        const char* sizeClass;
        double gap;
    };
    // 768 x 1024 draws the half-size pictures, 1536 x 2048 the full ones.
    std::vector<double> largeTextY;
    for (const Case c : {Case{768, 1024, "large", 70}, Case{1536, 2048, "large", 70}, Case{1200, 1920, "medium", 70},
                         Case{1080, 2400, "small", 150}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Menu m(noGate({.width = c.w, .height = c.h}));
        ASSERT_NE(toParents(m), nullptr);
        ASSERT_EQ(m.app().screen().sizeClass(), c.sizeClass);
        const platform::DisplayObject& picture = *m.find("tutorial_basic-info");
        const double shownH = picture.height() * picture.yScale();
        EXPECT_NEAR(shownH, 366, 1);
        EXPECT_NEAR(picture.width() * picture.xScale(), 500, 1);
        const double textY = m.find("infoText1")->y();
        EXPECT_NEAR(textY - (picture.y() + shownH / 2), c.gap, 1);
        if (std::string(c.sizeClass) == "large") largeTextY.push_back(textY);
    }
    ASSERT_EQ(largeTextY.size(), 2U);
    EXPECT_NEAR(largeTextY[0], largeTextY[1], 1);
}

// Every text of the area, in every language: none is empty, so no id is misspelt or missing.
TEST(ParentsInfo, EveryTextShowsInEveryLanguage) {
    for (const char* locale :
         {"zh_CN", "de_DE", "nl_NL", "en_US", "es_ES", "fr_FR", "it_IT", "ja_JP", "ko_KR", "pt_BR", "sv_SE"}) {
        SCOPED_TRACE(locale);
        Menu m(noGate({.locale = locale}));
        ASSERT_NE(toParents(m), nullptr);
        int texts = 0;
        std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
            if (const auto* t = dynamic_cast<const platform::Text*>(&o)) {
                ++texts;
                EXPECT_FALSE(t->text().empty()) << (t->name().empty() ? "a text" : t->name());
            }
            if (const auto* g = dynamic_cast<const platform::Group*>(&o))
                for (std::size_t i = 0; i < g->numChildren(); ++i) walk(g->child(i));
        };
        walk(*m.find("parents_page")->parent());
        // Two tabs, four toggles, the sound link and its note, two panel texts, and the information page's 23.
        EXPECT_EQ(texts, 33);
    }
}

}  // namespace
}  // namespace menutest
