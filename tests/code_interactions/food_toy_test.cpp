#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "code_interactions/food/food_toy.hpp"
#include "code_interactions/toys.hpp"
#include "common/geometry.hpp"
#include "common/listeners.hpp"
#include "common/touch.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/input/hit_list.hpp"
#include "play_fixture.hpp"
#include "proxy_host.hpp"

namespace {

using code_interactions::food::Food;
using code_interactions::food::FoodMode;
using code_interactions::food::FoodToy;
using playtest::Play;

int frames(double ms) {
    return static_cast<int>(ms / platform::frameMs);
}

// A creature whose rig reports no mouth.
class MouthlessFoodToy : public FoodToy {
  public:
    using FoodToy::FoodToy;
    void start(game::ToyHost& host) override {
        mouthless_.emplace(host);
        FoodToy::start(*mouthless_);
    }

  private:
    struct MouthlessHost : toytest::ProxyHost {
        using ProxyHost::ProxyHost;
        [[nodiscard]] characters::PartSlot getCurPart(const creature::CurPartQuery&) const override { return {}; }
    };
    std::optional<MouthlessHost> mouthless_;
};

// A creature with every part, mouth included (a new one gets its parts from the strip).
drive::DriveOptions screen(int w, int h, const char* creature = "testInitChar") {
    drive::DriveOptions o = apptest::gameOptions();
    o.width = w;
    o.height = h;
    if (creature != nullptr) o.flags[creature] = "true";
    return o;
}

// The play scene with the food toy started in a chosen mode; `toy` is valid while it runs.
struct FoodVisit {
    explicit FoodVisit(drive::DriveOptions options) : p(std::move(options)) {}
    FoodVisit(const FoodVisit&) = delete;
    FoodVisit& operator=(const FoodVisit&) = delete;
    void start(FoodMode mode, bool mouthless = false, std::optional<std::string> trayItem = {}) {
        p.enter();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Toys come once the strip is done, when the stage has risen above it.
        playtest::solveAll(p);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        app::App& app = p.g.app();
        p.scene().interactions()->registerToy(
            "food", [this, &app, mode, mouthless, trayItem]() -> std::unique_ptr<game::InteractionModule> {
                std::unique_ptr<FoodToy> t =
                    mouthless ? std::make_unique<MouthlessFoodToy>(code_interactions::toyServices(app))
                              : std::make_unique<FoodToy>(code_interactions::toyServices(app));
                t->forcedMode = mode;
                t->forcedTrayItem = trayItem;
                toy = t.get();
                return t;
            });
        p.scene().interactions()->start("food");
        ASSERT_EQ(p.scene().interactions()->getCurInterId(), std::optional<std::string>("food"));
    }
    [[nodiscard]] bool running() { return p.scene().interactions()->getCurInterId().has_value(); }
    platform::Group& frontLayer() {
        platform::Group* stage = p.scene().rig()->getChar()->parent();
        for (std::size_t i = 0; i < stage->numChildren(); ++i)
            if (stage->child(i).name() == "inter_front") return dynamic_cast<platform::Group&>(stage->child(i));
        throw std::runtime_error("no front layer");
    }
    // Steps until every food can be touched, at most `frames`.
    bool waitTouchable(int frames) {
        for (int i = 0; i < frames; ++i) {
            bool all = true;
            for (const auto& f : toy->items()) all = all && f->touchable;
            if (all) return true;
            p.step(1);
        }
        return false;
    }
    // Where the mouth is, or for a creature without one where it would be.
    platform::Point mouth() {
        if (auto* m = p.scene().rig()->getCurPart({.id = "mouth"}).obj.get()) return m->localToContent({0, 0});
        const platform::Bounds b = p.scene().rig()->getChar()->contentBounds();
        return {(b.xMin + b.xMax) / 2, b.yMin + (b.yMax - b.yMin) * 0.3};
    }
    // A finger takes the food, or whichever lies on top of it (trying again while they still
    // roll), and lets it go at a point: what it carried, or null.
    const Food* carry(const Food& food, platform::Point to) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const platform::Point from = Play::centre(*food.obj.get());
            p.down(from);
            const Food* held = nullptr;
            for (const auto& f : toy->items())
                if (f->held()) held = f.get();
            if (held == nullptr) {
                p.up(from);
                p.step(10);
                continue;
            }
            p.slide(from, to, 15);
            for (int k = 0; k < 30; ++k) p.move(to);  // the food catches up with the finger
            p.up(to);
            return held;
        }
        return nullptr;
    }
    // Steps until the toy has gone, at most `frames`; the frames it took, or -1.
    int waitEnd(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (!running()) return i;
            p.step(1);
        }
        return -1;
    }
    void expectRestored() {
        EXPECT_FALSE(running());
        EXPECT_EQ(frontLayer().numChildren(), 0U);
        EXPECT_FALSE(frontLayer().attached<common::OwnedResources>().soundsTable);
        EXPECT_FALSE(p.scene().animations()->getOverrideDefMouth());
        EXPECT_NEAR(p.scene().floor()->y(), p.scene().floorRestY(), 1);
    }

    Play p;
    FoodToy* toy = nullptr;
};

