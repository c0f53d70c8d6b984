/*
 * Tests the dispatcher that counts down to a toy, starts it, picks the next one and cleans up
 * after it. The fixture registers a tiny toy under every known id and gives the dispatcher a host
 * that writes down some of the requests it gets. Control runs in a circle: tick() steps the
 * dispatcher, the toy counts its frames and ends itself through the host, and the host passes that
 * end back to the dispatcher. The last test checks two free functions, for shadows and toy
 * folders, without starting a toy.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/listeners.hpp"
#include "game/interactions.hpp"
#include "helpers_fixture.hpp"
#include "platform/display/group.hpp"
#include "platform/display/rect.hpp"
#include "platform/system/random.hpp"

namespace {

using game::InteractionModule;
using game::Interactions;

// What the toys of a test were told, kept outside them since a toy is freed once it has ended.
struct ToyLog {
    // Copies taken at the moment of each start, so a later change in the dispatcher does not alter
    // them.
    std::vector<game::ToyInfo> starts;
    int destroys = 0;
};

// The scene as the toys see it, reduced to its two layers and a record of what was asked of it.
class RecordingHost : public game::ToyHost {
  public:
    // In call order. Several overrides below do nothing and leave no entry, so an expected list
    // covers just the recorded ones.
    std::vector<std::string> calls;
    platform::Ref<platform::Group> backLayer, frontLayer;
    // Not owned. It must be set before a toy starts, because info(), setLastDanceId() and
    // interEnded() use it without a check.
    Interactions* inter = nullptr;

    [[nodiscard]] const game::ToyInfo& info() const override { return inter->toyInfo(); }
    [[nodiscard]] const creature::CurAnim* getCurAnim() const override { return nullptr; }
    const creature::CurAnim* initAnim(std::string_view, creature::AnimOptions) override { return nullptr; }
    void addCustomEvent(std::optional<int>, std::function<void()>) override {}
    void prepareClips(const std::vector<std::string>&) override {}
    void growEyes() override {}
    void overrideDefMouth(bool f) override { calls.push_back(f ? "mouthOn" : "mouthOff"); }
    [[nodiscard]] bool getOverrideDefMouth() const override { return false; }
    void openMouth() override {}
    void closeMouth() override {}
    [[nodiscard]] std::string getVoiceType() const override { return "1"; }
    void setOtherMusicPlays(bool) override {}
    void playVoiceSound(const std::string&) override {}
    [[nodiscard]] characters::PartSlot getCurPart(const creature::CurPartQuery&) const override { return {}; }
    [[nodiscard]] creature::PartPos getCurPartPos(const creature::CurPartQuery&, bool) const override { return {}; }
    [[nodiscard]] platform::DisplayObject* getFollowObj() const override { return nullptr; }
    void setFollowData(std::optional<creature::FollowRequest> r) override {
        calls.push_back(r ? "follow" : "noFollow");
    }
    [[nodiscard]] platform::Group* getChar() const override { return nullptr; }
    void toggleCharVisible(bool f) override { calls.push_back(f ? "charOn" : "charOff"); }
    [[nodiscard]] platform::Group* back() const override { return backLayer.get(); }
    [[nodiscard]] platform::Group* front() const override { return frontLayer.get(); }
    void moveBotBorder(std::optional<double> o, bool) override { calls.push_back(o ? "border" : "borderRest"); }
    void changeBackColor(const std::optional<std::string>& c) override { calls.push_back("color " + c.value_or("-")); }
    void toggleShadowVisible(bool f) override { calls.push_back(f ? "shadowOn" : "shadowOff"); }
    void setLastDanceId(const std::string& id) override { inter->setLastDanceId(id); }
    // Closes the circle: a toy reports its end here, and the dispatcher does the clean-up while
    // the toy's destroy() is still on the stack.
    void interEnded() override { inter->interEnded(); }
};

// A small toy: draws one rectangle into each layer, then ends itself from its own frame step
// after `life` frames, as every toy does.
class TinyToy : public InteractionModule {
  public:
    // The log is held by reference and has to outlive the toy.
    TinyToy(ToyLog& log, int life) : log_(log), life_(life) {}
    void start(game::ToyHost& host) override {
        host_ = &host;
        log_.starts.push_back(host.info());
        auto& stage = host.front()->stage();
        stage.create<platform::Rect>(host.front(), 50, 50);
        stage.create<platform::Rect>(host.back(), 50, 50);
        host.changeBackColor("black");
        host.toggleShadowVisible(false);
    }
    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    // With a life of 3 the third call ends the toy: 3 becomes 2, then 1, then 0.
    void checkFrame() override {
        if (--life_ == 0) destroy();
    }
    void destroy() override {
        ++log_.destroys;
        // Members are read after the clean-up on purpose: the toy must outlive its own call.
        host_->interEnded();
        // Counting down from -1 moves away from zero, so a further frame step would not end the
        // toy a second time.
        life_ = -1;
    }

  private:
    ToyLog& log_;
    int life_;
    game::ToyHost* host_ = nullptr;
};

// Members are destroyed in reverse order, so the dispatcher and its toys go before the host and
// the log they refer to. A second make() in one test replaces the dispatcher and both layers,
// while the log and the recorded calls carry on.
class InteractionsTest : public testing_support::HelpersTest {
  protected:
    // Every toy of the list is a tiny toy that lives `life` frames.
    void make(int life = 5, bool enable = true, std::optional<std::string> force = {}) {
        game::ToyRegistry toys;
        for (const char* id : game::interNames)
            toys[id] = [this, life] { return std::make_unique<TinyToy>(toyLog, life); };
        host.backLayer = engine->stage().create<platform::Group>(nullptr);
        host.frontLayer = engine->stage().create<platform::Group>(nullptr);
        inter = std::make_unique<Interactions>(game::InteractionServices{*engine, animators, cleanup, sounds, log},
                                               std::move(toys));
        // The host needs its way back to the dispatcher before init() or any start can lead to a
        // call through it.
        host.inter = inter.get();
        inter->init({.enableInteractions = enable, .host = &host, .forceInteraction = std::move(force)});
    }
    // Display frames, each with the dispatcher's step as the play scene runs it.
    void tick(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            inter->checkFrame();
        }
    }
    [[nodiscard]] std::optional<std::string> running() const { return inter->getCurInterId(); }

    ToyLog toyLog;
    RecordingHost host;
    std::unique_ptr<Interactions> inter;
    std::vector<std::string>& calls = host.calls;
};

// The long life keeps the toy from ending during the test. If the drawn target were 100, 99 steps
// would leave the scene idle and the next one would start the toy, so a count that is off by one
// either way fails.
TEST_F(InteractionsTest, FirstToyStartsExactlyAtItsDrawnFrameAndNeverBeforeToysAreAllowed) {
    make(1000);
    tick(400);
    EXPECT_FALSE(running());
    EXPECT_FALSE(inter->startTarget());
    inter->intersCanStart();
    const int target = inter->startTarget().value();
    EXPECT_GE(target, game::startDelayMin);
    EXPECT_LE(target, game::startDelayMax);
    tick(target - 1);
    EXPECT_FALSE(running());
    tick(1);
    EXPECT_TRUE(running());
    EXPECT_EQ(toyLog.starts.size(), 1U);
}

TEST_F(InteractionsTest, WithoutTheSettingNoCountdownIsDrawnButAnAskedToyStarts) {
    make(1000, false);
    inter->intersCanStart();
    EXPECT_FALSE(inter->startTarget());
    tick(400);
    EXPECT_FALSE(running());
    inter->start("skate");
    EXPECT_EQ(running(), "skate");
}

// The third step is the toy's last, and its end must empty both layers, put the scene back in the
// listed order and draw a new target with the idle count at zero.
TEST_F(InteractionsTest, AToyThatEndsItselfIsCleanedUpAndTheNextCountdownBegins) {
    make(3);
    inter->start("chicken");
    ASSERT_EQ(running(), "chicken");
    EXPECT_EQ(host.front()->numChildren(), 1U);
    // Drops what the start recorded, such as "color black" and "shadowOff", so that the list
    // compared below holds the clean-up alone.
    calls.clear();
    tick(3);
    EXPECT_FALSE(running());
    EXPECT_EQ(toyLog.destroys, 1);
    EXPECT_EQ(host.front()->numChildren(), 0U);
    EXPECT_EQ(host.back()->numChildren(), 0U);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"mouthOff", "color default", "charOn", "shadowOn", "noFollow", "borderRest"}));
    EXPECT_EQ(inter->idleCount(), 0);
    EXPECT_TRUE(inter->startTarget());
    tick(2);  // the ended toy is freed on a later frame
    EXPECT_FALSE(running());
}

// A start is refused while another toy runs, for an unknown id, and once the game is exiting. The
// unknown id is logged even though a toy is running, and neither of the first two refusals may
// touch the cool-downs.
TEST_F(InteractionsTest, IgnoredStarts) {
    make(1000);
    inter->start("skate");
    const auto coolDowns = inter->coolDowns();
    inter->start("food");
    EXPECT_EQ(running(), "skate");
    inter->start("rocket");
    EXPECT_NE(takeLog().find("Error! In interactions, inter with id 'rocket' was not found!"), std::string::npos);
    EXPECT_EQ(inter->coolDowns(), coolDowns);
    inter->destroy();
    EXPECT_EQ(toyLog.destroys, 1);
    make(1000);
    inter->gameExiting = true;
    inter->start("dance");
    EXPECT_FALSE(running());
}

// Both a random request and one that names another toy must give the forced one.
TEST_F(InteractionsTest, AForcedToyReplacesEveryRequest) {
    make(1000, true, "skate");
    inter->start("random");
    EXPECT_EQ(running(), "skate");
    inter->destroy();
    make(1000, true, "skate");
    inter->start("food");
    EXPECT_EQ(running(), "skate");
}

// Calls pick() alone, so no toy runs. If pick 10 is "skate", picks 11 to 14 must differ from it
// and pick 15 may repeat it; if pick 12 is "food", the check stops there and covers pick 11 only.
// The count at the end shows that no toy is starved over 2000 picks.
TEST_F(InteractionsTest, APickedToyRestsForFourPicksUnlessFoodIsPicked) {
    make();
    std::vector<std::string> picks;
    for (int i = 0; i < 2000; ++i) picks.push_back(inter->pick());
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < picks.size(); ++i) {
        ++counts[picks[i]];
        if (picks[i] == "food") continue;
        for (std::size_t j = i + 1; j < std::min(picks.size(), i + 5); ++j) {
            if (picks[j] == "food") break;
            EXPECT_NE(picks[j], picks[i]) << "pick " << j << " repeats pick " << i;
        }
    }
    EXPECT_EQ(counts.size(), game::interNames.size());
    // After food every toy, food too, is eligible again.
    for (int counter : inter->coolDowns()) EXPECT_LE(counter, game::coolDownLimit);
}

// Four steps outlast a life of 2, so each toy has ended before the next start, which would
// otherwise be ignored. The food toy in between must not be told the dance, yet the stored id has
// to survive it.
TEST_F(InteractionsTest, TheSecondDanceHearsTheFirstOnesDance) {
    make(2);
    inter->start("dance");
    ASSERT_FALSE(toyLog.starts.back().lastDanceId);
    host.setLastDanceId("danceHindi");
    tick(4);
    inter->start("food");
    EXPECT_FALSE(toyLog.starts.back().lastDanceId);
    tick(4);
    inter->start("dance");
    EXPECT_EQ(toyLog.starts.back().lastDanceId, "danceHindi");
    EXPECT_EQ(toyLog.starts.back().dir, "interactions/dance/");
}

TEST_F(InteractionsTest, ShadowFollowFadesAndShrinksWithHeightAndNarrowness) {
    make();
    struct Case {
        double height, width, alpha, scale;
    };
    // The second and fourth cases lie beyond the ends and must give the same values as the first
    // and third, which shows the clamping. In the last, height 700 is half of 1400 and alpha is
    // 0.5. Its scale is 0.525 and not 0.6, the middle of 1 and 0.2, so the scale does not run in a
    // straight line between the ends.
    for (const Case& c : {Case{0, 600, 1, 1}, Case{-50, 900, 1, 1}, Case{1400, 300, 0, 0.2}, Case{2000, 300, 0, 0.2},
                          Case{700, 450, 0.5, 0.525}}) {
        auto* shadow = engine->stage().create<platform::Rect>(nullptr, 100, 20);
        auto* obj = engine->stage().create<platform::Rect>(nullptr, c.width, 100);
        shadow->setPosition(0, 1000);
        // y grows downwards, so a greater height means a smaller y than the shadow's 1000.
        obj->setPosition(300, 1000 - c.height);
        game::shadowFollow({.shadow = shadow, .obj = obj});
        EXPECT_DOUBLE_EQ(shadow->x(), 300);
        EXPECT_NEAR(shadow->alpha(), c.alpha, 1e-9) << c.height;
        EXPECT_NEAR(shadow->xScale(), c.scale, 1e-9) << c.height << " " << c.width;
        EXPECT_NEAR(shadow->yScale(), c.scale, 1e-9);
    }
    // A known id gives its folder with a closing slash, an unknown one gives no value.
    EXPECT_EQ(game::getInteractionDir("light"), "interactions/light/");
    EXPECT_FALSE(game::getInteractionDir("kite"));
}

}  // namespace
