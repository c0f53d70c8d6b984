#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "code_interactions/chicken/chicken_toy.hpp"
#include "code_interactions/toys.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/physics/physics.hpp"
#include "play_fixture.hpp"
#include "proxy_host.hpp"

namespace {

using code_interactions::chicken::ChickenToy;
using State = ChickenToy::State;
using playtest::Play;

int frames(double ms) {
    return static_cast<int>(ms / platform::frameMs);
}

// The toy with the rig's answers bent by the test: a face elsewhere or none at all, and every
// eye pulse counted at the clip frame it came on.
class ProbedChickenToy : public ChickenToy {
  public:
    using ChickenToy::ChickenToy;
    std::function<creature::PartPos(const creature::PartPos&)> bendFace;
    std::vector<int> eyePulses;
    std::function<int()> clipFrame;
    void start(game::ToyHost& host) override {
        probe_.emplace(host, *this);
        ChickenToy::start(*probe_);
    }

  private:
    struct ProbeHost : toytest::ProxyHost {
        ProbeHost(game::ToyHost& real, ProbedChickenToy& toy) : ProxyHost(real), toy(toy) {}
        ProbedChickenToy& toy;
        [[nodiscard]] creature::PartPos getCurPartPos(const creature::CurPartQuery& q, bool bounds) const override {
            creature::PartPos pos = ProxyHost::getCurPartPos(q, bounds);
            return toy.bendFace && q.id == "face" ? toy.bendFace(pos) : pos;
        }
        void growEyes() override {
            toy.eyePulses.push_back(toy.clipFrame ? toy.clipFrame() : 0);
            ProxyHost::growEyes();
        }
    };
    std::optional<ProbeHost> probe_;
};

struct ChickenSetup {
    int w = 768, h = 1024;
    long seed = 1;
    std::optional<bool> fromRight;
    std::optional<std::string> reaction;
    std::function<creature::PartPos(const creature::PartPos&)> bendFace;
};

// The play scene with the chicken toy started; `toy` is valid while it runs.
struct ChickenVisit {
    explicit ChickenVisit(const ChickenSetup& s = {}) : p(options(data, s)) {
        p.enter();
        // Toys come once the strip is complete, with no puzzle pieces left about on the floor.
        playtest::solveAll(p);
        app::App& app = p.g.app();
        p.scene().interactions()->registerToy("chicken", [this, &app, s]() -> std::unique_ptr<game::InteractionModule> {
            auto t = std::make_unique<ProbedChickenToy>(code_interactions::toyServices(app));
            t->forcedFromRight = s.fromRight;
            t->forcedReaction = s.reaction;
            t->bendFace = s.bendFace;
            t->clipFrame = [this] {
                const creature::CurAnim* cur = p.scene().animations()->getCurAnim();
                return cur != nullptr ? cur->frame : 0;
            };
            toy = t.get();
            return t;
        });
        p.step(30);
        p.g.run("toy chicken");
        p.step(1);
    }
    static drive::DriveOptions options(const apptest::DataDir& data, const ChickenSetup& s) {
        drive::DriveOptions o = apptest::gameOptions(data.path);
        o.width = s.w;
        o.height = s.h;
        o.seed = s.seed;
        return o;
    }
    [[nodiscard]] bool running() { return p.scene().interactions()->getCurInterId().has_value(); }
    std::string clip() {
        const creature::CurAnim* cur = p.scene().animations()->getCurAnim();
        return cur != nullptr ? cur->id : "";
    }
    common::SoundsTable* sounds() {
        return toy->chicken()->parent()->attached<common::OwnedResources>().soundsTable.get();
    }
    bool soundPlays(const std::string& id) { return p.g.app().sounds().isSoundPlaying(*sounds(), id); }
    // A finger on the hen's body, where it is now.
    void tapHen() { p.tapAt(Play::centre(*toy->chicken())); }
    // Steps until `done`, at most `limit` frames; false when it never came.
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            p.step(1);
        }
        return done();
    }
    // Steps until the toy has gone: the frames it took, or -1.
    int waitEnd(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!running()) return i;
            p.step(1);
        }
        return -1;
    }

    apptest::DataDir data;
    Play p;
    ProbedChickenToy* toy = nullptr;
};

