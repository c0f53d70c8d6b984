#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/scene_list.hpp"
#include "drive/driver.hpp"
#include "drive/game_app.hpp"
#include "platform/display/group.hpp"
#include "platform/engine.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/native_ui.hpp"
#include "screens/nav_home.hpp"

namespace apptest {

using nlohmann::json;

// A scratch data folder for one test.
struct DataDir {
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillomer-app-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
        std::filesystem::create_directories(path / "documents");
    }
    ~DataDir() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    std::filesystem::path path;
};

// What an engine of its own needs, for a test that runs the app without the driver.
inline platform::Services plainServices(const DataDir& data) {
    platform::Services services;
    if (const char* assets = std::getenv("QUILLOMER_ASSETS")) services.assets = assets;
    services.documents = data.path / "documents";
    return services;
}

inline drive::DriveOptions gameOptions(const std::filesystem::path& dataDir = {}) {
    drive::DriveOptions o;
    o.dataDir = dataDir;
    if (const char* assets = std::getenv("QUILLOMER_ASSETS")) o.assets = assets;
    return o;
}

// The game on the driver, with helpers that read it the way a test asks and walk its screens the way a
// child does, tapping their buttons where the driver's tree shows them.
class Game {
  public:
    explicit Game(drive::DriveOptions options) : driver_(std::move(options), drive::makeGameApp()) {}

    json run(const std::string& line) {
        json answer = driver_.run(line);
        EXPECT_EQ(answer.value("ok", false), true) << line << ": " << answer.dump();
        return answer;
    }
    app::App& app() { return *drive::gameOf(driver_.app()); }
    drive::Driver& driver() { return driver_; }
    app::Navigation& nav() { return app().navigation(); }
    platform::Engine& engine() { return driver_.engine(); }
    std::string scene() { return engine().scenes().currentName(); }
    template <typename Scene>
    Scene* current() {
        return dynamic_cast<Scene*>(engine().scenes().current());
    }
    bool quit() { return engine().nativeUi().quitRequested(); }

    // Steps until the scene has entered and nothing blocks touches; false after `limit` frames.
    bool waitFor(const std::string& name, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (scene() == name && !engine().scenes().changing() && !nav().blocked()) return true;
            run("step 1");
        }
        return false;
    }

    // Steps until `done` holds; false after `limit` frames.
    bool until(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            run("step 1");
        }
        return done();
    }

    // Home once its buttons act: the splash over and the grown-ups' tag come down.
    bool atHome() {
        return waitFor("navHome") && until([&] {
                   const auto* home = current<screens::NavHome>();
                   return home != nullptr && home->ready();
               });
    }
    // From home, through its play button.
    bool toGallery() {
        if (!atHome()) return false;
        tap("home_play");
        return waitFor("navCharacters");
    }
    // From the gallery: its first creature, or the plus for a new one when it has none. The loading screen
    // follows, then the play scene.
    void chooseFirst() {
        ASSERT_TRUE(waitFor("navCharacters"));
        std::string frame;
        ASSERT_TRUE(until([&] {
            for (const char* name : {"gallery_creature_1", "gallery_plus"})
                if (frame.empty() && shows(name)) frame = name;
            return !frame.empty();
        }));
        tap(frame);
    }
    // From home, through the grown-ups' tag and the gate, when it asks, held on the number it names.
    bool toParents() {
        if (!atHome()) return false;
        tap("home_parents");
        run("step 2");
        if (const std::vector<platform::Point> hold = gateHold(); !hold.empty()) {
            run("down 1 " + std::to_string(hold.front().x) + " " + std::to_string(hold.front().y));
            run("step " + std::to_string(hold.size()));
            run("up 1");
        }
        return waitFor("navParents");
    }
    // While the gate asks: a finger's way that holds the number it names, one point a frame; else none.
    std::vector<platform::Point> gateHold() {
        const drive::MonkeyView view = driver_.app().monkeyView();
        return view.aims.empty() ? std::vector<platform::Point>{} : view.aims.front();
    }
    // From home, through the card of other apps once it has come up.
    bool toMoreApps() {
        if (!atHome() || !until([&] { return countOf("moreApps_card") > 0; })) return false;
        run("step 15");
        tap("moreApps_card");
        return waitFor(app::moreAppsScenePath);
    }

    // Where a named object lies, from the driver's tree.
    std::pair<double, double> centreOf(const std::string& name) {
        const json tree = run("tree");
        for (const auto& o : tree["objects"]) {
            if (o.value("name", "") == name && o.value("shown", false)) {
                const auto& b = o["bounds"];
                return {(b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2};
            }
        }
        ADD_FAILURE() << "no shown object named " << name;
        return {-1000, -1000};
    }
    bool shows(const std::string& name) {
        const json tree = run("tree");
        for (const auto& o : tree["objects"])
            if (o.value("name", "") == name && o.value("shown", false)) return true;
        return false;
    }
    int countOf(const std::string& name) {
        int n = 0;
        const json tree = run("tree");
        for (const auto& o : tree["objects"]) n += o.value("name", "") == name ? 1 : 0;
        return n;
    }
    void tap(const std::string& name) {
        const auto [x, y] = centreOf(name);
        run("tap " + std::to_string(x) + " " + std::to_string(y));
    }
    // The icon's centre as two words of a command.
    std::pair<std::string, std::string> iconCentre() {
        const platform::Bounds b = nav().getBackIcon()->group()->contentBounds();
        return {std::to_string((b.xMin + b.xMax) / 2), std::to_string((b.yMin + b.yMax) / 2)};
    }
    void tapIcon() {
        const auto [x, y] = iconCentre();
        run("tap " + x + " " + y);
    }
    void key(const std::string& name) {
        run("key " + name);
        run("step 1");
    }

  private:
    drive::Driver driver_;
};

}  // namespace apptest
