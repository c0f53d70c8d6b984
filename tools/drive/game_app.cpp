#include "drive/game_app.hpp"

#include <iostream>

#include "app/app.hpp"
#include "code_interactions/toys.hpp"
#include "creature/dna_tables.hpp"
#include "game/play_scene.hpp"
#include "screens/menu_scenes.hpp"
#include "screens/standins/standins.hpp"

namespace drive {
namespace {

class GameApp : public App {
  public:
    explicit GameApp(Screens screens) : screens_(screens) {}

    void start(platform::Engine& engine, const DriveOptions& options) override {
        std::vector<app::SceneEntry> scenes;
        if (screens_ == Screens::real) {
            scenes = screens::gameScenes(screens::platformVideos());
        } else {
            scenes = screens::standInScenes();
            for (app::SceneEntry& entry : scenes)
                if (entry.name == "game") entry = code_interactions::playSceneEntry();
        }
        game_ = std::make_unique<app::App>(
            engine, app::AppOptions{.testMode = options.testProfile, .flags = options.flags}, std::move(scenes));
        for (const auto& flag : game_->rejectedFlags()) std::cerr << "quillomer-drive: no build flag " << flag << '\n';
        game_->start();
    }

    [[nodiscard]] game::PlayScene* play() const {
        if (!game_) return nullptr;
        return dynamic_cast<game::PlayScene*>(game_->engine().scenes().find("game"));
    }

    std::string startToy(const std::string& id) override {
        game::PlayScene* scene = play();
        if (scene == nullptr || scene->interactions() == nullptr) return "no play scene to start toy " + id + " in";
        if (!game::Interactions::getInteractionDir(id) && id != "random") return "no toy " + id;
        scene->interactions()->start(id);
        return {};
    }

    std::string requestClip(const std::string& name) override {
        game::PlayScene* scene = play();
        if (scene == nullptr) return "no play scene to play clip " + name + " in";
        if (!scene->playClip(name)) return "no clip " + name;
        return {};
    }

    [[nodiscard]] PlayState playState() const override {
        PlayState state;
        game::PlayScene* scene = play();
        if (scene == nullptr) return state;
        if (scene->interactions() != nullptr) state.toy = scene->interactions()->getCurInterId();
        if (const creature::CurAnim* clip = scene->animations() ? scene->animations()->getCurAnim() : nullptr) {
            state.clip = clip->id;
            state.clipFrame = clip->frame;
            state.clipEnd = clip->endFr;
        }
        if (creature::CreatureStore* store = game_->store()) {
            const creature::CreatureProps props = store->getProperties();
            std::map<std::string, int> indexes;
            for (creature::BodyPart part : creature::dna::validParts)
                indexes[std::string(creature::dna::partName(part))] = creature::ofPart(props.dnaIndexes, part);
            state.dnaIndexes = indexes;
        }
        return state;
    }

    Screens screens_;
    std::unique_ptr<app::App> game_;
};

}  // namespace

std::unique_ptr<App> makeGameApp(Screens screens) {
    return std::make_unique<GameApp>(screens);
}

app::App* gameOf(App& app) {
    auto* game = dynamic_cast<GameApp*>(&app);
    return game != nullptr ? game->game_.get() : nullptr;
}

}  // namespace drive