// Left alone, the hen crosses the whole screen from either side, stopping in the middle zone to
// stand up and look around, the creature watching it; no egg falls, and the toy ends 3.4 s after
// the hen has left the screen, with its tune faded.
TEST(ChickenToy, UntouchedTheHenCrossesTheScreenAndTheToyEndsAfterTheFade) {
    for (bool fromRight : {true, false}) {
        ChickenVisit v({.fromRight = fromRight});
        ASSERT_NE(v.toy, nullptr);
        const common::ScreenMetrics& sc = v.p.g.app().screen();
        const double m = sc.halfW / 3;
        EXPECT_DOUBLE_EQ(v.toy->startX(), fromRight ? sc.rightEdge + m : sc.leftEdge - m);
        EXPECT_DOUBLE_EQ(v.toy->targetX(), fromRight ? sc.leftEdge - m : sc.rightEdge + m);
        // Facing its way: mirrored when it walks to the right.
        EXPECT_EQ(v.toy->chicken()->xScale() < 0, !fromRight);
        EXPECT_TRUE(v.soundPlays("music"));
        EXPECT_EQ(v.p.g.app().engine().stage().objectCount() > 0, true);
        std::vector<double> stopsAt;
        std::string last;
        ASSERT_TRUE(v.until(
            [&] {
                if (v.toy->sequence() == "stand_up" && last != "stand_up") stopsAt.push_back(v.toy->chicken()->x());
                if (v.toy->sequence() == "look_up_down" || v.toy->sequence() == "stand_down") {
                    EXPECT_EQ(v.toy->chicken()->x(), stopsAt.back());  // it stands still meanwhile
                }
                last = v.toy->sequence();
                return v.toy->walkedOff();
            },
            frames(40000)));
        EXPECT_FALSE(v.toy->tapped());
        ASSERT_FALSE(stopsAt.empty()) << fromRight;
        for (double x : stopsAt) {
            EXPECT_GT(x, sc.leftEdge + m);
            EXPECT_LT(x, sc.rightEdge - m);
        }
        EXPECT_DOUBLE_EQ(v.toy->chicken()->x(), v.toy->targetX());
        const int left = v.waitEnd(frames(5000));
        EXPECT_NEAR(left, frames(3400), 3) << fromRight;
        EXPECT_FALSE(v.running());
        EXPECT_EQ(v.p.scene().rig()->getFollowObj(), nullptr);
    }
}

// On small pictures as on large ones the hen's frame is 568 high, and it walks with its frame
// 20 units below the screen's bottom edge (its feet just above it); the egg is the same size too.
TEST(ChickenToy, OnBothImageSizesTheHenWalksAlongTheBottomEdge) {
    struct Case {
        int w, h;
        const char* suffix;
    };
    for (const Case c : {Case{768, 1024, "-x05"}, Case{1080, 2400, ""}}) {
        ChickenVisit v({.w = c.w, .h = c.h});
        ASSERT_EQ(v.p.g.engine().stage().imageSuffix(), c.suffix);
        const platform::Sprite& hen = *v.toy->chicken();
        EXPECT_NEAR(hen.height() * std::abs(hen.yScale()), 568, 1) << c.w;
        EXPECT_LE(hen.width() * std::abs(hen.xScale()), 512) << c.w;
        const double frameBottom = hen.parent()->localToContent({0, hen.y() + 284}).y;
        EXPECT_NEAR(frameBottom, v.p.g.app().screen().botEdge + 20, 1) << c.w;
        const platform::Bounds egg = v.toy->egg()->contentBounds();
        EXPECT_NEAR(egg.yMax - egg.yMin, 284, 8) << c.w;
        EXPECT_LT(egg.yMax, v.p.g.app().screen().topEdge) << c.w;  // out of sight until it drops
    }
}

