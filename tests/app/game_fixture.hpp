#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.hpp"
#include "drive/driver.hpp"
#include "drive/game_app.hpp"
#include "platform/display/group.hpp"
#include "platform/engine.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/native_ui.hpp"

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

// The game on the driver, with helpers that read it the way a test asks. The scene-flow tests tap
// through the stand-in screens, whose buttons are plain and named.
class Game {
  public:
    explicit Game(drive::DriveOptions options, drive::Screens screens = drive::Screens::standIns)
        : driver_(std::move(options), drive::makeGameApp(screens)) {}

    json run(const std::string& line) {
        json answer = driver_.run(line);
        EXPECT_EQ(answer.value("ok", false), true) << line << ": " << answer.dump();
        return answer;
    }
    app::App& app() { return *drive::gameOf(driver_.app()); }
    app::Navigation& nav() { return app().navigation(); }
    platform::Engine& engine() { return driver_.engine(); }
    std::string scene() { return engine().scenes().currentName(); }
    bool quit() { return engine().nativeUi().quitRequested(); }

    // Steps until the scene has entered and nothing blocks touches; false after `limit` frames.
    bool waitFor(const std::string& name, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (scene() == name && !engine().scenes().changing() && !nav().blocked()) return true;
            run("step 1");
        }
        return false;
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
