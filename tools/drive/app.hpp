#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/options.hpp"

namespace platform {
class Engine;
}

namespace drive {

// What the game reports of its play scene for `state`; absent fields are answered as null.
struct PlayState {
    std::optional<std::string> clip;
    std::optional<long> clipFrame;
    std::optional<long> clipEnd;
    std::optional<std::string> toy;
    std::optional<std::map<std::string, int>> dnaIndexes;  // part -> index
};

// The app the driver runs: the game, or a small demo for the driver's own tests. It is started
// on an engine that the driver owns and steps.
class App {
  public:
    virtual ~App() = default;
    // Registers the scenes and goes to the first one.
    virtual void start(platform::Engine& engine, const DriveOptions& options) = 0;

    // The play scene's commands. The answer is an error text, empty when it was done.
    virtual std::string startToy(const std::string& id) { return "no play scene to start toy " + id + " in"; }
    virtual std::string requestClip(const std::string& name) { return "no play scene to play clip " + name + " in"; }

    [[nodiscard]] virtual PlayState playState() const { return {}; }
    // Text ids and sound ids asked for and not found (files are reported by the engine).
    [[nodiscard]] virtual std::vector<std::string> missing() const { return {}; }
};

// The driver's demo: one scene of a few shapes to drag and tap.
std::unique_ptr<App> makeDemoApp();

// The app the driver program runs.
std::unique_ptr<App> makeDriveApp();

}  // namespace drive
