#include <gtest/gtest.h>

#include "code_interactions/elephant/elephant_toy.hpp"
#include "toy_run.hpp"

namespace {

using code_interactions::elephant::ElephantToy;
using playtest::Play;

// Film strips of the whole story for looking at: the elephant pushing in over the creature, the
// tap, the charge, the chase across and back past the hen, and the creature home and laughing, on
// small and large pictures, tall and wide screens, and very different creatures.
TEST(ElephantPictures, FilmStripsOfTheChase) {
    const char* shots = toytest::shotsFolder();
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    struct Case {
        int w, h;
        int creature;
    };
    for (const Case c : {Case{1080, 2400, 0}, Case{720, 1600, 5}, Case{2048, 1152, 11}, Case{3840, 2160, 17}}) {
        apptest::DataDir data;
        Play p(toysteps::sized(data, c.w, c.h));
        p.enter();
        if (c.creature != 0) {
            playtest::solveAll(p);
            playtest::setAllParts(p, c.creature);
        }
        p.step(30);
        p.g.run("toy elephant");
        p.step(1);
        auto* toy = dynamic_cast<ElephantToy*>(p.scene().interactions()->getCurInter()->module);
        ASSERT_NE(toy, nullptr);
        toytest::FilmStrip film(p, shots, "elephant", c.w, c.h, c.creature);
        auto shot = [&] { film.shot(); };
        p.step(40);
        shot();
        ASSERT_TRUE(toy->state() == ElephantToy::State::waiting);
        p.tapAt(Play::centre(*toy->trunk()));
        ASSERT_TRUE(toy->runCount().has_value());
        for (int i = 0; i < 400 && toy->runCount() && toy->state() < ElephantToy::State::leaving; i += 6) {
            p.step(6);
            shot();
        }
        p.step(30);
        shot();
    }
}

}  // namespace
