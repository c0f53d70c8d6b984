#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "code_interactions/dance/dance_toy.hpp"
#include "code_interactions/toys.hpp"
#include "game/interactions.hpp"
#include "game/play_scene.hpp"
#include "game_fixture.hpp"

namespace apptest {
namespace {

// Frames from a cause to its effect, or -1 when the game never got there.
using Measure = std::function<long(Game&)>;

// Steps one frame at a time until `done`; the frame it first held in, or -1.
long frameWhen(Game& g, const std::function<bool()>& done, int limit = 300) {
    return g.until(done, limit) ? g.engine().frame() : -1;
}

// The frame of the last sound event whose file holds `part`, or -1.
long lastSound(const json& events, const std::string& part) {
    long frame = -1;
    for (const auto& e : events["events"])
        if (e["kind"] == "sound" && e["value"].get<std::string>().find(part) != std::string::npos) frame = e["frame"];
    return frame;
}

// The gate held on the number it names: from the frame of the press to the frame the parents area is asked for.
long gateHeld(Game& g) {
    if (!g.atHome()) return -1;
    g.tap("home_parents");
    g.run("step 2");
    const std::vector<platform::Point> hold = g.gateHold();
    if (hold.empty()) return -1;
    g.run("down 1 " + std::to_string(hold.front().x) + " " + std::to_string(hold.front().y));
    g.run("step 1");
    const long pressed = g.engine().frame();
    const long asked = frameWhen(g, [&] { return g.scene() == "navParents"; });
    return asked < 0 ? -1 : asked - pressed;
}

// The loading screen where it shows a still picture: from the frame it has entered to the frame the play scene is
// asked for.
long loadingShown(Game& g) {
    if (!g.toGallery()) return -1;
    g.chooseFirst();
    const long entered = frameWhen(g, [&] { return g.scene() == "navLoading" && !g.engine().scenes().changing(); });
    const long asked = frameWhen(g, [&] { return g.scene() == "game"; });
    return entered < 0 || asked < 0 ? -1 : asked - entered;
}

// A tap on the dance toy's player: from its click to its tune.
long danceClicked(Game& g) {
    if (!g.toGallery()) return -1;
    g.chooseFirst();
    if (!g.waitFor("game")) return -1;
    g.run("step 150");
    auto* scene = dynamic_cast<game::PlayScene*>(g.engine().scenes().current());
    if (scene == nullptr || scene->interactions() == nullptr) return -1;
    app::App& app = g.app();
    // The first dance is on a player, not on the mirror ball.
    scene->interactions()->registerToy("dance", [&app] {
        return std::make_unique<code_interactions::dance::DanceToy>(code_interactions::toyServices(app), 0);
    });
    g.run("toy dance");
    auto toy = [&]() -> code_interactions::dance::DanceToy* {
        const auto& running = scene->interactions()->getCurInter();
        return running ? dynamic_cast<code_interactions::dance::DanceToy*>(running->module) : nullptr;
    };
    if (frameWhen(
            g,
            [&] { return toy() != nullptr && toy()->state() != code_interactions::dance::DanceToy::State::arriving; },
            120) < 0)
        return -1;
    g.run("step 30");
    // On the player, right of the creature, which covers its middle.
    const platform::Bounds b = toy()->player()->contentBounds();
    const double x = std::min(b.xMax, app.screen().rightEdge) - 60;
    g.run("tap " + std::to_string(x) + " " + std::to_string((b.yMin + b.yMax) / 2));
    g.run("step 30");
    const json events = g.run("events");
    const long click = lastSound(events, "_click");
    const long tune = lastSound(events, toy()->dance().music);
    return click < 0 || tune < 0 ? -1 : tune - click;
}

// A delay counts from the frame in which it was started, whatever started it: a touch, a timer or the end of a
// transition. So each delay of a chain takes the frames that cover it, counted from the frame before's.
TEST(Delays, CountFromTheFrameTheyAreStartedIn) {
    struct Case {
        const char* what;
        Measure measure;
        std::vector<double> chain;  // ms: each delay starts when the one before it ends
        const char* platform = "linux";
    };
    const Case cases[] = {
        {"the gate: a 2700 ms hold, a 120 ms fade, 40 ms more", gateHeld, {2700, 120, 40}},
        {"the loading screen: 600 ms, a 120 ms fade, 20 ms more", loadingShown, {600, 120, 20}, "macos"},
        {"the dance toy: its tune 600 ms after the click", danceClicked, {600}},
    };
    for (const Case& c : cases) {
        drive::DriveOptions options = gameOptions();
        options.platform = c.platform;
        Game g(options);
        long expected = 0;
        for (double ms : c.chain) expected += static_cast<long>(std::ceil(ms / platform::frameMs - 1e-9));
        EXPECT_EQ(c.measure(g), expected) << c.what;
    }
}

}  // namespace
}  // namespace apptest
