#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "code_interactions/medallion/medallion_toy.hpp"
#include "code_interactions/toys.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/sprite.hpp"
#include "play_fixture.hpp"
#include "toy_steps.hpp"

namespace {

using code_interactions::medallion::armPlaces;
using code_interactions::medallion::MedallionToy;
using playtest::Play;

TEST(MedallionNumbers, PlacesOfEachSideAndTheIdleLimit) {
    const double left = -256, right = 1792, halfW = 768;
    const auto one = armPlaces(1, left, right, halfW);
    const auto two = armPlaces(2, left, right, halfW);
    // The medallion hangs at the group's x + halfW on side 1, and mirrored on side 2.
    EXPECT_EQ(one.hidden + halfW, left - 100);
    EXPECT_EQ(one.waiting + halfW, left + 368);
    EXPECT_EQ(one.hypnosis + halfW, halfW);
    EXPECT_EQ(two.hidden - halfW, right + 100);
    EXPECT_EQ(two.waiting - halfW, right - 368);
    EXPECT_EQ(two.hypnosis - halfW, halfW);
    // Before the eyes the sleeve still reaches past the edge of a wide screen.
    using code_interactions::medallion::sleeveWidth;
    EXPECT_EQ(sleeveWidth(1, 0, 1536, halfW), 677);
    EXPECT_LT(one.hypnosis + halfW - 96 - 124 - sleeveWidth(1, left, right, halfW), left);
    EXPECT_GT(two.hypnosis - (halfW - 90 - 124 - sleeveWidth(2, left, right, halfW)), right);
    EXPECT_EQ(code_interactions::medallion::medallionIdleLimit(340), 272);
    EXPECT_EQ(code_interactions::medallion::medallionIdleLimit(110), 88);
}

// The medallion toy in the real play scene on a chosen side, touched only through the driver's
// fingers.
struct MedallionRun {
    explicit MedallionRun(int side, int w = 768, int h = 1024) : p(toysteps::sized(data, w, h)) {
        toysteps::enterSolved(p);
        app::App& app = p.g.app();
        p.scene().interactions()->registerToy("medallion", [&app, side] {
            auto t = std::make_unique<MedallionToy>(code_interactions::toyServices(app));
            t->forcedSide = side;
            return t;
        });
        p.g.run("toy medallion");
        started = frame();
    }
    int frame() { return static_cast<int>(p.g.engine().frame()); }
    MedallionToy* toy() { return toysteps::runningToy<MedallionToy>(p); }
    std::string clip() { return toysteps::clipOf(p); }
    common::SoundsTable* table() {
        return toy()->arm()->parent()->attached<common::OwnedResources>().soundsTable.get();
    }
    bool soundPlays(const std::string& id) { return p.g.app().sounds().isSoundPlaying(*table(), id); }
    // A finger on the sleeve, inside the screen.
    void tapArm() {
        const platform::Bounds b = toy()->sleeve()->contentBounds();
        const common::ScreenMetrics& sc = p.g.app().screen();
        const double x = toy()->side() == 1
                             ? std::max(b.xMin, sc.leftEdge) + 0.7 * (b.xMax - std::max(b.xMin, sc.leftEdge))
                             : b.xMin + 0.3 * (std::min(b.xMax, sc.rightEdge) - b.xMin);
        p.tapAt({x, (b.yMin + b.yMax) / 2});
    }
    // A finger on the creature's body, below the medallion.
    void tapCreature() {
        const platform::Bounds b = p.scene().rig()->getChar()->contentBounds();
        p.tapAt({(b.xMin + b.xMax) / 2, b.yMin + 0.75 * (b.yMax - b.yMin)});
    }
    bool until(const std::function<bool()>& done, int limit) { return toysteps::stepUntil(p, done, limit); }
    int framesToGone(int limit) { return toysteps::framesToGone(p, limit); }

