#include <gtest/gtest.h>

#include <memory>

#include "app/app.hpp"
#include "game_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/transitions.hpp"
#include "wiring/game_scenes.hpp"

namespace apptest {
namespace {

// Everything the app hands its engine is owned by the app: freed at home with its music playing, it leaves no scene
// factory, timer, frame listener or sound that calls into it, so the engine can go on stepping and be asked for the
// app's scenes.
TEST(AppLifetime, FreedItLeavesNothingOnItsEngine) {
    DataDir data;
    platform::Engine engine(plainServices(data));
    auto game = std::make_unique<app::App>(engine, app::AppOptions{.testMode = true}, wiring::gameScenes());
    game->start();
    for (int i = 0; i < 300 && engine.scenes().currentName() != "navHome"; ++i) engine.step();
    ASSERT_EQ(engine.scenes().currentName(), "navHome");
    for (int i = 0; i < 30; ++i) engine.step();
    ASSERT_GT(engine.audio().activeCount(), 0U);

    game.reset();
    engine.scenes().gotoScene("navHome");
    for (int i = 0; i < 30; ++i) engine.step();
    EXPECT_EQ(engine.scenes().current(), nullptr);
    EXPECT_EQ(engine.timers().count(), 0U);
    EXPECT_EQ(engine.frameEvents().count(), 0U);
    EXPECT_EQ(engine.audio().activeCount(), 0U);
}

}  // namespace
}  // namespace apptest
