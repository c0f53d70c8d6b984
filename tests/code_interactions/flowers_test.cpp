#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "code_interactions/flowers/flowers_toy.hpp"
#include "common/screen_metrics.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "toy_run.hpp"

namespace {

using code_interactions::flowers::FlowersToy;
using playtest::Play;

// The flowers toy in the real play scene, and a finger on its hand.
struct FlowersRun : toytest::ToyRun<FlowersToy> {
    explicit FlowersRun(int w = 768, int h = 1024, bool solved = false) : ToyRun("flowers", w, h, 1, solved) {
        layer = toy()->hand()->parent();
    }
    // A finger on the bouquet's wrapping, in view on every screen and clear of the loose blocks.
    platform::Point onHand() { return toy()->hand()->localToContent({FlowersToy::bouquetInGroupX, -60}); }
    void tapHand() { p.tapAt(onHand()); }
};

// Never tapped, the hand waits at the creature's chest, following its height, and leaves on the
// frame after the long idle limit; the toy ends 300 + 300 + 4200 ms later, on tall and wide screens.
TEST(FlowersEnds, UntouchedTheHandLeavesAfterTheIdleLimit) {
    for (auto [w, h] : {std::pair{1080, 2400}, std::pair{2048, 1152}}) {
        const std::string name = std::to_string(w) + "x" + std::to_string(h);
        FlowersRun r(w, h);
        FlowersToy* toy = r.toy();
        ASSERT_NE(toy, nullptr) << name;
        EXPECT_TRUE(r.soundPlays("music")) << name;
        // A tap during the entry does nothing.
        r.p.step(3);
        EXPECT_FALSE(toy->tappable()) << name;
        r.tapHand();
        EXPECT_LT(toy->state(), FlowersToy::State::offering) << name;
        r.p.step(40);
        ASSERT_TRUE(toy->tappable()) << name;
        EXPECT_NEAR(toy->hand()->x(), toy->waitX(), 0.5) << name;
        EXPECT_NEAR(toy->hand()->y(), toy->handHeight(), 100) << name;
        // The bouquet stands in view.
        const platform::Bounds b = toy->bouquet()->contentBounds();
        EXPECT_GT(b.xMax, r.p.g.app().screen().leftEdge + 150) << name;
        EXPECT_GT(b.yMin, r.p.g.app().screen().topEdge) << name;
        // Frames run since the start: three, the tap's three, forty.
        int frames = 3 + 3 + 40;
        while (!toy->leaving() && frames < 400) r.p.step(1), ++frames;
        EXPECT_EQ(frames, 341) << name;
        EXPECT_EQ(toy->idleCount(), 340) << name;
        const int gone = r.framesToGone(30 * 6);
        EXPECT_NEAR(gone, (300 + 300 + 4200) * 30 / 1000, 3) << name;
        r.expectSceneBack(name);
    }
}

// A tap offers the flowers under the nose: the creature smells them and sneezes; at frame 39 of
// the sneeze, never earlier, the heads drop and lose their centres and then the forty petals fly,
// mostly to the left; the hand stops following and swinging, the bouquet droops, and the hand
// takes it away while the creature laughs.
TEST(FlowersPlay, ATapSmellsSneezesBlowsThePetalsAndTakesTheBouquetAway) {
    for (auto [w, h] : {std::pair{1080, 2400}, std::pair{2048, 1152}}) {
        const std::string name = std::to_string(w) + "x" + std::to_string(h);
        FlowersRun r(w, h, true);
        FlowersToy* toy = r.toy();
        ASSERT_TRUE(r.until([&] { return toy->tappable(); }, 40)) << name;
        r.p.step(10);
        r.tapHand();
        ASSERT_EQ(toy->state(), FlowersToy::State::offering) << name;
        EXPECT_FALSE(toy->tappable()) << name;
        ASSERT_TRUE(r.until([&] { return r.clip() == "smell_left"; }, 30)) << name;
        EXPECT_NEAR(toy->hand()->x(), toy->noseX(), 0.5) << name;
        // However wide the screen, the bouquet is offered beside the creature in the middle.
        const double creatureX = Play::centre(*r.p.scene().rig()->getChar()).x;
        EXPECT_LT(std::abs(Play::centre(*toy->bouquet()).x - creatureX), 400) << name;
        // A swing that starts while the hand stands at the nose turns it by one degree at most; one that started on
        // the way there (by two, as may be) runs its course.
        double maxRot = 0;
        int swingsAtNose = 0;
        bool wasTurning = true;
        bool fromNose = false;
        auto watchSwing = [&] {
            const bool turning = toy->turning();
            if (turning && !wasTurning) {
                fromNose = toy->hand()->x() == toy->noseX();
                swingsAtNose += fromNose ? 1 : 0;
            }
            wasTurning = turning;
            if (turning && fromNose) maxRot = std::max(maxRot, std::abs(toy->hand()->rotation()));
        };
        ASSERT_TRUE(r.until(
            [&] {
                watchSwing();
                return r.clip() == "sneeze";
            },
            200))
            << name;
        ASSERT_TRUE(r.until(
            [&] {
                watchSwing();
                return r.clipFrame() >= 38;
            },
            60))
            << name;
        EXPECT_GT(swingsAtNose, 0) << name;
        EXPECT_LE(maxRot, 1.0001) << name;
        EXPECT_FALSE(toy->blown()) << name;
        EXPECT_TRUE(toy->flowers()[0].giri->visible()) << name;
        ASSERT_TRUE(r.until([&] { return toy->blown(); }, 3)) << name;
        EXPECT_EQ(r.clipFrame(), 39) << name;
        EXPECT_FALSE(toy->following()) << name;
        EXPECT_EQ(toy->bouquet()->sequence(), "blowAway") << name;
        // The heads drop first and lose their centres; only then do the petals leave the hand.
        ASSERT_EQ(toy->petals().size(), 40U) << name;
        EXPECT_EQ(toy->petals()[0]->parent(), toy->flowers()[0].group.get()) << name;
        ASSERT_TRUE(r.until([&] { return toy->petals()[0]->parent() == r.layer; }, 10)) << name;
        for (const auto& f : toy->flowers()) EXPECT_FALSE(f.giri->visible()) << name;
        std::vector<double> startX;
        for (const auto& petal : toy->petals()) startX.push_back(petal->x());
        const double handY = toy->hand()->y();
        // The sneeze ends: the bouquet droops, the creature laughs and the hand is on its way.
        ASSERT_TRUE(r.until([&] { return r.clip() == "smileLaugh"; }, 60)) << name;
        EXPECT_EQ(toy->bouquet()->sequence(), "droop") << name;
        EXPECT_TRUE(r.soundPlays("flowers_curl")) << name;
        EXPECT_TRUE(toy->leaving()) << name;
        const int sinceDroop = r.framesToGone(15);
        ASSERT_EQ(sinceDroop, -1) << name;
        r.p.step(30);
        int leftward = 0;
        for (std::size_t i = 0; i < toy->petals().size(); ++i)
            if (toy->petals()[i]->x() < startX[i]) ++leftward;
        EXPECT_GE(leftward, 30) << name;
        // No more following of the creature's height.
        EXPECT_EQ(toy->hand()->y(), handY) << name;
        EXPECT_EQ(toy->hand()->rotation(), 0) << name;
        // 800 ms, the two legs, and the last wait.
        const int gone = r.framesToGone(30 * 8);
        EXPECT_NEAR(gone + 15 + 30, (800 + 300 + 300 + 4200) * 30 / 1000, 3) << name;
        r.expectSceneBack(name);
    }
}

// The story goes on only through the completions of the smell and the sneeze; when another clip
// takes the place of either, the hand leaves at once as at the idle limit.
TEST(FlowersEnds, AReplacedSmellOrSneezeStillLetsTheHandLeave) {
    for (const char* replaced : {"smell_left", "sneeze"}) {
        FlowersRun r;
        FlowersToy* toy = r.toy();
        ASSERT_TRUE(r.until([&] { return toy->tappable(); }, 40)) << replaced;
        r.tapHand();
        ASSERT_TRUE(r.until([&] { return r.clip() == replaced && r.clipFrame() > 5; }, 300)) << replaced;
        r.p.scene().animations()->initAnim("idle1", {.stopsAll = true});
        r.p.step(1);
        EXPECT_TRUE(toy->leaving()) << replaced;
        const int gone = r.framesToGone(30 * 6);
        EXPECT_NEAR(gone, (300 + 300 + 4200) * 30 / 1000, 3) << replaced;
        r.expectSceneBack(replaced);
    }
}

}  // namespace
