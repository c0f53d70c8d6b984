#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "code_interactions/chicken/chicken_toy.hpp"
#include "creature/dna_tables.hpp"
#include "play_fixture.hpp"

namespace {

using code_interactions::chicken::ChickenToy;
using playtest::Play;

// Every part of the creature set to its row at `position` of the catalogue (0: the baby).
void buildCreature(Play& p, int position) {
    for (const auto part : creature::dna::validParts) {
        const int n = creature::dna::getPropertiesLength(part);
        const creature::Props& row = position == 0
                                         ? creature::dna::getDefaultProperties(part)
                                         : creature::dna::getPropertiesFromIndex(part, (position - 1) % n + 1);
        p.scene().rig()->setGlobalPart(creature::dna::partName(part));
        p.scene().rig()->switchPart(row);
    }
    p.step(60);
}

// Film strips of the whole story for looking at: the hen walking in, tapped, running off and the
// egg breaking on the head, on small and large pictures, tall and wide screens, and very different
// creatures (the baby and two built ones).
TEST(ChickenToyPictures, FilmStripsOfTheEggOnTheHead) {
    const char* shots = std::getenv("QUILLOMER_SHOTS");
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    std::filesystem::create_directories(shots);
    struct Case {
        int w, h;
        int creature;
        bool fromRight;
        const char* reaction;
    };
    for (const Case c : {Case{1080, 2400, 0, true, "wakeUp"}, Case{2048, 1152, 5, false, "pushDown"},
                         Case{768, 1024, 11, true, "sadCry"}, Case{720, 1600, 17, false, "wakeUp"},
                         Case{1536, 2048, 8, false, "pushDown"}, Case{1920, 1080, 0, true, "sadCry"}}) {
        apptest::DataDir data;
        drive::DriveOptions o = apptest::gameOptions(data.path);
        o.width = c.w;
        o.height = c.h;
        Play p(o);
        p.enter();
        playtest::solveAll(p);
        buildCreature(p, c.creature);
        app::App& app = p.g.app();
        ChickenToy* toy = nullptr;
        p.scene().interactions()->registerToy("chicken", [&app, &toy, c] {
            auto t = std::make_unique<ChickenToy>(app);
            t->forcedFromRight = c.fromRight;
            t->forcedReaction = c.reaction;
            toy = t.get();
            return t;
        });
        p.g.run("toy chicken");
        ASSERT_NE(toy, nullptr);
        const std::string prefix = std::string(shots) + "/chicken_" + std::to_string(c.w) + "x" + std::to_string(c.h) +
                                   "_c" + std::to_string(c.creature) + "_";
        int n = 0;
        auto shot = [&] {
            char name[32];
            std::snprintf(name, sizeof name, "%03d", ++n);
            p.g.run("shot " + prefix + name + ".png");
        };
        auto strip = [&](int frames, int every) {
            for (int i = 0; i < frames; i += every) {
                p.step(every);
                shot();
            }
        };
        strip(90, 15);
        p.tapAt(Play::centre(*toy->chicken()));
        strip(30, 3);
        for (int i = 0; i < 300 && !toy->eggState().started; ++i) p.step(1);
        for (int i = 0; i < 200 && !toy->eggState().isBelowHead; i += 3) {
            p.step(3);
            if (i > 0 && i % 9 == 0) shot();
        }
        for (int i = 0; i < 200 && !toy->eggState().broken; ++i) p.step(1);
        shot();
        strip(60, 4);
        strip(120, 20);
    }
}

}  // namespace

namespace {

// The hen's stop in the middle, untouched: it stands up tall, looks up and down, sinks back and
// walks on, the creature watching it; on small and large pictures.
TEST(ChickenToyPictures, FilmStripOfTheHenStandingToLookAround) {
    const char* shots = std::getenv("QUILLOMER_SHOTS");
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    std::filesystem::create_directories(shots);
    for (const auto& [w, h] : {std::pair{1080, 2400}, std::pair{768, 1024}}) {
        apptest::DataDir data;
        drive::DriveOptions o = apptest::gameOptions(data.path);
        o.width = w;
        o.height = h;
        Play p(o);
        p.enter();
        playtest::solveAll(p);
        app::App& app = p.g.app();
        ChickenToy* toy = nullptr;
        p.scene().interactions()->registerToy("chicken", [&app, &toy] {
            auto t = std::make_unique<ChickenToy>(app);
            toy = t.get();
            return t;
        });
        p.g.run("toy chicken");
        ASSERT_NE(toy, nullptr);
        for (int i = 0; i < 900 && toy->sequence() != "stand_up"; ++i) p.step(1);
        ASSERT_EQ(toy->sequence(), "stand_up");
        const std::string prefix = std::string(shots) + "/chicken_stand_" + std::to_string(w) + "x" + std::to_string(h);
        for (int n = 1; n <= 24; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "_%03d.png", n);
            p.g.run("shot " + prefix + name);
            p.step(3);
        }
    }
}

}  // namespace
