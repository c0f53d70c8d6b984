#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "code_interactions/dance/dance_toy.hpp"
#include "code_interactions/toys.hpp"
#include "common/listeners.hpp"
#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/emitter.hpp"
#include "platform/display/sprite.hpp"
#include "play_fixture.hpp"
#include "toy_steps.hpp"

namespace {

using code_interactions::dance::danceDrawList;
using code_interactions::dance::dances;
using code_interactions::dance::DanceToy;
using playtest::Play;

constexpr std::size_t flamenco = 0, ballet = 1, hindi = 2, disco = 3;

// The first dance of a visit draws each with weight 1; later ones give the last dance weight 1 and
// each other weight 3.
TEST(DanceDraw, TheLastDanceWeighsOneAndEveryOtherThree) {
    struct Case {
        std::optional<std::string> last;
        std::array<int, 4> weights;
    };
    for (const Case& c :
         {Case{std::nullopt, {1, 1, 1, 1}}, Case{"danceFlamenco", {1, 3, 3, 3}}, Case{"danceDisco", {3, 3, 3, 1}}}) {
        const std::vector<int> list = danceDrawList(c.last);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::count(list.begin(), list.end(), i), c.weights[i]) << c.last.value_or("-");
    }
}

// One dance toy in the real play scene, with the dance chosen by the test.
struct DanceRun {
    DanceRun(std::size_t dance, int w = 768, int h = 1024) : p(toysteps::sized(data, w, h)) {
        p.enter();
        app::App& app = p.g.app();
        p.scene().interactions()->registerToy(
            "dance", [&app, dance] { return std::make_unique<DanceToy>(code_interactions::toyServices(app), dance); });
        p.step(30);
        p.g.run("toy dance");
    }
    DanceToy* toy() { return toysteps::runningToy<DanceToy>(p); }
    std::string clip() { return toysteps::clipOf(p); }
    platform::DisplayObject* thing() { return toy()->disco() ? toy()->ball() : toy()->player(); }
    platform::Group* layer() { return thing()->parent(); }
    common::SoundsTable* table() { return layer()->attached<common::OwnedResources>().soundsTable.get(); }
    bool soundPlays(const std::string& id) { return p.g.app().sounds().isSoundPlaying(*table(), id); }
    // A finger on the part of the player (or of the ball) that the creature does not cover.
    platform::Point onThing() {
        platform::Bounds b = thing()->contentBounds();
        if (toy()->disco()) b = toy()->ball()->child(toy()->ball()->numChildren() - 2).contentBounds();
        const double right = std::min(b.xMax, p.g.app().screen().rightEdge) - 40;
        const double left = std::max(b.xMin, p.g.app().screen().leftEdge) + 40;
        return {toy()->disco() ? (left + right) / 2 : right - 20, (b.yMin + b.yMax) / 2};
    }
    void tap() { p.tapAt(onThing()); }
    bool until(const std::function<bool()>& done, int limit) { return toysteps::stepUntil(p, done, limit); }
    int framesToGone(int limit) { return toysteps::framesToGone(p, limit); }

    apptest::DataDir data;
    Play p;
};

// The mirror ball stands 430 units wide under either image size, and its four phases flash round in
// 200 ms without end.
TEST(DanceBall, AtBothImageSizesTheSameSizeAndFourPhasesIn200Ms) {
    for (const auto& [w, h, suffix] : {std::tuple{768, 1024, "-x05"}, std::tuple{1536, 2048, ""}}) {
        apptest::DataDir data;
        Play p(toysteps::sized(data, w, h));
        p.enter();
        platform::Stage& stage = p.g.engine().stage();
        ASSERT_EQ(stage.imageSuffix(), suffix);
        platform::Sprite* ball = code_interactions::dance::createDiscoBall(stage, &stage.root(), "interactions/dance/");
        EXPECT_NEAR(ball->width() * ball->xScale(), 430, 1) << suffix;
        EXPECT_EQ(ball->xScale(), std::string(suffix).empty() ? 1 : 2) << suffix;
        ball->setSequence("flash");
        ball->play();
        // 50 ms a phase: it starts on the next frame, and five thirtieths of a second later it shows
        // its fourth phase.
        p.step(6);
        EXPECT_EQ(ball->frame(), 4) << suffix;
        p.step(60);
        EXPECT_TRUE(ball->isPlaying()) << suffix;
        ball->removeSelf();
    }
}