// On a tall screen the foods start far above the floor: every one still lands and can be taken.
TEST(FoodToy, OnEveryScreenEveryFallingFoodBecomesTouchable) {
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1080, 2340}, std::pair{1920, 1080}}) {
        FoodVisit v(screen(w, h));
        v.start(FoodMode::floor);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(v.toy->items().size(), 5U);
        EXPECT_TRUE(v.waitTouchable(400)) << w << "x" << h;
        int maxChecks = 0;
        for (const auto& f : v.toy->items()) maxChecks = std::max(maxChecks, f->fallChecks);
        if (h > 2000) {
            EXPECT_GT(maxChecks, 20) << "a tall screen needs more than twenty checks";
        }
    }
}

TEST(FoodToy, FoodCarriedToTheMouthIsEatenWithCrumbsAndTheLastOneEndsTheToy) {
    FoodVisit v(screen(768, 1024));
    v.start(FoodMode::floor);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(v.waitTouchable(400));
    // A food let go while a clip holds the mouth (the chewing of the last one) only drops: the
    // child tries again.
    int eaten = 0;
    for (int attempt = 0; attempt < 20 && eaten < 5; ++attempt) {
        for (int k = 0; k < 200; ++k) {
            const creature::CurAnim* cur = v.p.scene().animations()->getCurAnim();
            if (cur == nullptr || cur->flexMouth) break;
            v.p.step(1);
        }
        const Food* carried = nullptr;
        for (const auto& f : v.toy->items())
            if (!f->eaten && carried == nullptr) carried = v.carry(*f, v.mouth());
        if (carried == nullptr) {
            for (const auto& f : v.toy->items()) {
                if (f->eaten) continue;
                std::string hits;
                for (auto& o : platform::hitList(v.p.g.engine().stage().root(), Play::centre(*f->obj.get())))
                    if (o.get()) hits += " " + o->name();
                ADD_FAILURE() << f->record->name << " under:" << hits;
            }
        }
        ASSERT_NE(carried, nullptr) << (v.toy->state() >= FoodToy::State::fadingOut ? "ended" : "");
        v.p.step(2);
        if (carried->eaten) {
            ++eaten;
            EXPECT_LT(carried->obj->xScale(), carried->record->floorScale());  // on its way in
        }
        v.p.step(20);
    }
    EXPECT_EQ(eaten, 5);
    EXPECT_GT(v.toy->crumbsThrown(), 15 * 4);
    // 3.5 s after the last swallow, then the music's 2 s.
    // The last food went in 22 frames ago, and its swallow takes up to a third of a second.
    const int took = v.waitEnd(frames(8000)) + 22;
    EXPECT_GE(took, frames(5500));
    EXPECT_LE(took, frames(5900));
    v.expectRestored();
}

TEST(FoodToy, FoodLetGoAwayFromTheMouthIsNotEatenAndStaysTouchable) {
    FoodVisit v(screen(768, 1024));
    v.start(FoodMode::floor);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(v.waitTouchable(400));
    const Food* f = v.carry(*v.toy->items().front(), {v.p.g.app().screen().leftEdge + 60, v.mouth().y + 700});
    ASSERT_NE(f, nullptr);
    v.p.step(10);
    EXPECT_FALSE(f->eaten);
    EXPECT_TRUE(f->touchable);
    EXPECT_FALSE(v.toy->busy());
}

