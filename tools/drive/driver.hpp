#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "drive/app.hpp"
#include "drive/options.hpp"
#include "platform/core/geometry.hpp"

namespace platform {
class Engine;
class RecordingNativeUi;
}  // namespace platform

namespace drive {

// Runs an app on a virtual clock without window or sound card, one command at a time. Each
// command is answered at once with one JSON object, {"ok": true, ...} or {"ok": false, "error"}.
// The same options and commands always give the same answers and pictures.
class Driver {
  public:
    // Throws std::runtime_error, saying why, when the data folders cannot be made.
    Driver(DriveOptions options, std::unique_ptr<App> app);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // One command line; blank lines and lines starting with '#' are not commands and give null.
    nlohmann::json run(const std::string& line);
    // Whether every command so far succeeded.
    [[nodiscard]] bool allOk() const { return allOk_; }

    [[nodiscard]] platform::Engine& engine() { return *engine_; }
    [[nodiscard]] App& app() { return *app_; }

  private:
    using Words = std::vector<std::string>;
    // Makes the engine on the data folders and starts the app on it.
    void launch();
    // The app and its engine gone, both made afresh.
    void relaunch();
    nlohmann::json dispatch(const Words& words);
    void step(long frames);
    nlohmann::json finger(const Words& words);
    nlohmann::json tap(const Words& words);
    nlohmann::json drag(const Words& words);
    nlohmann::json key(const Words& words);
    nlohmann::json type(const Words& words);
    nlohmann::json appEvent(const Words& words);
    nlohmann::json playCommand(const Words& words);
    nlohmann::json monkey(const Words& words);
    nlohmann::json shot(const Words& words);
    nlohmann::json state();
    nlohmann::json tree();
    nlohmann::json events();
    int freeFinger() const;

    DriveOptions options_;
    std::filesystem::path ownDataDir_;  // made by the driver, removed with it
    std::unique_ptr<App> app_;
    platform::RecordingNativeUi* nativeUi_ = nullptr;  // owned by the engine
    std::unique_ptr<platform::Engine> engine_;
    std::map<int, platform::Point> fingers_;  // fingers a script put down, where they are
    std::vector<nlohmann::json> sounds_;      // sound and video events not yet read
    long monkeys_ = 0;
    bool allOk_ = true;
};

}  // namespace drive
