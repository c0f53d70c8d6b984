/*
 * Plays each of the four dances through the real play scene and saves five pictures per case for
 * looking at by eye. Each case builds its own game at its own screen size, puts a toy with a fixed
 * dance in place, taps it, and then checks that it still dances in view.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "code_interactions/dance/dance_toy.hpp"
#include "code_interactions/toys.hpp"
#include "common/screen_metrics.hpp"
#include "platform/display/emitter.hpp"
#include "play_fixture.hpp"

namespace {

using code_interactions::dance::DanceToy;
using playtest::Play;

// A film strip of each dance, on small and large pictures, tall and wide screens, and on the
// plain creature and a fully built one: the player in view behind the creature, which dances.
TEST(DanceStrip, EachDanceOnTallAndWideScreens) {
    struct Case {
        std::size_t dance;
        int w, h;
        bool built;
    };
    std::filesystem::create_directories("sheets");
    for (const Case& c : {Case{1, 768, 1024, false}, Case{0, 1080, 2400, true}, Case{3, 2048, 1152, true},
                          Case{2, 1536, 2048, false}, Case{3, 720, 1600, false}}) {
        apptest::DataDir data;
        drive::DriveOptions o = apptest::gameOptions(data.path);
        o.width = c.w;
        o.height = c.h;
        Play p(o);
        p.enter();
        if (c.built) playtest::solveAll(p);
        p.step(30);
        // Ends a toy that is already running, because the cast below takes whichever toy is
        // current.
        if (p.scene().interactions()->getCurInter()) p.scene().interactions()->destroy();
        p.step(30);
        app::App& app = p.g.app();
        const std::size_t d = c.dance;
        p.scene().interactions()->registerToy(
            "dance", [&app, d] { return std::make_unique<DanceToy>(code_interactions::toyServices(app), d); });
        p.g.run("toy dance");
        auto* toy = dynamic_cast<DanceToy*>(p.scene().interactions()->getCurInter()->module);
        ASSERT_NE(toy, nullptr);
        // The first case gives sheets/dance_1_768x1024_1.png up to _5.png.
        const std::string stem =
            "sheets/dance_" + std::to_string(c.dance) + "_" + std::to_string(c.w) + "x" + std::to_string(c.h) + "_";
        p.step(50);
        p.g.run("shot " + stem + "1.png");
        toy->tap(!toy->disco());
        for (int i = 2; i <= 5; ++i) {
            // Pictures 2 to 5 fall 40, 130, 220 and 310 frames after the tap, so the checks below
            // see the toy at frame 310.
            p.step(i == 2 ? 40 : 90);
            p.g.run("shot " + stem + std::to_string(i) + ".png");
        }
        EXPECT_TRUE(toy->state() == DanceToy::State::dancing) << stem;
        const platform::Bounds b = (toy->disco() ? toy->ball()->child(1) : *toy->player()).contentBounds();
        const common::ScreenMetrics& sc = app.screen();
        EXPECT_GT(b.yMax, sc.topEdge) << stem;
        // Y grows downwards: the lower edge must lie on the screen, while sideways an overlap is
        // enough.
        EXPECT_LT(b.yMax, sc.botEdge) << stem;
        EXPECT_GT(b.xMax, sc.leftEdge) << stem;
        EXPECT_LT(b.xMin, sc.rightEdge) << stem;
        if (toy->disco()) {
            EXPECT_GT(toy->emitter()->particleCount(), 0U) << stem;
        }
    }
}

}  // namespace
