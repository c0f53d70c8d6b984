#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "code_interactions/spider/spider_toy.hpp"
#include "common/screen_metrics.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/sprite.hpp"
#include "toy_run.hpp"

namespace {

using code_interactions::spider::SpiderToy;
using playtest::Play;

// The spider toy in the real play scene, and a finger on the spider.
struct SpiderRun : toytest::ToyRun<SpiderToy> {
    explicit SpiderRun(int w = 768, int h = 1024, long seed = 1) : ToyRun("spider", w, h, seed) {
        layer = toy()->group()->parent();
    }
    platform::Point onSpider() { return Play::centre(*toy()->spider()); }
};

// Untouched, the spider comes down three times, on alternating sides beside the creature (within
// the design's width on a wide screen), in view, bouncing no deeper on a tall screen than on the
// design's height; the creature takes fright at each descent; 2000 ms at the top between
// descents; then the toy ends by itself and gives the scene back, on a tall and a wide screen.
TEST(SpiderEnds, UntouchedItComesDownThreeTimesOnAlternatingSidesAndEnds) {
    std::map<std::string, double> overshoot;  // how far the bounce goes below the spider's rest
    for (auto [w, h] : {std::pair{1080, 2400}, std::pair{2048, 1152}}) {
        const std::string name = std::to_string(w) + "x" + std::to_string(h);
        SpiderRun r(w, h);
        SpiderToy* toy = r.toy();
        ASSERT_NE(toy, nullptr) << name;
        EXPECT_EQ(toy->hangTime(), 136) << name;
        const common::ScreenMetrics& sc = r.p.g.app().screen();
        std::vector<bool> sides;
        for (int d = 1; d <= 3; ++d) {
            ASSERT_TRUE(r.until([&] { return toy->descentsStarted() == d && toy->touchable(); }, 30 * 10))
                << name << " " << d;
            sides.push_back(toy->onLeft());
            const double x = toy->group()->x();
            if (toy->onLeft()) {
                EXPECT_GE(x, toy->leftSide() + 250) << name;
                EXPECT_LE(x, toy->leftSide() + 400) << name;
            } else {
                EXPECT_GE(x, toy->rightSide() - 400) << name;
                EXPECT_LE(x, toy->rightSide() - 250) << name;
            }
            r.p.step(3);
            EXPECT_TRUE(r.clip() == "scared" || r.clip() == "sadCry") << name << " " << r.clip();
            // Hanging, the spider is in view; it climbs at the end of an idle loop after the hang time.
            ASSERT_TRUE(r.until([&] { return toy->spider()->sequence() == "idle"; }, 30 * 5)) << name;
            const platform::Bounds b = toy->spider()->contentBounds();
            EXPECT_GT(b.yMin, sc.topEdge) << name;
            double lowest = -1e9;
            ASSERT_TRUE(r.until(
                [&] {
                    lowest = std::max(lowest, Play::centre(*toy->spider()).y);
                    return toy->spider()->sequence() == "movingUpIdle";
                },
                30 * 8))
                << name;
            overshoot[name] = std::max(overshoot[name], lowest - Play::centre(*toy->spider()).y);
            EXPECT_FALSE(toy->touchable()) << name;
            ASSERT_TRUE(r.until([&] { return toy->descents() == d; }, 30 * 8)) << name;
            if (d < 3) {
                r.p.step(2000 * 30 / 1000 - 3);
                EXPECT_EQ(toy->descentsStarted(), d) << name;
            }
        }
        EXPECT_NE(sides[0], sides[1]) << name;
        EXPECT_NE(sides[1], sides[2]) << name;
        EXPECT_TRUE(toy->ending()) << name;
        const int gone = r.framesToGone(30 * 6);
        EXPECT_NEAR(gone, 3800 * 30 / 1000, 3) << name;
        r.expectSceneBack(name);
    }
    // However tall the screen, the bounce is the one of the design's height, and never dives much
    // further below the floor.
    EXPECT_GT(overshoot["2048x1152"], 0);
    EXPECT_LT(overshoot["1080x2400"], overshoot["2048x1152"] * 1.1);
}

// A touch while the spider is down: it squeals, flails ("touched"), swings wildly and flees at the
// fast climb, and the toy ends after that one descent. On the right the creature always recoils to
// the left; on the left it recoils to the right or laughs. A second touch counts for nothing, and
// no mood clip follows the climb.
TEST(SpiderTouch, ATouchMakesItFleeAndTheCreatureRecoilsFromItsSide) {
    std::set<bool> sidesSeen;
    for (long seed = 1; seed <= 6; ++seed) {
        const std::string name = "seed " + std::to_string(seed);
        SpiderRun r(1536, 2048, seed);
        SpiderToy* toy = r.toy();
        ASSERT_TRUE(r.until([&] { return toy->spider()->sequence() == "idle"; }, 30 * 8)) << name;
        sidesSeen.insert(toy->onLeft());
        r.p.tapAt(r.onSpider());
        ASSERT_TRUE(toy->touched()) << name;
        EXPECT_TRUE(r.soundPlays("spider_touch")) << name;
        ASSERT_TRUE(r.until([&] { return toy->spider()->sequence() == "touched"; }, 3)) << name;
        const std::string push = r.clip();
        if (toy->onLeft())
            EXPECT_TRUE(push == "moveRightSoft" || push == "moveRightHard" || push == "smileLaugh") << name << push;
        else
            EXPECT_TRUE(push == "moveLeftSoft" || push == "moveLeftHard") << name << push;
        r.p.tapAt(r.onSpider());
        ASSERT_TRUE(r.until([&] { return toy->spider()->sequence() == "movingUpIdle" || !toy->touchable(); }, 30))
            << name;
        ASSERT_TRUE(r.until([&] { return toy->ending(); }, 30 * 4)) << name;
        EXPECT_EQ(toy->descentsStarted(), 1) << name;
        EXPECT_EQ(toy->descents(), 0) << name;
        const int gone = r.framesToGone(30 * 6);
        EXPECT_GE(gone, 0) << name;
        r.expectSceneBack(name);
    }
    EXPECT_EQ(sidesSeen.size(), 2U);
}

// The whole square about the spider answers a finger, as the spider itself does; touches while it
// climbs count for nothing.
TEST(SpiderTouch, TheSquareAboutTheSpiderAnswersButNotWhileItClimbs) {
    SpiderRun r;
    SpiderToy* toy = r.toy();
    ASSERT_TRUE(r.until([&] { return toy->spider()->sequence() == "movingUpIdle"; }, 30 * 12));
    r.p.tapAt(r.onSpider());
    EXPECT_FALSE(toy->touched());
    ASSERT_TRUE(r.until([&] { return toy->descentsStarted() == 2 && toy->spider()->sequence() == "idle"; }, 30 * 12));
    const platform::Bounds sq = toy->touchArea()->contentBounds();
    const platform::Bounds body = toy->spider()->contentBounds();
    ASSERT_LT(sq.yMin + 20, body.yMin);
    r.p.tapAt({(sq.xMin + sq.xMax) / 2, sq.yMin + 10});
    EXPECT_TRUE(toy->touched());
}

}  // namespace