// Untouched, or in the middle of being played, the toy ends by itself and leaves the scene as it was.
TEST(FoodToy, LeftAloneItEndsByItselfInEitherMode) {
    for (FoodMode mode : {FoodMode::floor, FoodMode::tray}) {
        FoodVisit v(screen(768, 1024));
        v.start(mode);
        ASSERT_FALSE(HasFatalFailure());
        // Idle limit, the 300 ms fade, the tray's exit and the music's 2 s.
        const int took = v.waitEnd(frames(20000));
        const int idle = mode == FoodMode::floor ? 340 : 220;
        EXPECT_GT(took, idle + frames(2000)) << static_cast<int>(mode);
        EXPECT_LT(took, idle + frames(4000)) << static_cast<int>(mode);
        v.expectRestored();
        v.p.step(30);  // nothing of the toy fires later
    }
}

TEST(FoodToy, LeavingTheSceneAtAnyMomentLeavesNothingBehind) {
    for (FoodMode mode : {FoodMode::floor, FoodMode::tray}) {
        // Untouched from the start; or played: a food eaten (chewing, crumbs in the air, the
        // reaction) or the tray opened and its item taken.
        for (bool played : {false, true}) {
            for (int at : {0, 1, 25, 90, 300, 520}) {
                FoodVisit v(screen(768, 1024));
                v.start(mode);
                ASSERT_FALSE(HasFatalFailure());
                if (played) {
                    if (mode == FoodMode::floor) {
                        ASSERT_TRUE(v.waitTouchable(400));
                    } else {
                        v.p.step(40);
                        v.p.tapAt(Play::centre(*v.toy->tray().capGroup.get()));
                        v.p.step(40);
                    }
                    ASSERT_NE(v.carry(*v.toy->items().front(), v.mouth()), nullptr);
                }
                v.p.step(at);
                if (!v.running()) continue;
                v.p.scene().interactions()->destroy();
                v.expectRestored();
                v.p.step(200);  // timers, fades and crumbs of the toy are gone with it
                EXPECT_EQ(v.frontLayer().numChildren(), 0U) << at << " played " << played;
            }
        }
    }
}

// The setting is read at every start: a running toy keeps its foods, the next one has none of meat.
TEST(FoodToy, WithVegetarianOnNoMeatIsOfferedOnTheFloorOrTheTray) {
    const std::set<std::string> meat{"burger", "chicken", "fish", "meat", "pizza", "sausage"};
    for (FoodMode mode : {FoodMode::floor, FoodMode::tray}) {
        for (long seed = 1; seed <= 4; ++seed) {
            drive::DriveOptions o = screen(768, 1024);
            o.seed = seed;
            FoodVisit v(o);
            v.p.g.app().settings().setVegetarian(true);
            v.start(mode);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(v.toy->lists().floor.size(), 16U);
            for (const auto& f : v.toy->items()) EXPECT_EQ(meat.count(f->record->name), 0U) << f->record->name;
        }
    }
}

TEST(FoodToy, ACreatureWithoutAMouthCanBePlayedWithButEatsNothing) {
    FoodVisit v(screen(768, 1024));
    v.start(FoodMode::floor, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(v.waitTouchable(400));
    const Food* f = v.carry(*v.toy->items().front(), v.mouth());
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->hasRegion);
    v.p.step(5);
    EXPECT_FALSE(f->eaten);
    EXPECT_GE(v.waitEnd(frames(20000)), 0);
    v.expectRestored();
}

