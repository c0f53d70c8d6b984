#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "code_interactions/light/light_toy.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "play_fixture.hpp"
#include "toy_steps.hpp"

namespace {

using code_interactions::light::InsectState;
using code_interactions::light::LightToy;
using playtest::Play;

TEST(LightNumbers, TheSwingNarrowsOnWiderScreensAndTheIdleLimitRoundsUp) {
    struct Case {
        double leftEdge, lamp, cord;
    };
    for (const Case& c :
         {Case{-200, 5, 7}, Case{-131, 5, 7}, Case{-130, 7, 9}, Case{-58, 7, 9}, Case{-57, 10, 12}, Case{0, 10, 12}}) {
        const auto a = code_interactions::light::swingAngles(c.leftEdge);
        EXPECT_EQ(a.lamp, c.lamp) << c.leftEdge;
        EXPECT_EQ(a.cord, c.cord) << c.leftEdge;
    }
    EXPECT_EQ(code_interactions::light::lightIdleLimit(340), 476);
    EXPECT_EQ(code_interactions::light::lightIdleLimit(110), 154);
}

// The light toy in the real play scene, touched only through the driver's fingers.
struct LightRun {
    explicit LightRun(int w = 768, int h = 1024) : p(toysteps::sized(data, w, h)) {
        toysteps::enterSolved(p);
        p.g.run("toy light");
    }
    LightToy* toy() { return toysteps::runningToy<LightToy>(p); }
    std::string clip() { return toysteps::clipOf(p); }
    common::SoundsTable* table() {
        return toy()->lamp()->parent()->attached<common::OwnedResources>().soundsTable.get();
    }
    bool soundPlays(const std::string& id) { return p.g.app().sounds().isSoundPlaying(*table(), id); }
    // The lamp's shade, where it is on the screen.
    void tapLamp() {
        const platform::Bounds b = toy()->lampOnPicture()->contentBounds();
        p.tapAt({(b.xMin + b.xMax) / 2, b.yMin + (b.yMax - b.yMin) * 0.55});
    }
    void tapInsect(std::size_t i) { p.tapAt(toy()->insects()[i].group->localToContent({0, 0})); }
    bool until(const std::function<bool()>& done, int limit) { return toysteps::stepUntil(p, done, limit); }
    int framesToGone(int limit) { return toysteps::framesToGone(p, limit); }
    int awake() {
        return static_cast<int>(std::count_if(toy()->insects().begin(), toy()->insects().end(),
                                              [](const auto& in) { return in.isActive; }));
    }
    bool bodyShown() { return p.scene().rig()->charState().isInLight; }

    apptest::DataDir data;
    Play p;
};

bool isReaction(const std::string& clip) {
    const auto& list = LightToy::darkReactions;
    return std::find(list.begin(), list.end(), clip) != list.end();
}

// Left alone, the lamp comes down (deaf until it has arrived), swings by the screen's width, and
// goes up again once the idle limit has passed, giving the scene back; on a tall and a wide screen.
TEST(LightToy, UntouchedTheLampSwingsAndLeavesAfterTheIdleLimit) {
    struct Case {
        int w, h;
        double swing;
    };
    for (const Case& c : {Case{1080, 2400, 10}, Case{2048, 1152, 5}}) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h);
        LightRun r(c.w, c.h);
        ASSERT_NE(r.toy(), nullptr) << name;
        platform::Group* layer = r.toy()->lamp()->parent();
        EXPECT_GE(r.toy()->insects().size(), 4U) << name;
        EXPECT_LE(r.toy()->insects().size(), 6U) << name;
        const double halfW = r.p.g.app().screen().halfW;
        for (const auto& in : r.toy()->insects()) {
            EXPECT_EQ(in.group->xScale(), in.group->x() > halfW ? -1 : 1) << name;
            for (const auto& pic : in.pics) EXPECT_EQ(pic->alpha(), 0) << name;
        }
        r.p.step(8);
        r.tapLamp();
        EXPECT_TRUE(r.toy()->lightOn()) << name;
        ASSERT_TRUE(r.until([&] { return r.toy()->enabled(); }, 20)) << name;
        EXPECT_EQ(r.toy()->lamp()->y(), r.toy()->shownY()) << name;
        EXPECT_TRUE(r.soundPlays("music")) << name;
        double widest = 0;
        for (int i = 0; i < 70; ++i, r.p.step(1)) widest = std::max(widest, std::abs(r.toy()->lamp()->rotation()));
        EXPECT_NEAR(widest, c.swing, 0.3) << name;
        const int counted = r.toy()->frameCount();
        const int gone = r.framesToGone(600);
        ASSERT_GE(gone, 0) << name;
        // The limit, the way up (about 17 frames) and the music's fade.
        EXPECT_NEAR(counted + gone, 476 + 17 + 60, 5) << name;
        EXPECT_EQ(layer->numChildren(), 0U) << name;
        r.p.step(2);
        EXPECT_EQ(r.p.g.engine().audio().activeCount(), 0U) << name;
    }
}

