#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "code_interactions/chicken/chicken_toy.hpp"
#include "code_interactions/toys.hpp"
#include "toy_run.hpp"

namespace {

using code_interactions::chicken::ChickenToy;
using playtest::Play;

// Film strips of the whole story for looking at: the hen walking in, tapped, running off and the
// egg breaking on the head, on small and large pictures, tall and wide screens, and very different
// creatures (the baby and two built ones).
TEST(ChickenToyPictures, FilmStripsOfTheEggOnTheHead) {
    const char* shots = toytest::shotsFolder();
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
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
        Play p(toysteps::sized(data, c.w, c.h));
        p.enter();
        playtest::solveAll(p);
        playtest::setAllParts(p, c.creature);
        app::App& app = p.g.app();
        ChickenToy* toy = nullptr;
        p.scene().interactions()->registerToy("chicken", [&app, &toy, c] {
            auto t = std::make_unique<ChickenToy>(code_interactions::toyServices(app));
            t->forcedFromRight = c.fromRight;
            t->forcedReaction = c.reaction;
            toy = t.get();
            return t;
        });
        p.g.run("toy chicken");
        ASSERT_NE(toy, nullptr);
        toytest::FilmStrip film(p, shots, "chicken", c.w, c.h, c.creature);
        auto shot = [&] { film.shot(); };
        auto strip = [&](int frames, int every) { film.run(frames, every); };
        strip(90, 15);
        p.tapAt(Play::centre(*toy->chicken()));
        strip(30, 3);
        for (int i = 0; i < 300 && toy->state() == ChickenToy::State::running; ++i) p.step(1);
        for (int i = 0; i < 200 && toy->state() == ChickenToy::State::falling; i += 3) {
            p.step(3);
            if (i > 0 && i % 9 == 0) shot();
        }
        for (int i = 0; i < 200 && !toy->eggBroken(); ++i) p.step(1);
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
    const char* shots = toytest::shotsFolder();
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    for (const auto& [w, h] : {std::pair{1080, 2400}, std::pair{768, 1024}}) {
        apptest::DataDir data;
        Play p(toysteps::sized(data, w, h));
        p.enter();
        playtest::solveAll(p);
        app::App& app = p.g.app();
        ChickenToy* toy = nullptr;
        p.scene().interactions()->registerToy("chicken", [&app, &toy] {
            auto t = std::make_unique<ChickenToy>(code_interactions::toyServices(app));
            toy = t.get();
            return t;
        });
        p.g.run("toy chicken");
        ASSERT_NE(toy, nullptr);
        for (int i = 0; i < 900 && toy->sequence() != "stand_up"; ++i) p.step(1);
        ASSERT_EQ(toy->sequence(), "stand_up");
        toytest::FilmStrip film(p, shots, "chicken_stand", w, h, 0);
        for (int n = 1; n <= 24; ++n) {
            film.shot();
            p.step(3);
        }
    }
}

}  // namespace
