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

// What the toys of a test did, kept outside them since a toy is freed once it has ended.
struct ToyLog {
    std::vector<game::interParams> starts;
    int destroys = 0;
};

// A small toy: draws one rectangle into its front layer, then ends itself from its own frame step
// after `life` frames, as every toy does.
class TinyToy : public InteractionModule {
  public:
    TinyToy(ToyLog& log, int life) : log_(log), life_(life) {}
    void start(const game::interParams& p) override {
        p_ = p;
        log_.starts.push_back(p);
        auto& stage = p.front.get()->stage();
        stage.create<platform::Rect>(p.front.get(), 50, 50);
        stage.create<platform::Rect>(p.back.get(), 50, 50);
        p.changeBackColor("black");
        p.toggleShadowVisible(false);
    }
    [[nodiscard]] bool hasCheckFrame() const override { return true; }
    void checkFrame() override {
        if (--life_ == 0) destroy();
    }
    void destroy() override {
        ++log_.destroys;
        // Members are read after the clean-up on purpose: the toy must outlive its own call.
        auto ended = p_.interEnded;
        ended();
        life_ = -1;
    }

  private:
    ToyLog& log_;
    int life_;
    game::interParams p_;
};

class InteractionsTest : public testing_support::HelpersTest {
  protected:
    // Every toy of the list is a tiny toy that lives `life` frames.
    void make(int life = 5, bool enable = true, std::optional<std::string> force = {}) {
        game::ToyRegistry toys;
        for (const char* id : game::interNames)
            toys[id] = [this, life] { return std::make_unique<TinyToy>(toyLog, life); };
        back = engine->stage().create<platform::Group>(nullptr);
        front = engine->stage().create<platform::Group>(nullptr);
        inter = std::make_unique<Interactions>(game::InteractionServices{*engine, animators, cleanup, sounds, log},
                                               std::move(toys));
        inter->init({
            .enableInteractions = enable,
            .back = back,
            .front = front,
            .setFollowData =
                [this](std::optional<creature::FollowRequest> r) { calls.push_back(r ? "follow" : "noFollow"); },
            .moveBotBorder = [this](std::optional<double> o, bool) { calls.push_back(o ? "border" : "borderRest"); },
            .changeBackColor = [this](std::optional<std::string> c) { calls.push_back("color " + c.value_or("-")); },
            .toggleShadowVisible = [this](bool f) { calls.push_back(f ? "shadowOn" : "shadowOff"); },
            .toggleCharVisible = [this](bool f) { calls.push_back(f ? "charOn" : "charOff"); },
            .overrideDefMouth = [this](bool f) { calls.push_back(f ? "mouthOn" : "mouthOff"); },
            .forceInteraction = std::move(force),
        });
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
    platform::Ref<platform::Group> back, front;
    std::unique_ptr<Interactions> inter;
    std::vector<std::string> calls;
};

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

TEST_F(InteractionsTest, AToyThatEndsItselfIsCleanedUpAndTheNextCountdownBegins) {
    make(3);
    inter->start("chicken");
    ASSERT_EQ(running(), "chicken");
    EXPECT_EQ(front.get()->numChildren(), 1U);
    calls.clear();
    tick(3);
    EXPECT_FALSE(running());
    EXPECT_EQ(toyLog.destroys, 1);
    EXPECT_EQ(front.get()->numChildren(), 0U);
    EXPECT_EQ(back.get()->numChildren(), 0U);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"mouthOff", "color default", "charOn", "shadowOn", "noFollow", "borderRest"}));
    EXPECT_EQ(inter->idleCount(), 0);
    EXPECT_TRUE(inter->startTarget());
    tick(2);  // the ended toy is freed on a later frame
    EXPECT_FALSE(running());
}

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

TEST_F(InteractionsTest, AForcedToyReplacesEveryRequest) {
    make(1000, true, "skate");
    inter->start("random");
    EXPECT_EQ(running(), "skate");
    inter->destroy();
    make(1000, true, "skate");
    inter->start("food");
    EXPECT_EQ(running(), "skate");
}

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

TEST_F(InteractionsTest, TheSecondDanceHearsTheFirstOnesDance) {
    make(2);
    inter->start("dance");
    ASSERT_FALSE(toyLog.starts.back().lastDanceId);
    toyLog.starts.back().setLastDanceId("danceHindi");
    tick(4);
    inter->start("food");
    EXPECT_FALSE(toyLog.starts.back().setLastDanceId);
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
    for (const Case& c : {Case{0, 600, 1, 1}, Case{-50, 900, 1, 1}, Case{1400, 300, 0, 0.2}, Case{2000, 300, 0, 0.2},
                          Case{700, 450, 0.5, 0.525}}) {
        auto* shadow = engine->stage().create<platform::Rect>(nullptr, 100, 20);
        auto* obj = engine->stage().create<platform::Rect>(nullptr, c.width, 100);
        shadow->setPosition(0, 1000);
        obj->setPosition(300, 1000 - c.height);
        inter->shadowFollow({.shadow = shadow, .obj = obj});
        EXPECT_DOUBLE_EQ(shadow->x(), 300);
        EXPECT_NEAR(shadow->alpha(), c.alpha, 1e-9) << c.height;
        EXPECT_NEAR(shadow->xScale(), c.scale, 1e-9) << c.height << " " << c.width;
        EXPECT_NEAR(shadow->yScale(), c.scale, 1e-9);
    }
    EXPECT_EQ(Interactions::getInteractionDir("light"), "interactions/light/");
    EXPECT_FALSE(Interactions::getInteractionDir("kite"));
}

}  // namespace
