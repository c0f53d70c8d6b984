/*
 * Runs the app with its menu screens inside a drive::Driver, so tests can act on it by text
 * commands and look at the result. Menu turns its options into DriveOptions and hands the driver a
 * MenuApp, whose start() builds the game. Input and frames go through run(), which checks each
 * answer, while app(), nav(), engine() and find() read the live objects directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/app.hpp"
#include "drive/driver.hpp"
#include "game_fixture.hpp"
#include "platform/display/group.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/native_ui.hpp"
#include "wiring/game_scenes.hpp"

namespace menutest {

using nlohmann::json;

// The game with its real menu screens on the driver.
class MenuApp : public drive::App {
  public:
    explicit MenuApp(misc::VideoMaker videos) : videos_(std::move(videos)) {}
    void start(platform::Engine& engine, const drive::DriveOptions& options) override {
        // The game exists only from here on, and Menu::app() dereferences it unchecked, so the
        // driver must have called start() before that.
        game =
            std::make_unique<app::App>(engine, app::AppOptions{.testMode = options.testProfile, .flags = options.flags},
                                       wiring::gameScenes(videos_));
        game->start();
    }
    std::unique_ptr<app::App> game;

  private:
    misc::VideoMaker videos_;
};

// A scratch data folder holding a copy of the saved-creature fixtures.
inline void copySavedCreatures(const std::filesystem::path& dataDir) {
    const char* fixtures = std::getenv("QUILLOMER_FIXTURES");
    // With the variable unset nothing is copied and no error is raised. Otherwise
    // dataDir/documents must already exist and hold none of these names, since copy_file throws on
    // either.
    if (fixtures == nullptr) return;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(fixtures) / "documents"))
        std::filesystem::copy_file(f.path(), dataDir / "documents" / f.path().filename());
}
using apptest::DataDir;

struct MenuOptions {
    std::filesystem::path dataDir;
    int width = 768;
    int height = 1024;
    std::string platform = "linux";
    std::string locale = "en_US";
    std::string store = "none";
    int notch = 0;
    bool testProfile = false;
    std::map<std::string, std::string> flags;
    misc::VideoMaker videos = misc::videosThatFail();
};

inline drive::DriveOptions driveOptions(const MenuOptions& m) {
    drive::DriveOptions o;
    o.dataDir = m.dataDir;
    o.width = m.width;
    o.height = m.height;
    o.platform = m.platform;
    o.locale = m.locale;
    o.store = m.store;
    o.notch = m.notch;
    o.testProfile = m.testProfile;
    o.flags = m.flags;
    // An unset variable leaves the default of DriveOptions in place. The videos are not passed on
    // here; they reach the game through MenuApp.
    if (const char* assets = std::getenv("QUILLOMER_ASSETS")) o.assets = assets;
    return o;
}

class Menu {
  public:
    explicit Menu(const MenuOptions& options = {})
        : driver_(driveOptions(options), std::make_unique<MenuApp>(options.videos)) {}

    json run(const std::string& line) {
        json answer = driver_.run(line);
        // An answer without "ok" counts as a failure. The check is not fatal, so the caller still
        // gets the answer and the test goes on.
        EXPECT_EQ(answer.value("ok", false), true) << line << ": " << answer.dump();
        return answer;
    }
    // wait() below counts 30 frames to the second and adds one: 700 ms gives 21 + 1 = 22 frames.
    void step(int frames) { run("step " + std::to_string(frames)); }
    // Frames covering at least `ms` of the engine clock.
    void wait(double ms) { step(static_cast<int>(ms * 30 / 1000) + 1); }
    app::App& app() { return *dynamic_cast<MenuApp&>(driver_.app()).game; }
    app::Navigation& nav() { return app().navigation(); }
    platform::Engine& engine() { return driver_.engine(); }
    std::string scene() { return engine().scenes().currentName(); }
    template <typename Scene>
    Scene* current() {
        // Null when the current scene is of another type, so callers test the result before using
        // it.
        return dynamic_cast<Scene*>(engine().scenes().current());
    }

    // Steps until the scene has entered and nothing blocks touches; false after `limit` frames.
    bool waitFor(const std::string& name, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            // The name alone is not enough, as a scene can be current while the change to it still
            // runs or touches are blocked. A scene already settled costs no frame.
            if (scene() == name && !engine().scenes().changing() && !nav().blocked()) return true;
            step(1);
        }
        return false;
    }

    static platform::Point centre(const platform::DisplayObject& o) {
        const platform::Bounds b = o.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void tapAt(platform::Point p) { run("tap " + std::to_string(p.x) + " " + std::to_string(p.y)); }
    void tap(const platform::DisplayObject& o) { tapAt(centre(o)); }
    // The id tells fingers apart: move() and up() must repeat the one given here.
    void down(platform::Point p, int id = 1) {
        run("down " + std::to_string(id) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    void move(platform::Point p, int id = 1) {
        run("move " + std::to_string(id) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    void up(int id = 1) { run("up " + std::to_string(id)); }
    void key(const std::string& name) {
        run("key " + name);
        // One frame runs so that the key's effect can show before the caller looks.
        step(1);
    }
    // The first object of that name in the tree, shown or not.
    platform::DisplayObject* find(const std::string& name) { return find(engine().stage().root(), name); }

  private:
    // Searches depth first, a parent before its children and earlier children before later ones.
    // Null when nothing matches, so a caller that dereferences the result relies on the name being
    // there.
    static platform::DisplayObject* find(platform::DisplayObject& o, const std::string& name) {
        if (o.name() == name) return &o;
        if (auto* g = dynamic_cast<platform::Group*>(&o))
            for (std::size_t i = 0; i < g->numChildren(); ++i)
                if (auto* hit = find(g->child(i), name)) return hit;
        return nullptr;
    }
    drive::Driver driver_;
};

}  // namespace menutest