// As the hen comes in, the creature turns toward it: coming from the right, the half of its look
// clip that looks right (from the clip's start); from the left, the half that looks left (from the
// middle of the clip to its end). Its eyes follow the hen either way.
TEST(ChickenToy, TheCreatureTurnsTowardTheHenAsItComesIn) {
    for (bool fromRight : {true, false}) {
        int looked = 0;
        for (long seed = 1; seed <= 6; ++seed) {
            ChickenVisit v({.seed = seed, .fromRight = fromRight});
            EXPECT_EQ(v.p.scene().rig()->getFollowObj(), v.toy->chicken());
            v.p.step(4);
            const creature::CurAnim* cur = v.p.scene().animations()->getCurAnim();
            if (cur == nullptr || (cur->id != "idle2" && cur->id != "idle3")) continue;
            const int split = cur->id == "idle2" ? 118 : 155;
            // The creature's own idles play the clip whole; the toy's look plays one half.
            if (cur->startFr != split && cur->endFr != split) continue;
            ++looked;
            if (fromRight) {
                EXPECT_EQ(cur->startFr, 1) << seed;
                EXPECT_EQ(cur->endFr, split) << seed;
            } else {
                EXPECT_EQ(cur->startFr, split) << seed;
                EXPECT_GT(cur->endFr, split) << seed;
            }
        }
        EXPECT_GT(looked, 0) << fromRight;
    }
}

// A tap on the walking hen: it jumps (once only), the creature laughs, the hen runs off at speed,
// and then the egg falls from the top of the screen onto the head of the creature standing in the
// middle, breaks there, and the toy ends 239 frames after the egg passed the head line.
TEST(ChickenToy, TappedTheHenRunsOffAndTheEggBreaksOnTheHead) {
    ChickenVisit v({.fromRight = true});
    ASSERT_TRUE(v.until([&] { return v.toy->chicken()->x() < v.p.g.app().screen().rightEdge - 150; }, 600));
    const double y = v.toy->chicken()->y();
    v.tapHen();
    ASSERT_TRUE(v.toy->tapped());
    EXPECT_EQ(v.toy->sequence(), "run_part1");
    EXPECT_DOUBLE_EQ(v.toy->chicken()->y(), y - 10);
    EXPECT_TRUE(v.soundPlays("chicken_jump"));
    v.p.step(2);
    EXPECT_EQ(v.clip(), "smileLaugh");
    // The jump stands on the spot: the walk has stopped.
    const double x = v.toy->chicken()->x();
    v.p.step(5);
    EXPECT_DOUBLE_EQ(v.toy->chicken()->x(), x);
    // A second tap does nothing more.
    v.tapHen();
    EXPECT_DOUBLE_EQ(v.toy->chicken()->y(), y - 10);
    EXPECT_TRUE(v.until([&] { return v.soundPlays("chicken_run"); }, frames(700)));
    ASSERT_TRUE(v.until([&] { return v.toy->sequence() == "run_part3"; }, frames(2000)));
    EXPECT_EQ(v.toy->state(), State::running);
    ASSERT_TRUE(v.until([&] { return v.toy->state() == State::falling; }, frames(2000)));
    EXPECT_DOUBLE_EQ(v.toy->chicken()->x(), v.toy->targetX());
    EXPECT_NEAR(v.toy->egg()->x(), v.p.g.app().screen().halfW, 0.01);
    ASSERT_TRUE(v.until([&] { return v.toy->eggBroken(); }, frames(3000)));
    EXPECT_EQ(v.toy->state(), State::brokenOnHead);
    EXPECT_TRUE(v.soundPlays("egg_break"));
    // Every picture and sound of the story was found.
    const auto state = v.p.g.run("state");
    for (const auto& missing : state["missing"])
        EXPECT_EQ(missing.dump().find("chicken"), std::string::npos) << missing.dump();
    const int counted = v.toy->endCounter();
    EXPECT_GT(counted, 0);
    const int left = v.waitEnd(400);
    EXPECT_EQ(left + counted, 239);
}

