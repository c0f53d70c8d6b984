#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "menu_fixture.hpp"
#include "moreApps/code/more_apps.hpp"
#include "moreApps/code/nav_more_apps.hpp"
#include "net_server.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/net/network.hpp"

namespace moretest {

using menutest::DataDir;
using menutest::Menu;
using menutest::MenuOptions;
using platform::testing::NetServer;

// The maker's host, the probe and the watched host, named by the environment for one test; unset
// before and after it, so the next app makes no network call.
class Hosts {
  public:
    struct Names {
        std::string webUrl, probe, reachability;
    };
    explicit Hosts(const Names& n = {}) {
        clear();
        set("QUILLOMER_WEB_URL", n.webUrl);
        set("QUILLOMER_PROBE_HOST", n.probe);
        set("QUILLOMER_REACHABILITY_HOST", n.reachability);
    }
    // Every host on the server.
    explicit Hosts(const NetServer& server) : Hosts(Names{server.address("/"), hostOf(server), hostOf(server)}) {}
    ~Hosts() { clear(); }
    Hosts(const Hosts&) = delete;
    Hosts& operator=(const Hosts&) = delete;

    static std::string hostOf(const NetServer& server) {
        return server.address("").substr(std::string("http://").size());
    }

  private:
    static void set(const char* name, const std::string& value) {
        if (!value.empty()) setenv(name, value.c_str(), 1);
    }
    static void clear() {
        for (const char* name : {"QUILLOMER_WEB_URL", "QUILLOMER_PROBE_HOST", "QUILLOMER_REACHABILITY_HOST"})
            unsetenv(name);
    }
};

inline std::string bakedFile(const std::string& name) {
    const char* assets = std::getenv("QUILLOMER_ASSETS");
    std::ifstream in(std::filesystem::path(assets != nullptr ? assets : "") / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline moreApps::MoreApps& catalogue(Menu& m) {
    return static_cast<moreApps::MoreApps&>(*m.nav().moreAppsFile);
}

// Steps frames until the condition holds, giving the network real time; false after `seconds`.
inline bool until(Menu& m, const std::function<bool()>& done, double seconds = 4) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        m.step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// The picture the home card shows, once it is built.
inline std::string cardIcon(Menu& m) {
    const auto* icon = dynamic_cast<const platform::Image*>(m.find("moreApps_card_icon"));
    return icon != nullptr ? icon->file() : "";
}

// Steps until the network has been quiet for a while of real time: connection tests run on
// threads of their own and start their transfers when they answer.
inline void untilQuiet(Menu& m, double seconds = 8) {
    int quiet = 0;
    until(
        m, [&] { return (quiet = m.engine().network().pending() == 0 ? quiet + 1 : 0) >= 50; }, seconds);
}

// Home, with the card's load done (the card built or not).
inline void atHome(Menu& m) {
    ASSERT_TRUE(m.waitFor("navHome"));
    m.wait(800);
    untilQuiet(m);
    m.wait(400);
}

// The catalogue screen through the card.
inline moreApps::NavMoreApps* openCatalogue(Menu& m) {
    const platform::DisplayObject* card = m.find("moreApps_card");
    if (card == nullptr) return nullptr;
    m.tap(*card);
    if (!m.waitFor(app::moreAppsScenePath)) return nullptr;
    // The list may wait for the connection test.
    auto* screen = m.current<moreApps::NavMoreApps>();
    if (screen != nullptr) until(m, [&] { return screen->list() != nullptr; });
    return screen;
}

inline std::vector<std::pair<std::string, std::string>> events(Menu& m) {
    std::vector<std::pair<std::string, std::string>> out;
    const nlohmann::json answer = m.run("events");
    for (const auto& e : answer["events"]) out.emplace_back(e["kind"], e["value"].dump());
    return out;
}

inline int countKind(const std::vector<std::pair<std::string, std::string>>& list, const std::string& kind) {
    int n = 0;
    for (const auto& [k, v] : list) n += k == kind ? 1 : 0;
    return n;
}

// Every file the run left under the data folder lies in one of the app's folders.
inline std::vector<std::string> strayFiles(const std::filesystem::path& dataDir) {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name != "documents" && name != "temporary" && name != "photos") stray.push_back(name);
    }
    return stray;
}

}  // namespace moretest

namespace moretest {

// The first object of that name inside a group.
inline platform::DisplayObject* findIn(platform::DisplayObject* o, const std::string& name) {
    if (o == nullptr) return nullptr;
    if (o->name() == name) return o;
    if (auto* g = dynamic_cast<platform::Group*>(o))
        for (std::size_t i = 0; i < g->numChildren(); ++i)
            if (auto* hit = findIn(&g->child(i), name)) return hit;
    return nullptr;
}

inline platform::DisplayObject* inRow(Menu& m, const std::string& app, const std::string& name) {
    return findIn(m.find("moreApps_row_" + app), name);
}

// Steps for a fifth of a second of real time, in which a connection test on the loopback answers.
inline void settle(Menu& m) {
    until(
        m, [] { return false; }, 0.2);
}

// Holds the number the open gate names until it lets through.
inline void passGate(Menu& m) {
    const auto* text = dynamic_cast<platform::Text*>(m.find("parentLock_instruction"));
    ASSERT_NE(text, nullptr);
    for (int n = 1; n <= 9; ++n) {
        if (m.app().language().getString("press " + std::to_string(n)).text != text->text()) continue;
        m.down(Menu::centre(*m.find("parentLock_number_" + std::to_string(n))));
        m.wait(3000);
        m.up();
        m.wait(300);
        settle(m);
        return;
    }
    ADD_FAILURE() << "no number is named by " << text->text();
}

}  // namespace moretest