// The light goes out: the creature is a pair of eyes in the black, scared; the insects wake at their
// frames and blink; the lamp is deaf until the third is awake. A tap on the lamp, or on an insect,
// brings the light back: the insects flap away buzzing, the creature pushes them off, and once they
// are gone the lamp goes, no longer answering.
TEST(LightToy, InTheDarkInsectsWakeAndATapBringsTheLightBackAndDrivesThemOff) {
    for (bool onInsect : {false, true}) {
        const std::string name = onInsect ? "insect" : "lamp";
        LightRun r(768, 1024);
        ASSERT_TRUE(r.until([&] { return r.toy() != nullptr && r.toy()->enabled(); }, 30)) << name;
        r.tapLamp();
        ASSERT_FALSE(r.toy()->lightOn()) << name;
        EXPECT_TRUE(r.soundPlays("light_on_off")) << name;
        EXPECT_TRUE(r.toy()->dark()->visible()) << name;
        EXPECT_EQ(r.toy()->lampOnPicture()->alpha(), 0) << name;
        EXPECT_FALSE(r.bodyShown()) << name;
        EXPECT_EQ(r.p.scene().backColorName(), "black") << name;
        EXPECT_EQ(r.clip(), "scared") << name;
        EXPECT_EQ(r.toy()->insectState(), InsectState::blink) << name;

        // Woken 10 frames into the dark, the first insect opens its eyes on its fifth frame awake.
        int frames = 0;
        for (; r.awake() == 0 && frames < 20; ++frames) r.p.step(1);
        EXPECT_EQ(r.awake(), 1) << name;
        EXPECT_NEAR(frames + 2, 11, 1) << name;  // the tap's own frames come first
        const auto& first = r.toy()->insects()[0];
        int shut = 0;
        for (; first.pics[2]->alpha() == 0 && shut < 10; ++shut) r.p.step(1);
        EXPECT_EQ(shut, 5) << name;
        EXPECT_EQ(first.pics[0]->alpha(), 0) << name;  // only the eyes show in the dark
        r.p.step(28);
        EXPECT_EQ(r.awake(), 2) << name;
        r.tapLamp();
        EXPECT_FALSE(r.toy()->lightOn()) << name;
        ASSERT_TRUE(r.until([&] { return r.toy()->enabled(); }, 25)) << name;
        EXPECT_EQ(r.awake(), 3) << name;
        EXPECT_LE(r.toy()->idleCount(), 1) << name;
        r.p.step(40);
        if (onInsect)
            r.tapInsect(0);
        else
            r.tapLamp();
        ASSERT_TRUE(r.toy()->lightOn()) << name;
        EXPECT_TRUE(r.bodyShown()) << name;
        EXPECT_FALSE(r.toy()->dark()->visible()) << name;
        EXPECT_EQ(r.toy()->insectState(), InsectState::run) << name;
        EXPECT_EQ(first.pics[2]->alpha(), 0) << name;
        EXPECT_EQ(r.clip(), "idleSmile") << name;
        r.p.step(12);
        EXPECT_TRUE(r.soundPlays("bug_buzz")) << name;
        EXPECT_EQ(r.clip(), "pushAwayBugs") << name;
        // The wings beat every second frame.
        const double pose = first.pics[0]->alpha();
        r.p.step(2);
        EXPECT_NE(first.pics[0]->alpha(), pose) << name;
        EXPECT_EQ(first.pics[0]->alpha() + first.pics[1]->alpha(), 1) << name;
        ASSERT_TRUE(r.until([&] { return r.toy()->insectState() == InsectState::none; }, 200)) << name;
        for (const auto& in : r.toy()->insects()) {
            const platform::Bounds b = in.group->contentBounds();
            const common::ScreenMetrics& sc = r.p.g.app().screen();
            EXPECT_TRUE(b.xMax < sc.leftEdge || b.xMin > sc.rightEdge || b.yMax < sc.topEdge || b.yMin > sc.botEdge)
                << name;
        }
        ASSERT_TRUE(r.until([&] { return r.toy()->leaving(); }, 12)) << name;
        EXPECT_NE(r.clip(), "pushAwayBugs") << name;
        r.tapLamp();
        EXPECT_TRUE(r.toy()->lightOn()) << name;
        EXPECT_GE(r.framesToGone(120), 0) << name;
        EXPECT_TRUE(r.bodyShown()) << name;
        EXPECT_EQ(r.p.scene().backColorName(), "default") << name;
    }
}

