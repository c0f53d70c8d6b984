#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "code_interactions/chicken/chicken_toy.hpp"
#include "code_interactions/elephant/elephant_toy.hpp"
#include "code_interactions/flowers/flowers_toy.hpp"
#include "code_interactions/light/light_toy.hpp"
#include "code_interactions/medallion/medallion_toy.hpp"
#include "code_interactions/spider/spider_toy.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "play_fixture.hpp"
#include "toy_steps.hpp"

// Every toy, in the real play scene: left alone or played, it ends by itself and gives the scene
// back as it was, ready for the next toy; and leaving the scene at any moment of it leaves no sound, object or timer
// behind. A toy's own tests play its story in detail; this table holds all of them to the same
// ending.
namespace {

using playtest::Play;

struct ToyCase {
    const char* id;
    int untouchedLimit;  // frames within which the toy, left alone, has ended
    // Plays the toy by touch from its start, or nothing to leave it alone.
    std::function<void(Play&)> play;
};

const std::vector<ToyCase>& toys() {
    static const std::vector<ToyCase> table{
        {"food", 30 * 80, nullptr},
        {"skate", 30 * 60, nullptr},
        {"dance", 30 * 40, nullptr},
        // Played: the light put out once the lamp is down, and the dark then left alone.
        {"light", 30 * 30,
         [](Play& p) {
             p.step(20);
             auto* toy =
                 dynamic_cast<code_interactions::light::LightToy*>(p.scene().interactions()->getCurInter()->module);
             const platform::Bounds b = toy->lampOnPicture()->contentBounds();
             p.tapAt({(b.xMin + b.xMax) / 2, b.yMin + (b.yMax - b.yMin) * 0.55});
         }},
        // Played: the arm tapped once it stands, so that the creature falls asleep (and sleeps on).
        {"medallion", 30 * 30,
         [](Play& p) {
             p.step(12);
             auto* toy = dynamic_cast<code_interactions::medallion::MedallionToy*>(
                 p.scene().interactions()->getCurInter()->module);
             const platform::Bounds b = toy->hand()->contentBounds();
             p.tapAt({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
             EXPECT_TRUE(toy->tapped());
         }},
        // Played: the hen tapped once it is well in view (a finger tries again while something
        // lies over it), so that it runs off and the egg drops.
        {"chicken", 30 * 60,
         [](Play& p) {
             auto* toy =
                 dynamic_cast<code_interactions::chicken::ChickenToy*>(p.scene().interactions()->getCurInter()->module);
             const double inset = p.g.app().screen().halfW / 2;
             for (int i = 0; i < 600 && !toy->tapped(); ++i) {
                 if (toy->chicken() == nullptr) break;
                 const double x = toy->chicken()->x();
                 const bool inView =
                     x > p.g.app().screen().leftEdge + inset && x < p.g.app().screen().rightEdge - inset;
                 if (inView && i % 5 == 0) {
                     const platform::Bounds b = toy->chicken()->contentBounds();
                     p.tapAt({(b.xMin + b.xMax) / 2, b.yMin + (b.yMax - b.yMin) * 0.3});
                 } else {
                     p.step(1);
                 }
             }
             EXPECT_TRUE(toy->tapped());
         }},
        // Played: the trunk tapped once the elephant stands, so that the whole chase runs.
        {"elephant", 30 * 20,
         [](Play& p) {
             auto* toy = dynamic_cast<code_interactions::elephant::ElephantToy*>(
                 p.scene().interactions()->getCurInter()->module);
             for (int i = 0; i < 60 && toy->state() != code_interactions::elephant::ElephantToy::State::waiting; ++i)
                 p.step(1);
             const platform::Bounds b = toy->trunk()->contentBounds();
             p.tapAt({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
             EXPECT_TRUE(toy->runCount().has_value());
         }},
        // Played: the bouquet tapped once the hand waits, so that the creature smells and sneezes.
        {"flowers", 30 * 20,
         [](Play& p) {
             auto* toy =
                 dynamic_cast<code_interactions::flowers::FlowersToy*>(p.scene().interactions()->getCurInter()->module);
             for (int i = 0; i < 60 && !toy->tappable(); ++i) p.step(1);
             p.tapAt(toy->hand()->localToContent({code_interactions::flowers::FlowersToy::bouquetInGroupX, -60}));
             EXPECT_EQ(toy->state(), code_interactions::flowers::FlowersToy::State::offering);
         }},
        // Played: the spider touched once it hangs, so that it flees.
        {"spider", 30 * 40,
         [](Play& p) {
             auto* toy =
                 dynamic_cast<code_interactions::spider::SpiderToy*>(p.scene().interactions()->getCurInter()->module);
             for (int i = 0; i < 300 && toy->spider()->sequence() != "idle"; ++i) p.step(1);
             p.tapAt(Play::centre(*toy->spider()));
             EXPECT_TRUE(toy->touched());
         }},
    };
    return table;
}

using toysteps::Counts;
using toysteps::counts;

bool running(Play& p) {
    return p.scene().interactions()->getCurInter().has_value();
}

// Steps until the toy has gone; the frames it took, or -1 past the limit.
int framesToEnd(Play& p, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (!running(p)) return i;
        p.step(1);
    }
    return running(p) ? -1 : limit;
}

TEST(EveryToy, LeftAloneOrPlayedItEndsByItselfAndRestoresTheScene) {
    for (const ToyCase& toy : toys()) {
        for (bool played : {false, true}) {
            if (played && !toy.play) continue;
            const std::string name = std::string(toy.id) + (played ? " played" : " untouched");
            apptest::DataDir data;
            Play p(data.path);
            p.enter();
            p.step(30);
            const std::size_t before = counts(p).objects;
            p.g.run(std::string("toy ") + toy.id);
            p.step(1);
            ASSERT_TRUE(running(p)) << name;
            if (played) toy.play(p);
            EXPECT_GE(framesToEnd(p, toy.untouchedLimit), 0) << name;
            p.step(90);  // the last fades and the clip back to idle
            EXPECT_EQ(counts(p).objects, before) << name;
            EXPECT_EQ(p.scene().rig()->getChar()->alpha(), 1) << name;
            EXPECT_TRUE(p.scene().rig()->getChar()->visible()) << name;
            // Nothing of it blocks the next toy.
            p.g.run("toy dance");
            p.step(1);
            EXPECT_EQ(p.scene().interactions()->getCurInterId(), "dance") << name;
        }
    }
}

// The gallery, reached from a visit with the toy running, runs just what it runs after a visit
// without one.
TEST(EveryToy, LeavingTheSceneAtAnyMomentLeavesNothingBehind) {
    auto visit = [](const ToyCase* toy, int at, bool played) {
        apptest::DataDir data;
        Play p(data.path);
        p.enter();
        if (toy != nullptr) {
            p.g.run(std::string("toy ") + toy->id);
            p.step(1);
            if (played) toy->play(p);
        }
        p.step(at);
        const bool stillRunning = toy == nullptr || running(p);
        return std::pair{toysteps::leaveAndCount(p, 200), stillRunning};
    };
    const Counts without = visit(nullptr, 40, false).first;
    for (const ToyCase& toy : toys()) {
        for (bool played : {false, true}) {
            if (played && !toy.play) continue;
            for (int at : {0, 20, 120, 400}) {
                const auto [with, stillRunning] = visit(&toy, at, played);
                if (!stillRunning) continue;
                EXPECT_EQ(with, without) << toy.id << (played ? " played" : "") << " left after " << at;
            }
        }
    }
}

// A toy's tune that fades out as the toy goes stops with the scene: left meanwhile, the gallery sounds as after a
// visit without a toy.
TEST(EveryToy, ATuneFadingOutStopsWithTheScene) {
    auto module = [](Play& p) { return p.scene().interactions()->getCurInter()->module; };
    struct Case {
        const char* id;
        std::function<bool(Play&)> fading;
    };
    const Case cases[] = {
        {"flowers",
         [&](Play& p) { return dynamic_cast<code_interactions::flowers::FlowersToy*>(module(p))->leaving(); }},
        {"spider", [&](Play& p) { return dynamic_cast<code_interactions::spider::SpiderToy*>(module(p))->ending(); }},
        {"chicken",
         [&](Play& p) { return dynamic_cast<code_interactions::chicken::ChickenToy*>(module(p))->musicFading(); }},
    };
    auto soundsInGallery = [](Play& p) { return toysteps::leaveAndCount(p, 5).sounds; };
    std::size_t without = 0;
    {
        apptest::DataDir data;
        Play p(data.path);
        p.enter();
        p.step(40);
        without = soundsInGallery(p);
    }
    for (const Case& c : cases) {
        apptest::DataDir data;
        Play p(data.path);
        p.enter();
        p.g.run(std::string("toy ") + c.id);
        p.step(1);
        ASSERT_TRUE(toysteps::stepUntil(
            p, [&] { return running(p) && c.fading(p); }, 30 * 60))
            << c.id;
        p.step(10);  // well into the fade
        EXPECT_EQ(soundsInGallery(p), without) << c.id;
    }
}

}  // namespace