// The creature's reaction on the head: each clip starts where it should, the wake-up pulses the
// eyes one frame after its start, and when it completes the creature goes on with one of the
// clips that follow it, not back to the centre.
TEST(ChickenToy, EachReactionOnTheHeadStartsAtItsFrameAndFollowsOn) {
    struct Case {
        const char* reaction;
        std::vector<int> startFrames;
        std::vector<std::string> after;
    };
    for (const Case& c : {Case{"wakeUp", {11, 15}, {"smileLaugh", "angry", "idleSad"}},
                          Case{"sadCry", {1}, {"idleSad"}}, Case{"pushDown", {6}, {"smileLaugh", "sadCry", "angry"}}}) {
        ChickenVisit v({.fromRight = false, .reaction = c.reaction});
        ASSERT_TRUE(v.until([&] { return v.toy->chicken()->x() > v.p.g.app().screen().leftEdge + 100; }, 600));
        v.tapHen();
        ASSERT_TRUE(v.until([&] { return v.toy->eggBroken(); }, frames(8000))) << c.reaction;
        ASSERT_EQ(v.toy->state(), State::brokenOnHead) << c.reaction;
        const creature::CurAnim* cur = v.p.scene().animations()->getCurAnim();
        ASSERT_NE(cur, nullptr);
        EXPECT_EQ(cur->id, c.reaction);
        EXPECT_NE(std::find(c.startFrames.begin(), c.startFrames.end(), cur->startFr), c.startFrames.end())
            << c.reaction << " from " << cur->startFr;
        const int startFr = cur->startFr;
        ASSERT_TRUE(v.until([&] { return v.clip() != c.reaction; }, 400)) << c.reaction;
        EXPECT_NE(std::find(c.after.begin(), c.after.end(), v.clip()), c.after.end())
            << c.reaction << " then " << v.clip();
        if (std::string(c.reaction) == "wakeUp") {
            EXPECT_EQ(v.toy->eyePulses, std::vector<int>{startFr + 1});
        } else {
            EXPECT_TRUE(v.toy->eyePulses.empty()) << c.reaction;
        }
    }
}

// An egg that misses the head, or a creature with no face at all, breaks on the floor near the
// screen's bottom with no reaction; the toy still ends by itself.
TEST(ChickenToy, AnEggThatMissesTheHeadBreaksOnTheFloor) {
    struct Case {
        const char* name;
        std::function<creature::PartPos(const creature::PartPos&)> bend;
    };
    const auto aside = [](const creature::PartPos& pos) {
        creature::PartPos moved = pos;
        if (moved.bounds) {
            const double w = moved.bounds->xMax - moved.bounds->xMin;
            moved.bounds->xMin = -400 - w;
            moved.bounds->xMax = -400;
        }
        return moved;
    };
    const auto faceless = [](const creature::PartPos&) { return creature::PartPos{}; };
    for (const Case& c : {Case{"face aside", aside}, Case{"no face", faceless}}) {
        ChickenVisit v({.fromRight = true, .bendFace = c.bend});
        ASSERT_TRUE(v.until([&] { return v.toy->chicken()->x() < v.p.g.app().screen().rightEdge - 150; }, 600));
        v.tapHen();
        ASSERT_TRUE(v.until([&] { return v.toy->eggBroken(); }, frames(8000))) << c.name;
        EXPECT_EQ(v.toy->state(), State::brokenOnFloor) << c.name;
        EXPECT_TRUE(v.toy->reaction().empty()) << c.name;
        const platform::Bounds egg = v.toy->egg()->contentBounds();
        const double floorY = v.toy->egg()->parent()->localToContent({0, 170}).y;
        EXPECT_NEAR(egg.yMax, floorY, 80) << c.name;
        EXPECT_GE(v.waitEnd(300), 0) << c.name;
    }
}

// A tap while the hen stands up or looks around cuts that short and starts the jump at once.
TEST(ChickenToy, ATapWhileTheHenStandsStartsTheJumpAtOnce) {
    for (const char* during : {"stand_up", "look_up_down"}) {
        ChickenVisit v({.fromRight = true});
        ASSERT_TRUE(v.until([&] { return v.toy->sequence() == during; }, frames(30000))) << during;
        v.tapHen();
        EXPECT_TRUE(v.toy->tapped()) << during;
        EXPECT_EQ(v.toy->sequence(), "run_part1") << during;
        ASSERT_TRUE(v.until([&] { return v.toy->eggBroken(); }, frames(8000))) << during;
        EXPECT_GE(v.waitEnd(300), 0) << during;
    }
}