// Unseen in the light, an insect lets a touch through to what lies behind it; in the dark it takes
// the touch and brings the light back.
TEST(LightToy, AnInsectTakesTouchesOnlyInTheDark) {
    LightRun r(768, 1024);
    ASSERT_TRUE(r.until([&] { return r.toy() != nullptr && r.toy()->enabled(); }, 30));
    // A probe behind the insect, in the layer behind the creature, hears what gets through.
    const platform::Point at = r.toy()->insects()[0].group->localToContent({0, 0});
    platform::Group* back = r.toy()->dark()->parent();
    auto* probe = r.p.g.engine().stage().create<platform::Rect>(back, 60, 60);
    probe->setPosition(back->contentToLocal(at).x, back->contentToLocal(at).y);
    int heard = 0;
    probe->attached<common::ListenerObject>().touch = [&heard](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::began) ++heard;
        return true;
    };
    r.p.g.app().listeners().addTouchListener(probe);
    r.p.tapAt(at);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(r.toy()->lightOn());
    r.tapLamp();
    ASSERT_TRUE(r.until([&] { return r.toy()->enabled(); }, 70));
    r.p.tapAt(at);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(r.toy()->lightOn());
}

// Left in the dark, the creature reacts clip after clip; at the idle limit the insects fade away
// without flying, the light comes back by itself and the lamp goes.
TEST(LightToy, TheDarkLeftAloneEndsWithTheInsectsFadedAndTheLightBack) {
    LightRun r(1080, 2400);
    ASSERT_TRUE(r.until([&] { return r.toy() != nullptr && r.toy()->enabled(); }, 30));
    r.tapLamp();
    ASSERT_TRUE(r.until([&] { return r.toy()->enabled(); }, 62));
    int gap = 0, longest = 0, reactions = 0;
    std::string last;
    while (r.toy()->insectState() == InsectState::blink && r.toy()->idleCount() < 476) {
        r.p.step(1);
        const std::string now = r.clip();
        if (isReaction(now)) {
            gap = 0;
            if (now != last) ++reactions;
        } else {
            longest = std::max(longest, ++gap);
        }
        last = now;
    }
    EXPECT_GE(reactions, 3);
    EXPECT_LE(longest, 6);
    EXPECT_FALSE(r.toy()->lightOn());
    ASSERT_TRUE(r.until([&] { return r.toy()->insectState() == InsectState::none; }, 40));
    EXPECT_FALSE(r.soundPlays("bug_buzz"));
    for (const auto& in : r.toy()->insects()) EXPECT_EQ(in.group->alpha(), 0);
    ASSERT_TRUE(r.until([&] { return r.toy()->lightOn(); }, 12));
    EXPECT_TRUE(r.toy()->leaving());
    EXPECT_TRUE(r.bodyShown());
    EXPECT_GE(r.framesToGone(120), 0);
}

// Leaving the scene (with its save) at any moment of the toy, the dark included, leaves no sound,
// object or timer of it behind, and the creature is whole again.
TEST(LightLeaving, AtAnyMomentNothingIsLeftBehind) {
    struct Moment {
        const char* name;
        bool toy;
        int before;  // frames before the light goes out, or -1 to leave it on
        int after;   // frames in the dark; -1: the light stays out
        int then;    // frames after the light came back
    };
    auto visit = [](const Moment& m) {
        LightRun r;
        if (!m.toy) {
            r.p.scene().interactions()->destroy();
            r.p.step(40);
        } else {
            r.p.step(m.before < 0 ? 4 : m.before);
            if (m.before >= 0) {
                r.tapLamp();
                EXPECT_FALSE(r.toy()->lightOn()) << m.name;
                r.p.step(m.after < 0 ? 30 : m.after);
                if (m.after >= 0) {
                    r.tapLamp();
                    EXPECT_TRUE(r.toy()->lightOn()) << m.name;
                    r.p.step(m.then);
                }
            }
            EXPECT_NE(r.toy(), nullptr) << m.name;
        }
        return toysteps::leaveAndCount(r.p, 90, m.name);
    };
    const toysteps::Counts without = visit({"no toy", false, 0, 0, 0});
    for (const Moment& m : {Moment{"lamp coming", true, -1, 0, 0},
                            {"in the dark", true, 30, -1, 0},
                            {"insects flying", true, 30, 70, 10},
                            {"lamp leaving", true, 30, 70, 150}}) {
        const toysteps::Counts with = visit(m);
        EXPECT_EQ(with.objects, without.objects) << m.name;
        EXPECT_EQ(with.sounds, without.sounds) << m.name;
        EXPECT_EQ(with.timers, without.timers) << m.name;
        EXPECT_EQ(with.transitions, without.transitions) << m.name;
    }
}

}  // namespace
