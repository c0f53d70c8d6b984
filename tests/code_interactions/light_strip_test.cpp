/*
 * Plays the light and the medallion toys in the real play scene and saves numbered pictures as
 * they run, with a few checks that the toy started and answered its taps. Each test goes through
 * the table of looks and builds a fresh Strip per film, which brings the scene to rest with no toy
 * running. The test then starts its toy by a driver command, and film() steps the game and takes
 * the pictures between taps.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "code_interactions/light/light_toy.hpp"
#include "code_interactions/medallion/medallion_toy.hpp"
#include "code_interactions/toys.hpp"
#include "common/screen_metrics.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "play_fixture.hpp"
#include "toy_steps.hpp"

// Film strips of the light and the medallion, for looking at: on small and large pictures, tall
// and wide screens, with the baby, the creature the strip builds and two made ones. Written to the
// folder QUILLOMER_SHOTS names, and skipped without it.
namespace {

using code_interactions::light::LightToy;
using code_interactions::medallion::MedallionToy;
using playtest::Play;

struct Look {
    int w, h;
    const char* creature;  // a build flag, "solved" for the creature the strip builds, or "baby"
};

const Look looks[] = {
    {1080, 2400, "baby"},          {2048, 1152, "solved"},         {540, 1200, "testInitChar"},
    {1024, 576, "testCharacters"}, {1080, 2400, "testCharacters"}, {2048, 1152, "testInitChar"},
};

struct Strip {
    Strip(const Look& look, const char* toy, const std::string& folder) : data(), p(options(look, data)) {
        std::filesystem::create_directories(folder);
        stem = folder + "/" + toy + "_" + std::to_string(look.w) + "x" + std::to_string(look.h) + "_" + look.creature +
               "_";
        p.enter();
        if (std::string(look.creature) != "baby") playtest::solveAll(p);
        p.step(30);
        // The scene may already have a toy running after the 30 frames; it is ended here so the
        // film begins with the toy the test asks for.
        if (p.scene().interactions()->getCurInter()) p.scene().interactions()->destroy();
        p.step(10);
    }
    static drive::DriveOptions options(const Look& look, const apptest::DataDir& data) {
        drive::DriveOptions o = toysteps::sized(data, look.w, look.h);
        const std::string c = look.creature;
        // Only the made creatures need a flag; "baby" and "solved" differ in whether the
        // constructor solves the strip.
        if (c != "baby" && c != "solved") o.flags[c] = "true";
        return o;
    }
    // `frames` frames, a picture every `every`.
    void film(int frames, int every) {
        // The step comes before the picture, so film(30, 10) shoots after 10, 20 and 30 frames.
        // The numbers run on from one call to the next, keeping a strip's files in order.
        for (int i = 0; i < frames; i += every) {
            p.step(every);
            char name[16];
            std::snprintf(name, sizeof name, "%03d.png", ++n);
            p.g.run("shot " + stem + name);
        }
    }
    template <typename T>
    T* toy() {
        auto* inter = p.scene().interactions();
        return inter->getCurInter() ? dynamic_cast<T*>(inter->getCurInter()->module) : nullptr;
    }

    // Declared before p, because p's initializer reads it and members are built in declaration
    // order.
    apptest::DataDir data;
    Play p;
    std::string stem;
    int n = 0;
};

const char* shots() {
    return std::getenv("QUILLOMER_SHOTS");
}

TEST(LightStrip, TheLampTheDarkAndTheInsectsFlyingOff) {
    if (shots() == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    for (const Look& look : looks) {
        Strip s(look, "light", shots());
        s.p.g.run("toy light");
        auto* toy = s.toy<LightToy>();
        ASSERT_NE(toy, nullptr) << s.stem;
        s.film(30, 10);
        // Measured once while the lamp is lit; both taps below reuse these bounds.
        const platform::Bounds b = toy->lampOnPicture()->contentBounds();
        const common::ScreenMetrics& sc = s.p.g.app().screen();
        EXPECT_GT(b.yMax, sc.topEdge + 200) << s.stem;
        s.p.tapAt({(b.xMin + b.xMax) / 2, b.yMin + (b.yMax - b.yMin) * 0.55});
        ASSERT_FALSE(toy->lightOn()) << s.stem;
        // Also gives the lamp time to hear taps again, as it is deaf until the third insect wakes.
        s.film(120, 15);
        s.p.tapAt({(b.xMin + b.xMax) / 2, b.yMin + (b.yMax - b.yMin) * 0.55});
        EXPECT_TRUE(toy->lightOn()) << s.stem;
        s.film(90, 6);
        s.film(120, 20);
    }
}

TEST(MedallionStrip, TheArmTheSwingAndTheSleep) {
    if (shots() == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    for (const Look& look : looks) {
        for (int side : {1, 2}) {
            // Side 2 is filmed on wide screens only.
            if (side == 2 && look.w < look.h) continue;
            Strip s(look, side == 1 ? "medallion" : "medallion2", shots());
            app::App& app = s.p.g.app();
            // Must come before the toy is started, so that the command builds one with its side
            // fixed.
            s.p.scene().interactions()->registerToy("medallion", [&app, side] {
                auto t = std::make_unique<MedallionToy>(code_interactions::toyServices(app));
                t->forcedSide = side;
                return t;
            });
            s.p.g.run("toy medallion");
            auto* toy = s.toy<MedallionToy>();
            ASSERT_NE(toy, nullptr) << s.stem;
            // These 20 frames let the arm arrive, since it ignores taps on its way in.
            s.film(20, 5);
            const platform::Bounds h = toy->hand()->contentBounds();
            s.p.tapAt({(h.xMin + h.xMax) / 2, (h.yMin + h.yMax) / 2});
            EXPECT_TRUE(toy->tapped()) << s.stem;
            s.film(30, 5);
            s.film(240, 20);
            s.film(60, 6);
        }
    }
}

}  // namespace
