#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drive/options.hpp"
#include "platform/core/geometry.hpp"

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

// What the monkey reads of the game besides the screen, to play with purpose now and then and to
// tell a game that can no longer go on.
struct MonkeyView {
    // Touches are held off by a blocker of the app's own (a scene change, a leaving scene).
    bool blocked = false;
    // Ways a finger can go that move the game on, as a grown-up or a child shown the way would
    // take them: one point a frame, down at the first and up at the last.
    std::vector<std::vector<platform::Point>> aims;
    // Why the puzzle on show cannot be finished; empty while it can, or while none is shown.
    std::string puzzleFault;
    // The toy waits on a finger that holds one of its things: it ends only after it is left alone
    // for a while, so its time counts from the last hold.
    bool toyHeld = false;
};

// The app the driver runs: the game, or a small demo for the driver's own tests. It is started
// on an engine that the driver owns and steps.
class App {
  public:
    virtual ~App() = default;
    // Registers the scenes and goes to the first one.
    virtual void start(platform::Engine& engine, const DriveOptions& options) = 0;
    // Lets go of everything it holds of the engine, which goes next; `start` may follow on a new one.
    virtual void stop() {}

    // The play scene's commands. The answer is an error text, empty when it was done.
    virtual std::string startToy(const std::string& id) { return "no play scene to start toy " + id + " in"; }
    virtual std::string requestClip(const std::string& name) { return "no play scene to play clip " + name + " in"; }

    [[nodiscard]] virtual PlayState playState() const { return {}; }
    [[nodiscard]] virtual MonkeyView monkeyView() const { return {}; }
    // Text ids, sound ids and clip names asked for and not found, and text files that did not load
    // (pictures, sounds, fonts and videos are reported by the engine).
    [[nodiscard]] virtual std::vector<std::string> missing() const { return {}; }
};

// The driver's demo: one scene of a few shapes to drag and tap.
std::unique_ptr<App> makeDemoApp();

// The app the driver program runs.
std::unique_ptr<App> makeDriveApp();

}  // namespace drive
