/*
 * Builds the play scene's entry and the makers for its toys, which the scene looks up by name. The
 * clip library is created with the entry, while the scene and its toy registry are created anew
 * each time the entry's function runs. Calling a maker collects the app's services and builds a
 * new toy from them.
 */
#include "code_interactions/toys.hpp"

#include <memory>
#include <utility>

#include "code_animations/clip_table.hpp"
#include "code_interactions/chicken/chicken_toy.hpp"
#include "code_interactions/dance/dance_toy.hpp"
#include "code_interactions/elephant/elephant_toy.hpp"
#include "code_interactions/flowers/flowers_toy.hpp"
#include "code_interactions/food/food_toy.hpp"
#include "code_interactions/light/light_toy.hpp"
#include "code_interactions/medallion/medallion_toy.hpp"
#include "code_interactions/skate/skate_toy.hpp"
#include "code_interactions/spider/spider_toy.hpp"
#include "game/play_scene.hpp"

namespace code_interactions {

ToyServices toyServices(app::App& app) {
    // The other members are references into the app, but vegetarian is copied, so a toy keeps the
    // setting as it was when the toy was made.
    return {.engine = app.engine(),
            .touch = app.touch(),
            .listeners = app.listeners(),
            .animators = app.animators(),
            .slots = app.slots(),
            .sounds = app.sounds(),
            .screen = app.screen(),
            .log = app.log(),
            .vegetarian = app.settings().getVegetarian()};
}

app::SceneEntry playSceneEntry() {
    // The clips are made once for the app and shared by every visit.
    auto clips = std::make_shared<game::ClipLibrary>(code_animations::buildClip);
    // Capturing the shared pointer by value keeps the library alive for as long as this function
    // exists.
    return {"game", [clips](app::App& app) {
                game::ToyRegistry toys;
                // The makers hold the app by reference and call toyServices() when run, not when
                // registered, so the app must outlive the registry.
                toys["skate"] = [&app] { return std::make_unique<skate::SkateToy>(toyServices(app)); };
                toys["food"] = [&app] { return std::make_unique<food::FoodToy>(toyServices(app)); };
                toys["dance"] = [&app] { return std::make_unique<dance::DanceToy>(toyServices(app)); };
                toys["light"] = [&app] { return std::make_unique<light::LightToy>(toyServices(app)); };
                toys["medallion"] = [&app] { return std::make_unique<medallion::MedallionToy>(toyServices(app)); };
                toys["chicken"] = [&app] { return std::make_unique<chicken::ChickenToy>(toyServices(app)); };
                toys["elephant"] = [&app] { return std::make_unique<elephant::ElephantToy>(toyServices(app)); };
                toys["flowers"] = [&app] { return std::make_unique<flowers::FlowersToy>(toyServices(app)); };
                toys["spider"] = [&app] { return std::make_unique<spider::SpiderToy>(toyServices(app)); };
                return std::make_unique<game::PlayScene>(app, std::move(toys), clips);
            }};
}

}  // namespace code_interactions