// Untouched, stopped by a tap, or played to the end of its tune: every dance leaves by itself after
// its idle frames and gives the scene back, on a tall and on a wide screen.
TEST(DanceEnds, EachDanceLeavesByItselfAndRestoresTheScene) {
    enum class Way { untouched, stopped, toTheEnd };
    struct Case {
        std::size_t dance;
        Way play;
        int w, h;
    };
    const std::vector<Case> cases{
        {ballet, Way::untouched, 1080, 2400}, {flamenco, Way::untouched, 2048, 1152},
        {disco, Way::untouched, 768, 1024},   {hindi, Way::stopped, 2048, 1152},
        {ballet, Way::stopped, 1080, 2400},   {disco, Way::stopped, 1080, 2400},
        {flamenco, Way::toTheEnd, 768, 1024}, {disco, Way::toTheEnd, 2048, 1152},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(dances[c.dance].clip) + " " + std::to_string(static_cast<int>(c.play)) +
                                 " " + std::to_string(c.w) + "x" + std::to_string(c.h);
        DanceRun r(c.dance, c.w, c.h);
        ASSERT_NE(r.toy(), nullptr) << name;
        platform::Group* layer = r.layer();
        r.p.step(60);
        if (c.dance != disco) {
            // However tall the screen, the player has landed on the raised floor in view.
            ASSERT_TRUE(r.toy()->state() != DanceToy::State::arriving) << name;
            r.p.step(40);
            const platform::Bounds b = r.toy()->player()->contentBounds();
            EXPECT_LT(b.yMax, r.p.g.app().screen().botEdge) << name;
            EXPECT_GT(b.yMin, r.p.g.app().screen().topEdge) << name;
        }
        int idle = 340;
        int counted = c.dance == disco ? 60 : 100;  // frames the idle counter has already run
        if (c.play != Way::untouched) {
            counted = 0;
            r.tap();
            ASSERT_TRUE(r.until([&] { return r.toy()->state() == DanceToy::State::dancing; }, 30)) << name;
            EXPECT_EQ(r.clip(), dances[c.dance].clip) << name;
            if (c.play == Way::stopped) {
                r.p.step(90);
                r.tap();
                EXPECT_FALSE(r.toy()->state() == DanceToy::State::dancing) << name;
                EXPECT_FALSE(r.soundPlays("music")) << name;
                idle = 200;
            } else {
                ASSERT_TRUE(r.until([&] { return r.toy()->state() == DanceToy::State::finished; }, 30 * 120)) << name;
                ASSERT_TRUE(r.until([&] { return r.clip() != dances[c.dance].clip; }, 30 * 60)) << name;
                idle = 110;
            }
        }
        const int left = r.framesToGone(idle + 60);
        ASSERT_GE(left, 0) << name;
        // The limit, then a 300 ms fade; a stop's reaction clip may hold the counter a little.
        EXPECT_GE(counted + left, idle) << name;
        EXPECT_LE(counted + left, idle + 20 + (c.play == Way::stopped ? 40 : 0)) << name;
        EXPECT_EQ(layer->numChildren(), 0U) << name;
        EXPECT_EQ(r.p.g.engine().audio().activeCount(), 0U) << name;
        EXPECT_EQ(r.p.scene().rig()->getChar()->alpha(), 1) << name;
    }
}

TEST(DanceTouch, ATapClicksAtOnceAndTheMusicFollowsAndDragsHoldTheToy) {
    DanceRun r(hindi);
    ASSERT_TRUE(r.until([&] { return r.toy()->state() != DanceToy::State::arriving; }, 90));
    r.p.step(30);
    // A long drag moves the player and holds the idle counter; it is no tap.
    const platform::Point from = r.onThing();
    const double x0 = r.toy()->player()->x();
    r.p.down(from);
    r.p.slide(from, {from.x - 250, from.y - 100}, 10);
    const int held = r.toy()->idleCount();
    r.p.step(20);
    EXPECT_EQ(r.toy()->idleCount(), held);
    r.p.up({from.x - 250, from.y - 100});
    EXPECT_FALSE(r.toy()->state() == DanceToy::State::dancing);
    EXPECT_LT(r.toy()->player()->x(), x0 - 100);
    r.p.step(60);
    ASSERT_FALSE(r.toy()->clicking());
    // A tap clicks now; the tune starts 600 ms later, and touches in between are refused.
    r.tap();
    EXPECT_TRUE(r.soundPlays("dance_stereo_click"));
    EXPECT_TRUE(r.toy()->clicking());
    r.p.step(8);
    r.tap();
    EXPECT_FALSE(r.toy()->state() == DanceToy::State::dancing);
    ASSERT_TRUE(r.until([&] { return r.toy()->state() == DanceToy::State::dancing; }, 12));
    EXPECT_TRUE(r.soundPlays("music"));
    EXPECT_EQ(r.clip(), "danceHindi");
}

// With sounds switched off the tune never starts: the tap only clicks (silently), nothing dances,
// and the toy leaves after the long idle.
TEST(DanceTouch, WithSoundsOffATapDancesNothingAndTheToyStillLeaves) {
    apptest::DataDir data;
    Play p(data.path);
    p.enter();
    app::App& app = p.g.app();
    app.sounds().setSoundOption("mute", false);
    p.scene().interactions()->registerToy(
        "dance", [&app] { return std::make_unique<DanceToy>(code_interactions::toyServices(app), disco); });
    p.g.run("toy dance");
    auto* toy = toysteps::runningToy<DanceToy>(p);
    ASSERT_NE(toy, nullptr);
    p.step(60);
    toy->tap(false);
    p.step(30);
    EXPECT_FALSE(toy->state() == DanceToy::State::dancing);
    EXPECT_TRUE(toy->state() == DanceToy::State::waiting);
    EXPECT_EQ(toy->idleLimit(), 340);
    int frames = 0;
    for (; frames < 400 && p.scene().interactions()->getCurInter(); ++frames) p.step(1);
    // The tap set the counter back; the ball then rises for 600 ms.
    EXPECT_NEAR(frames + 30, 340 + 18, 4);
}