// The burst: the whole egg vanishes, eight shell pieces fly up and aside and a yolk splash of some
// thirty droplets spreads; all of it is gone within about two and a half seconds.
TEST(ChickenToy, TheShellAndTheYolkAreGoneSoonAfterTheBreak) {
    ChickenVisit v({.fromRight = false, .reaction = "sadCry"});
    ASSERT_TRUE(v.until([&] { return v.toy->chicken()->x() > v.p.g.app().screen().leftEdge + 100; }, 600));
    v.tapHen();
    ASSERT_TRUE(v.until([&] { return v.toy->eggBroken(); }, frames(8000)));
    ASSERT_NE(v.toy->pieces(), nullptr);
    ASSERT_NE(v.toy->splash(), nullptr);
    EXPECT_EQ(v.toy->pieces()->numChildren(), 8U);
    EXPECT_EQ(v.toy->pieces()->parent(), v.toy->egg()->parent());
    EXPECT_GT(v.toy->dropsMade(), 10);
    EXPECT_LT(v.toy->dropsMade(), 60);
    // The pieces fly upward and aside.
    for (std::size_t i = 0; i < v.toy->pieces()->numChildren(); ++i) {
        platform::Body* b = v.p.g.engine().physics().bodyOf(v.toy->pieces()->child(i));
        ASSERT_NE(b, nullptr);
        EXPECT_LE(b->linearVelocity().y, -200) << i;
        EXPECT_LE(std::abs(b->linearVelocity().x), 500) << i;
    }
    const platform::Ref<platform::Group> pieces(v.toy->pieces()), splash(v.toy->splash());
    v.p.step(frames(2500));
    EXPECT_EQ(pieces.get(), nullptr);
    EXPECT_EQ(splash.get(), nullptr);
}

// Each drop of yolk has its paler yolk up and left of its centre, inside it, wherever the drop has fallen,
// and as faded as it is; the lights go with the splash.
TEST(ChickenToy, TheYolkIsLitWhereverItsDropsGo) {
    ChickenVisit v({.fromRight = false, .reaction = "sadCry"});
    ASSERT_TRUE(v.until([&] { return v.toy->chicken()->x() > v.p.g.app().screen().leftEdge + 100; }, 600));
    v.tapHen();
    ASSERT_TRUE(v.until([&] { return v.toy->eggBroken(); }, frames(8000)));
    const platform::Ref<platform::Group> splash(v.toy->splash());
    ASSERT_NE(splash.get(), nullptr);
    for (const int later : {1, frames(450)}) {
        v.p.step(later);
        SCOPED_TRACE(later);
        std::vector<const platform::Circle*> drops, lights;
        for (std::size_t i = 0; i < splash->numChildren(); ++i) {
            const platform::DisplayObject& child = splash->child(i);
            if (const auto* drop = dynamic_cast<const platform::Circle*>(&child)) drops.push_back(drop);
            if (const auto* layer = dynamic_cast<const platform::Group*>(&child); layer != nullptr && lights.empty())
                for (std::size_t k = 0; k < layer->numChildren(); ++k)
                    lights.push_back(dynamic_cast<const platform::Circle*>(&layer->child(k)));
        }
        ASSERT_FALSE(drops.empty());
        ASSERT_EQ(lights.size(), drops.size());
        for (std::size_t i = 0; i < drops.size(); ++i) {
            const double r = drops[i]->radius(), dx = lights[i]->x() - drops[i]->x(),
                         dy = lights[i]->y() - drops[i]->y();
            EXPECT_TRUE(dx < 0 && dy < 0 && std::hypot(dx, dy) + lights[i]->radius() <= r) << "drop " << i;
            EXPECT_NEAR(lights[i]->alpha(), drops[i]->alpha(), 1e-9) << "drop " << i;
        }
    }
    v.p.step(frames(2500));
    EXPECT_EQ(splash.get(), nullptr);
}

}  // namespace