    apptest::DataDir data;
    Play p;
    int started = 0;
};

// Left alone, the arm comes in from its side (deaf until it stands), rocks the medallion, keeps to
// the creature's eyes and leaves after the idle limit; the toy ends 3000 ms after it is out of sight.
TEST(MedallionToy, UntouchedTheArmComesRocksAndLeavesOnEitherSide) {
    struct Case {
        int side, w, h;
    };
    for (const Case& c : {Case{1, 1080, 2400}, Case{2, 2048, 1152}}) {
        const std::string name = std::to_string(c.side) + " " + std::to_string(c.w) + "x" + std::to_string(c.h);
        MedallionRun r(c.side, c.w, c.h);
        ASSERT_NE(r.toy(), nullptr) << name;
        platform::Group* layer = r.toy()->arm()->parent();
        EXPECT_EQ(r.toy()->arm()->xScale(), c.side == 1 ? 1 : -1) << name;
        EXPECT_GT(r.toy()->medallion()->xScale() * r.toy()->arm()->xScale(), 0) << name;
        EXPECT_TRUE(r.soundPlays("hand_in_out")) << name;
        EXPECT_TRUE(r.soundPlays("music")) << name;
        r.p.step(2);
        r.tapArm();
        EXPECT_FALSE(r.toy()->tapped()) << name;
        ASSERT_TRUE(r.until([&] { return r.toy()->touchable(); }, 20)) << name;
        EXPECT_EQ(r.toy()->arm()->x(), r.toy()->places().waiting) << name;
        // The medallion hangs from the fingertips, in view.
        const platform::Bounds m = r.toy()->medallion()->contentBounds();
        const platform::Bounds h = r.toy()->hand()->contentBounds();
        EXPECT_LT(m.xMin, (h.xMin + h.xMax) / 2 + 150) << name;
        EXPECT_GT(m.xMax, (h.xMin + h.xMax) / 2 - 150) << name;
        EXPECT_GT(m.yMax, h.yMax + 200) << name;
        const common::ScreenMetrics& sc = r.p.g.app().screen();
        EXPECT_GT(m.xMin, sc.leftEdge) << name;
        EXPECT_LT(m.xMax, sc.rightEdge) << name;
        bool rocked = false;
        for (int i = 0; i < 120; ++i, r.p.step(1)) rocked = rocked || r.toy()->arm()->rotation() != 0;
        EXPECT_TRUE(rocked) << name;
        ASSERT_TRUE(r.until([&] { return r.toy()->armLeaving(); }, 300)) << name;
        // 273 idle frames from the start; then the way out and the fade.
        EXPECT_NEAR(r.frame() - r.started, 273, 2) << name;
        const int gone = r.framesToGone(500);
        EXPECT_NEAR(gone, 8 + 90, 3) << name;
        EXPECT_EQ(layer->numChildren(), 0U) << name;
        r.p.step(2);
        // Nothing of the toy plays on; the creature's voice, on a reserved channel, may.
        const platform::Audio& audio = r.p.g.engine().audio();
        for (int c = audio.reservedChannels() + 1; c <= platform::Audio::channelCount; ++c)
            EXPECT_FALSE(audio.isActive(c)) << name << ", channel " << c;
        EXPECT_NE(r.clip(), "sleep") << name;
    }
}

// A tap brings the medallion before the eyes; it unwinds and swings ticking, the creature falls
// asleep and snores; the medallion winds up and the arm goes; the toy ends after the wait and the
// long fade, and the creature sleeps on until it is touched.
TEST(MedallionToy, ATapPutsTheCreatureToSleepAndItSleepsOnAfterTheToy) {
    MedallionRun r(1);
    ASSERT_TRUE(r.until([&] { return r.toy() != nullptr && r.toy()->touchable(); }, 20));
    r.p.step(10);
    r.tapArm();
    ASSERT_TRUE(r.toy()->tapped());
    EXPECT_EQ(r.toy()->idleCount(), -1);
    ASSERT_TRUE(r.until([&] { return r.toy()->hypnosis(); }, 16));
    EXPECT_EQ(r.toy()->arm()->x(), r.toy()->places().hypnosis);
    EXPECT_EQ(r.toy()->sequence(), "unwind");
    EXPECT_TRUE(r.soundPlays("medallion_down_up"));
    EXPECT_EQ(r.clip(), "sleep");
    // A tap on the arm now is not heard any more.
    r.tapArm();
    ASSERT_TRUE(r.until([&] { return r.toy()->sequence() == "swing"; }, 40));
    EXPECT_TRUE(r.soundPlays("medallion_tik_tok"));
    EXPECT_FALSE(r.toy()->asleep());
    // Swinging, the arm rocks once a pass, between -1 and 2 degrees, once the first quarter of a pass
    // (280 ms) has brought it there from wherever the idle rocking left it.
    r.p.step(10);
    double low = 0, high = 0;
    for (int i = 0; i < 60; ++i, r.p.step(1)) {
        low = std::min(low, r.toy()->arm()->rotation());
        high = std::max(high, r.toy()->arm()->rotation());
    }
    EXPECT_NEAR(low, -1, 0.1);
    EXPECT_NEAR(high, 2, 0.1);
    ASSERT_TRUE(r.until([&] { return r.clip() == "snore"; }, 200));
    EXPECT_TRUE(r.toy()->asleep());
    ASSERT_TRUE(r.until([&] { return r.toy()->sequence() == "wind"; }, 60));
    EXPECT_FALSE(r.soundPlays("medallion_tik_tok"));
    ASSERT_TRUE(r.until([&] { return r.toy()->armLeaving(); }, 40));
    EXPECT_FALSE(r.toy()->ending());
    // The way out, the rest of the 50 frames counted since the creature fell asleep, the wait of
    // 8000 ms and the long fade.
    const int gone = r.framesToGone(30 * 20);
    ASSERT_GE(gone, 0);
    EXPECT_GE(gone, 240 + 150);
    EXPECT_LE(gone, 12 + 50 + 240 + 150 + 3);
    EXPECT_EQ(r.clip(), "snore");
    r.tapCreature();
    EXPECT_EQ(r.clip(), "wakeUp");
}

// Touched while it falls asleep (once "sleep" has gone soft) or snores, the creature wakes: the
// medallion winds up and the arm leaves, and the toy ends after the short fade. Touched before, the
// touch is the creature's own.
TEST(MedallionToy, TouchingTheSleeperWakesItAndTheToyEnds) {
    for (bool snoring : {false, true}) {
        const std::string name = snoring ? "snoring" : "falling asleep";
        MedallionRun r(2, 1080, 2400);
        ASSERT_TRUE(r.until([&] { return r.toy() != nullptr && r.toy()->touchable(); }, 20)) << name;
        r.tapArm();
        ASSERT_TRUE(r.until([&] { return r.toy()->hypnosis(); }, 16)) << name;
        r.p.step(20);
        r.tapCreature();
        EXPECT_NE(r.clip(), "wakeUp") << name;
        EXPECT_FALSE(r.toy()->ending()) << name;
        if (snoring)
            ASSERT_TRUE(r.until([&] { return r.clip() == "snore"; }, 200)) << name;
        else
            ASSERT_TRUE(r.until([&] { return r.p.scene().animations()->getCurAnim()->soft; }, 200)) << name;
        r.tapCreature();
        EXPECT_EQ(r.clip(), "wakeUp") << name;
        EXPECT_TRUE(r.toy()->ending()) << name;
        ASSERT_TRUE(r.until([&] { return r.toy()->armLeaving(); }, 40)) << name;
        const int gone = r.framesToGone(300);
        ASSERT_GE(gone, 0) << name;
        EXPECT_NEAR(gone, 14 + 90, 10) << name;
    }
}

// The creature taken off its sleep while the medallion still unwinds: the wind-up it owes survives
// the unwinding, so the arm still leaves and the toy ends.
TEST(MedallionToy, WokenWhileTheMedallionUnwindsTheToyStillEnds) {
    MedallionRun r(1, 2048, 1152);
    ASSERT_TRUE(r.until([&] { return r.toy() != nullptr && r.toy()->touchable(); }, 20));
    r.tapArm();
    ASSERT_TRUE(r.until([&] { return r.toy()->hypnosis(); }, 16));
    // On the wide screen too the medallion hangs before the creature.
    const platform::Bounds m = r.toy()->medallion()->contentBounds();
    const platform::Bounds c = r.p.scene().rig()->getChar()->contentBounds();
    EXPECT_NEAR((m.xMin + m.xMax) / 2, (c.xMin + c.xMax) / 2, 150);
    r.p.g.run("clip idle1");
    r.p.step(2);
    EXPECT_TRUE(r.toy()->ending());
    EXPECT_EQ(r.toy()->sequence(), "unwind");
    ASSERT_TRUE(r.until([&] { return r.toy()->sequence() == "wind"; }, 120));
    ASSERT_TRUE(r.until([&] { return r.toy()->armLeaving(); }, 40));
    EXPECT_GE(r.framesToGone(200), 0);
}

// Leaving the scene at any moment of the toy leaves no sound, object or timer of it behind.
TEST(MedallionLeaving, AtAnyMomentNothingIsLeftBehind) {
    struct Moment {
        const char* name;
        bool toy;
        int before;  // frames before the tap, or -1 for none
        int after;
    };
    auto visit = [](const Moment& m) {
        MedallionRun r(1);
        if (!m.toy) {
            r.p.scene().interactions()->destroy();
            r.p.step(40);
        } else {
            r.p.step(m.before < 0 ? m.after : m.before);
            if (m.before >= 0) {
                r.tapArm();
                EXPECT_TRUE(r.toy()->tapped()) << m.name;
                r.p.step(m.after);
            }
            EXPECT_NE(r.toy(), nullptr) << m.name;
        }
        return toysteps::leaveAndCount(r.p, 90, m.name);
    };
    const auto without = visit({"no toy", false, 0, 0});
    for (const Moment& m : {Moment{"arm coming", true, -1, 3},
                            {"unwinding", true, 20, 16},
                            {"swinging", true, 20, 60},
                            {"winding", true, 20, 185},
                            {"arm gone, asleep", true, 20, 260}}) {
        EXPECT_EQ(visit(m), without) << m.name;
    }
}

}  // namespace
