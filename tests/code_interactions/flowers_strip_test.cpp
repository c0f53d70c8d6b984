#include <gtest/gtest.h>

#include <string>

#include "code_interactions/flowers/flowers_toy.hpp"
#include "creature/dna_tables.hpp"
#include "platform/display/group.hpp"
#include "toy_run.hpp"

namespace {

using code_interactions::flowers::FlowersToy;

// Film strips of the whole story for looking at: the hand coming in, the tap, the smell, the
// sneeze and the petals flying, the droop and the hand going, on small and large pictures, tall
// and wide screens, and very different creatures (the baby and three built ones).
TEST(FlowersPictures, FilmStripsOfTheSneeze) {
    const char* shots = toytest::shotsFolder();
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    struct Case {
        int w, h;
        int creature;
    };
    for (const Case c : {Case{1080, 2400, 0}, Case{2048, 1152, 5}, Case{720, 1600, 11}, Case{2560, 1600, 17}}) {
        toytest::ToyRun<FlowersToy> r("", c.w, c.h);
        playtest::solveAll(r.p);
        playtest::setAllParts(r.p, c.creature);
        r.p.g.run("toy flowers");
        FlowersToy* toy = r.toy();
        ASSERT_NE(toy, nullptr);
        toytest::FilmStrip film(r.p, shots, "flowers", c.w, c.h, c.creature);
        auto strip = [&](int frames, int every) { film.run(frames, every); };
        strip(50, 10);
        r.p.tapAt(toy->hand()->localToContent({FlowersToy::bouquetInGroupX, -60}));
        strip(60, 6);
        ASSERT_TRUE(r.until([&] { return r.clip() == "sneeze" && r.clipFrame() >= 30; }, 200));
        strip(30, 3);
        strip(60, 6);
        strip(100, 20);
    }
}

}  // namespace