TEST(DanceTouch, StoppingLeftOfCentreWalksBackAndFlamencoBreaksAtItsFrame) {
    DanceRun r(flamenco);
    ASSERT_TRUE(r.until([&] { return r.toy()->state() != DanceToy::State::arriving; }, 90));
    r.p.step(30);
    r.tap();
    ASSERT_TRUE(r.until([&] { return r.toy()->state() == DanceToy::State::dancing; }, 30));
    ASSERT_TRUE(r.until(
        [&] {
            const creature::CurAnim* cur = r.p.scene().animations()->getCurAnim();
            return cur != nullptr && cur->frame >= 616;
        },
        700));
    EXPECT_TRUE(r.soundPlays("break"));
    // The creature is put well left of centre and the tune stopped: it walks back.
    r.p.scene().rig()->getChar()->setX(r.p.g.app().screen().halfW - 200);
    r.toy()->tap(true);
    EXPECT_EQ(r.clip(), "walkToCenterFromLeft");
    EXPECT_GT(r.p.scene().animations()->getCurAnim()->frame, 1);
}

// The tune may end with the counter already past the short limit (the creature stopped dancing
// before it): the toy then leaves at once and does not block every other toy.
TEST(DanceEnds, ACounterPastTheShortLimitWhenTheTuneEndsLeavesAtOnce) {
    DanceRun r(ballet);
    ASSERT_TRUE(r.until([&] { return r.toy()->state() != DanceToy::State::arriving; }, 90));
    r.p.step(20);
    // Once through, to learn the tune's length.
    r.tap();
    ASSERT_TRUE(r.until([&] { return r.toy()->state() == DanceToy::State::dancing; }, 30));
    int tuneFrames = 0;
    for (; tuneFrames < 30 * 120 && r.toy()->state() != DanceToy::State::finished; ++tuneFrames) r.p.step(1);
    ASSERT_TRUE(r.toy()->state() == DanceToy::State::finished);
    ASSERT_GT(tuneFrames, 200);
    // Again, with the creature taken off the dance 160 frames before the tune ends.
    r.tap();
    ASSERT_TRUE(r.until([&] { return r.toy()->state() == DanceToy::State::dancing; }, 30));
    r.p.step(tuneFrames - 160);
    r.p.scene().animations()->initAnim("idle1", {.stopsAll = true});
    // The tune ends, and in the same frame the toy may already be on its way out.
    ASSERT_TRUE(r.until(
        [&] { return r.toy()->state() == DanceToy::State::finished || r.toy()->state() == DanceToy::State::leaving; },
        200));
    EXPECT_GT(r.toy()->idleCount(), 110);
    const int gone = r.framesToGone(30);
    EXPECT_GE(gone, 0);
    EXPECT_LE(gone, 15);
}

// Leaving the scene at any moment of the toy leaves no sound, object or timer of it behind: the
// menu it comes back to runs exactly what it runs after a visit without the toy.
TEST(DanceLeaving, AtAnyMomentNothingIsLeftBehind) {
    struct Moment {
        const char* name;
        std::optional<std::size_t> dance;  // none: no toy
        int framesBefore;
        bool tap;
        int framesAfter;
    };
    using Left = toysteps::Counts;
    auto visit = [](const Moment& m) {
        apptest::DataDir data;
        Play p(data.path);
        p.enter();
        if (m.dance) {
            app::App& app = p.g.app();
            const std::size_t d = *m.dance;
            p.scene().interactions()->registerToy(
                "dance", [&app, d] { return std::make_unique<DanceToy>(code_interactions::toyServices(app), d); });
            p.g.run("toy dance");
        }
        p.step(m.framesBefore);
        if (m.dance && m.tap) {
            auto* toy = toysteps::runningToy<DanceToy>(p);
            toy->tap(!toy->disco());
            p.step(m.framesAfter);
        }
        return toysteps::leaveAndCount(p, 90, m.name);
    };
    const Left without = visit({"no toy", std::nullopt, 40, false, 0});
    for (const Moment& m : {Moment{"falling", ballet, 3, false, 0},
                            {"ball coming down", disco, 5, false, 0},
                            {"click before the tune", flamenco, 60, true, 5},
                            {"dancing", hindi, 60, true, 90},
                            {"disco lights", disco, 60, true, 60},
                            {"fading out", flamenco, 352, false, 0}}) {
        const Left with = visit(m);
        EXPECT_EQ(with.sounds, without.sounds) << m.name;
        EXPECT_EQ(with.timers, without.timers) << m.name;
        EXPECT_EQ(with.transitions, without.transitions) << m.name;
    }
}

}  // namespace
