#include <gtest/gtest.h>

#include <string>

#include "code_interactions/spider/spider_toy.hpp"
#include "platform/display/sprite.hpp"
#include "toy_run.hpp"

namespace {

using code_interactions::spider::SpiderToy;

// Film strips for looking at: the spider coming down beside the creature, which takes fright and
// keeps its eyes on it, climbing and coming down on the other side, then touched, flailing and
// fleeing while the creature recoils, on small and large pictures, tall and wide screens, and very
// different creatures (the baby and three built ones).
TEST(SpiderPictures, FilmStripsOfTheFright) {
    const char* shots = toytest::shotsFolder();
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    struct Case {
        int w, h;
        int creature;
    };
    for (const Case c : {Case{1080, 2400, 0}, Case{2048, 1152, 5}, Case{720, 1600, 11}, Case{2560, 1600, 17}}) {
        toytest::ToyRun<SpiderToy> r("", c.w, c.h, 1, true);
        playtest::setAllParts(r.p, c.creature);
        r.p.g.run("toy spider");
        SpiderToy* toy = r.toy();
        ASSERT_NE(toy, nullptr);
        toytest::FilmStrip film(r.p, shots, "spider", c.w, c.h, c.creature);
        auto strip = [&](int frames, int every) { film.run(frames, every); };
        strip(60, 6);
        strip(120, 20);
        ASSERT_TRUE(r.until([&] { return toy->descentsStarted() == 2; }, 30 * 12));
        strip(60, 10);
        ASSERT_TRUE(r.until([&] { return toy->spider()->sequence() == "idle"; }, 30 * 8));
        r.p.tapAt(playtest::Play::centre(*toy->spider()));
        strip(30, 3);
        strip(60, 10);
    }
}

}  // namespace
