#include "drive/game_app.hpp"

#include <iostream>

#include "app/app.hpp"
#include "screens/standins/standins.hpp"

namespace drive {
namespace {

class GameApp : public App {
  public:
    void start(platform::Engine& engine, const DriveOptions& options) override {
        game_ = std::make_unique<app::App>(
            engine, app::AppOptions{.testMode = options.testProfile, .flags = options.flags}, screens::standInScenes());
        for (const auto& flag : game_->rejectedFlags()) std::cerr << "quillomer-drive: no build flag " << flag << '\n';
        game_->start();
    }

    std::unique_ptr<app::App> game_;
};

}  // namespace

std::unique_ptr<App> makeGameApp() {
    return std::make_unique<GameApp>();
}

app::App* gameOf(App& app) {
    auto* game = dynamic_cast<GameApp*>(&app);
    return game != nullptr ? game->game_.get() : nullptr;
}

}  // namespace drive