TEST(FoodToy, TheTrayIsTappedUncoveredAndLeavesWhenItsItemIsTaken) {
    FoodVisit v(screen(768, 1024));
    v.start(FoodMode::tray);
    ASSERT_FALSE(HasFatalFailure());
    v.p.step(40);
    const auto& tray = v.toy->tray();
    ASSERT_FALSE(tray.away());
    platform::Group* g = tray.group.get();
    ASSERT_NE(g, nullptr);
    // The hand holds the tray about 500 units below the mouth.
    v.p.tapAt(Play::centre(*tray.capGroup.get()));
    v.p.step(60);
    EXPECT_TRUE(tray.isOpen());
    const Food& item = *v.toy->items().front();
    EXPECT_TRUE(item.touchable);
    EXPECT_EQ(item.obj->alpha(), 1);
    ASSERT_EQ(v.carry(item, v.mouth()), &item);
    v.p.step(30);
    EXPECT_TRUE(tray.away());
    EXPECT_EQ(item.eaten, !item.junk());
    EXPECT_GE(v.waitEnd(frames(20000)), 0);
    v.expectRestored();
}

// Junk is never eaten: at the mouth the creature turns away with its mouth shut, and once let go
// the toy leaves after the short idle limit.
TEST(FoodToy, JunkFromTheTrayIsRefusedAndShortensTheWait) {
    for (const char* junk : {"boot", "bone"}) {
        FoodVisit v(screen(768, 1024));
        v.start(FoodMode::tray, false, std::string(junk));
        ASSERT_FALSE(HasFatalFailure());
        v.p.step(40);
        v.p.tapAt(Play::centre(*v.toy->tray().capGroup.get()));
        v.p.step(40);
        const Food& item = *v.toy->items().front();
        ASSERT_EQ(item.record->name, junk);
        const platform::Point from = Play::centre(*item.obj.get());
        v.p.down(from);
        ASSERT_TRUE(item.held());
        EXPECT_EQ(v.toy->idleLimit(), 110);
        v.p.slide(from, v.mouth(), 15);
        for (int k = 0; k < 30; ++k) v.p.move(v.mouth());
        EXPECT_TRUE(item.inMouth());
        EXPECT_FALSE(v.p.scene().animations()->getOverrideDefMouth()) << junk;
        v.p.up(v.mouth());
        v.p.step(2);
        EXPECT_FALSE(item.eaten);
        // The short limit, the 300 ms fade and the music's 2 s, counted from the release.
        const int took = v.waitEnd(frames(20000));
        EXPECT_GT(took, 110) << junk;
        EXPECT_LT(took, 110 + frames(3000)) << junk;
        v.expectRestored();
    }
}

}  // namespace

namespace {

// Film strips for looking at: a food carried to the mouth and eaten, and the tray brought and
// opened, on small and large images, tall and wide screens, and two very different creatures.
TEST(FoodToyPictures, FilmStripsOfFeedingOnEveryScreen) {
    const char* shots = std::getenv("QUILLOMER_SHOTS");
    if (shots == nullptr) GTEST_SKIP() << "no QUILLOMER_SHOTS folder";
    struct Screen {
        int w, h;
        const char* creature;
    };
    for (const Screen s : {Screen{768, 1024, "testInitChar"}, Screen{1080, 2340, "testCharacters"},
                           Screen{1536, 2048, "testCharacters"}, Screen{1920, 1080, "testInitChar"}}) {
        for (FoodMode mode : {FoodMode::floor, FoodMode::tray}) {
            FoodVisit v(screen(s.w, s.h, s.creature));
            v.start(mode);
            ASSERT_FALSE(HasFatalFailure());
            const std::string prefix = std::string(shots) + "/food_" + (mode == FoodMode::floor ? "floor_" : "tray_") +
                                       std::to_string(s.w) + "x" + std::to_string(s.h) + "_";
            int n = 0;
            auto strip = [&](int frames) {
                for (int i = 0; i < frames; i += 10) {
                    v.p.step(10);
                    char name[16];
                    std::snprintf(name, sizeof name, "%03d", ++n);
                    v.p.g.run("shot " + prefix + name + ".png");
                }
            };
            strip(mode == FoodMode::floor ? 120 : 40);
            if (mode == FoodMode::tray && v.toy->tray().capGroup.get() != nullptr) {
                v.p.tapAt(Play::centre(*v.toy->tray().capGroup.get()));
                strip(60);
            }
            if (!v.toy->items().empty() && v.toy->items().front()->touchable) {
                v.carry(*v.toy->items().front(), v.mouth());
                strip(120);
            }
        }
    }
}

}  // namespace
