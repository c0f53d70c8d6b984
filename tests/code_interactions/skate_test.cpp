#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "code_interactions/skate/board_poses.hpp"
#include "code_interactions/skate/skate_toy.hpp"
#include "code_interactions/toys.hpp"
#include "common/cleanup.hpp"
#include "common/listeners.hpp"
#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/audio/audio.hpp"
#include "play_fixture.hpp"
#include "proxy_host.hpp"
#include "toy_steps.hpp"

namespace {

using code_interactions::skate::BoardPose;
using code_interactions::skate::getBoardCoord;
using code_interactions::skate::SkateToy;
using playtest::Play;

// The board tables: the turning points, the frames left without an entry, and where each ends.
TEST(SkateBoard, TablesHoldTheirTurningPointsAndLeaveTheirGaps) {
    struct Case {
        const char* clip;
        int frame;
        std::optional<BoardPose> pose;  // none: the frame has no entry
    };
    const std::vector<Case> cases{
        {"skate_jumpOn", 1, BoardPose{787, -74, 0}},
        {"skate_jumpOn", 2, std::nullopt},
        {"skate_jumpOn", 25, std::nullopt},
        {"skate_jumpOn", 35, BoardPose{705, -74, 3}},
        {"skate_jumpOn", 40, BoardPose{886, -74, -2}},
        {"skate_jumpOn", 45, BoardPose{787, -74, 0}},
        {"skate_jump", 10, std::nullopt},
        {"skate_jump", 15, BoardPose{837, -295, 16}},
        {"skate_jump", 20, BoardPose{870, -335, 14}},
        {"skate_jump", 30, BoardPose{771, -57, 1}},
        {"skate_jump", 34, BoardPose{787, -74, 0}},
        {"skate_jumpOff", 12, std::nullopt},
        {"skate_jumpOff", 18, BoardPose{480, -219, 12}},
        {"skate_jumpOff", 30, BoardPose{-188, -140, 0}},
        {"skate_jumpOff", 31, std::nullopt},
        {"skate_roll", 19, BoardPose{705, -74, 0}},
        {"skate_roll", 20, std::nullopt},
        {"skate_roll", 59, BoardPose{424, -74, 0}},
        {"skate_roll", 95, BoardPose{787, -74, 0}},
        {"skate_trick2", 30, BoardPose{721, -74, 0}},
        {"skate_trick2", 64, BoardPose{853, -74, 0}},
        {"skate_idle", 39, BoardPose{721, -74, 0}},
        {"skate_idle", 73, BoardPose{853, -74, 0}},
        {"skate_idle", 110, BoardPose{787, -74, 0}},
        {"anything", 73, BoardPose{853, -74, 0}},
    };
    for (const Case& c : cases) {
        const auto table = getBoardCoord(c.clip);
        const auto found = table.find(c.frame);
        if (!c.pose) {
            EXPECT_EQ(found, table.end()) << c.clip << " " << c.frame;
        } else {
            ASSERT_NE(found, table.end()) << c.clip << " " << c.frame;
            EXPECT_EQ(found->second, *c.pose) << c.clip << " " << c.frame;
        }
    }
    EXPECT_EQ(getBoardCoord("skate_trick1"), getBoardCoord("skate_idle"));
    EXPECT_EQ(getBoardCoord("skate_roll").size(), 85U);
    EXPECT_EQ(getBoardCoord("skate_jump").size(), 25U);
    EXPECT_EQ(getBoardCoord("skate_jumpOff").size(), 19U);
    EXPECT_EQ(getBoardCoord("skate_jumpOn").size(), 21U);
}

// A glide slows down towards its end, and no step of any table jumps.
TEST(SkateBoard, StepsAreEvenOrSlowingAndNeverJump) {
    const auto roll = getBoardCoord("skate_roll");
    for (int f = 13; f <= 19; ++f) EXPECT_LE(roll.at(f - 1).x - roll.at(f).x, roll.at(f - 2).x - roll.at(f - 1).x) << f;
    EXPECT_GE(roll.at(11).x - roll.at(12).x, 3 * (roll.at(18).x - roll.at(19).x));
    // The jump rises about 44 a frame and falls to the landing about 42 a frame.
    const auto jump = getBoardCoord("skate_jump");
    EXPECT_NEAR(jump.at(12).y - jump.at(13).y, 44, 2);
    EXPECT_NEAR(jump.at(29).y - jump.at(30).y, -42, 2);
    for (const char* clip : {"skate_jumpOn", "skate_jump", "skate_roll", "skate_trick2", "skate_idle"}) {
        const auto t = getBoardCoord(clip);
        for (auto it = std::next(t.begin()); it != t.end(); ++it) {
            const auto& prev = *std::prev(it);
            if (prev.first + 1 != it->first) continue;
            EXPECT_LE(std::abs(it->second.x - prev.second.x), 50) << clip << " " << it->first;
            EXPECT_LE(std::abs(it->second.y - prev.second.y), 50) << clip << " " << it->first;
        }
    }
}

// The skateboard in the real play scene, started from the driver and played by touch.
class SkateToyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        p.enter();
        ASSERT_FALSE(HasFatalFailure());
        p.step(60);
        p.g.run("toy skate");
        ASSERT_NE(toy(), nullptr);
    }
    SkateToy* toy() { return toysteps::runningToy<SkateToy>(p); }
    std::string clip() { return toysteps::clipOf(p); }
    int clipFrame() { return toysteps::clipFrameOf(p); }
    platform::Group* backLayer() {
        // The toy draws only behind the creature: the board's parent.
        return toy() != nullptr && toy()->board() != nullptr ? toy()->board()->parent() : nullptr;
    }
    // A finger on the part of the board that shows.
    void tapBoard() {
        const platform::Bounds b = toy()->board()->contentBounds();
        const double left = std::max(b.xMin, p.g.app().screen().leftEdge + 5);
        p.tapAt({(left + std::min(b.xMax, p.g.app().screen().rightEdge - 5)) / 2, (b.yMin + b.yMax) / 2});
    }
    // A finger pulls the creature sideways or up and lets go. The body hears only the moves that are
    // over it, so the first is short enough to stay on it.
    void dragCreature(double dx, double dy) {
        const platform::Point c = Play::centre(*p.scene().rig()->getChar());
        p.down(c);
        p.slide(c, {c.x + dx, c.y + dy}, 20);
        p.up({c.x + dx, c.y + dy});
    }
    // Plays until the toy is in the state, at most `limit` frames.
    bool until(SkateToy::State s, int limit) {
        for (int i = 0; i < limit && toy() != nullptr; ++i) {
            if (toy()->state() == s) return true;
            p.step(1);
        }
        return toy() != nullptr && toy()->state() == s;
    }
    bool untilClip(const std::string& name, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (clip() == name) return true;
            p.step(1);
        }
        return false;
    }
    // Plays until the toy has gone, at most `limit` frames.
    bool untilGone(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!p.scene().interactions()->getCurInter()) return true;
            p.step(1);
        }
        return !p.scene().interactions()->getCurInter();
    }

    apptest::DataDir data;
    Play p{data.path};
};

TEST_F(SkateToyTest, UntouchedTheBoardSlidesAwayAndTheSceneIsRestored) {
    platform::Group* layer = backLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->numChildren(), 0U);
    p.step(100);
    EXPECT_NEAR(toy()->board()->x(), p.g.app().screen().leftEdge + 70, 1);
    EXPECT_EQ(toy()->state(), SkateToy::State::idle);
    // 341 idle frames, a second to slide out and two to wait.
    ASSERT_TRUE(untilGone(340 + 30 + 60 + 20));
    EXPECT_EQ(layer->numChildren(), 0U);
    EXPECT_EQ(p.scene().rig()->getChar()->alpha(), 1);
}

TEST_F(SkateToyTest, ATapStartsARideWithTheStreetAndARightDragJumpsOff) {
    p.step(50);
    tapBoard();
    EXPECT_EQ(toy()->state(), SkateToy::State::slideToCenter);
    // A second tap does nothing.
    tapBoard();
    ASSERT_TRUE(untilClip("skate_jumpOn", 60));
    EXPECT_EQ(toy()->state(), SkateToy::State::skate);
    EXPECT_EQ(toy()->rideClipCount(), 1);
    ASSERT_TRUE(untilClip("skate_jumpOn", 1));
    p.step(60);
    EXPECT_GT(toy()->speedFactor(), 0.5);
    EXPECT_NE(clip(), "skate_jumpOn");
    // From the second clip on something comes along the street.
    EXPECT_NE(toy()->passing(), nullptr);
    // The board lies under the creature: its root rides 22 left and 33 below the board's centre.
    const creature::CurAnim* cur = p.scene().animations()->getCurAnim();
    ASSERT_NE(cur, nullptr);
    const auto table = getBoardCoord(cur->id);
    if (auto e = table.find(cur->frame); e != table.end()) {
        EXPECT_NEAR(toy()->board()->x(), e->second.x, 0.5);
        EXPECT_NEAR(toy()->board()->y(), e->second.y, 0.5);
    }
    p.step(30);
    dragCreature(400, 0);
    EXPECT_EQ(toy()->state(), SkateToy::State::jumpingOff);
    EXPECT_EQ(clip(), "skate_jumpOff");
    ASSERT_TRUE(until(SkateToy::State::idle, 60));
    EXPECT_EQ(toy()->board()->x(), -188);
    EXPECT_EQ(toy()->board()->y(), -140);
    p.step(40);
    EXPECT_EQ(toy()->speedFactor(), 0);
    // The board lies where it landed and a tap starts the next ride from there.
    tapBoard();
    EXPECT_EQ(toy()->state(), SkateToy::State::slideToCenter);
}

TEST_F(SkateToyTest, ADragBeforeTheCreatureIsUpIsSwallowedAndTheStreetStillComes) {
    p.step(20);
    tapBoard();
    ASSERT_TRUE(untilClip("skate_jumpOn", 60));
    p.step(12);
    ASSERT_LT(clipFrame(), 18);
    dragCreature(400, 0);
    EXPECT_EQ(clip(), "skate_jumpOn");
    EXPECT_EQ(toy()->state(), SkateToy::State::skate);
    p.step(30);
    EXPECT_GT(toy()->speedFactor(), 0);
}

TEST_F(SkateToyTest, AFullRideEndsInTheJumpOffAfterFifteenClips) {
    p.step(20);
    tapBoard();
    ASSERT_TRUE(until(SkateToy::State::jumpingOff, 30 * 60));
    const std::vector<std::string>& clips = toy()->clipsStarted();
    ASSERT_EQ(clips.size(), 16U);
    EXPECT_EQ(clips.front(), "skate_jumpOn");
    EXPECT_EQ(clips.back(), "skate_jumpOff");
    // Never four clips in a row without a jump.
    for (std::size_t i = 3; i + 1 < clips.size(); ++i) {
        const bool jump = std::find(clips.begin() + static_cast<long>(i) - 3, clips.begin() + static_cast<long>(i) + 1,
                                    "skate_jump") != clips.begin() + static_cast<long>(i) + 1;
        EXPECT_TRUE(jump || i < 3) << i;
    }
    ASSERT_TRUE(until(SkateToy::State::idle, 60));
    // More than six clips: the board leaves after the short idle.
    ASSERT_TRUE(untilGone(205 + 30 + 60 + 20));
}

// Leaving the scene at any moment of the toy leaves no sound, object or timer of it behind: the
// menu it comes back to runs exactly what it runs after a visit without the toy.
TEST(SkateLeaving, AtAnyMomentNothingIsLeftBehind) {
    struct Moment {
        const char* name;
        bool toy;
        int framesAfterTap;  // -1: never tapped
    };
    using Left = toysteps::Counts;
    auto visit = [](const Moment& m) {
        apptest::DataDir data;
        Play p(data.path);
        p.enter();
        if (m.toy) p.g.run("toy skate");
        p.step(40);
        if (m.toy && m.framesAfterTap >= 0) {
            auto* toy = toysteps::runningToy<SkateToy>(p);
            const platform::Bounds b = toy->board()->contentBounds();
            const double left = std::max(b.xMin, p.g.app().screen().leftEdge + 5);
            p.tapAt({(left + b.xMax) / 2, (b.yMin + b.yMax) / 2});
            EXPECT_NE(toy->state(), SkateToy::State::idle) << m.name;
            p.step(m.framesAfterTap);
        }
        return toysteps::leaveAndCount(p, 90, m.name);
    };
    const Left without = visit({"no toy", false, -1});
    for (const Moment& m : {Moment{"waiting", true, -1},
                            {"sliding", true, 5},
                            {"jumping on", true, 20},
                            {"riding", true, 120},
                            {"jumping off", true, 15 * 110}}) {
        const Left with = visit(m);
        EXPECT_EQ(with.sounds, without.sounds) << m.name;
        EXPECT_EQ(with.timers, without.timers) << m.name;
        EXPECT_EQ(with.transitions, without.transitions) << m.name;
    }
}

}  // namespace

namespace {

// The legs decide which clips a ride may hold: none in the first slot must not stop the ride, and
// leaves every clip; "T14" never rolls and "T10" never does the second trick, also when asked.
TEST(SkateLegs, TheFirstLegSlotChoosesTheClipsAndAnEmptyOneKeepsThemAll) {
    struct Case {
        const char* name;
        std::optional<std::string> legs;  // none: the slot is empty
        const char* drag;                 // what the rig would play
        const char* never;                // the clip the ride must not hold
    };
    for (const Case& c : {Case{"empty slot", std::nullopt, "moveLeftHard", ""},
                          Case{"T14", "T14", "moveLeftHard", "skate_roll"}, Case{"T10", "T10", "", "skate_trick2"}}) {
        apptest::DataDir data;
        Play p(data.path);
        p.enter();
        app::App& app = p.g.app();
        platform::Group* back = app.engine().stage().create<platform::Group>(nullptr);
        auto legObj = std::make_shared<platform::Ref<platform::DisplayObject>>(
            app.engine().stage().create<platform::Group>(back));
        // The play scene's host with the board in a layer of its own and the legs the case asks for.
        struct CaseHost : toytest::ProxyHost {
            using ProxyHost::ProxyHost;
            game::ToyInfo toy{.id = "skate", .dir = "interactions/skate/"};
            platform::Group* layer = nullptr;
            std::function<characters::PartSlot(const creature::CurPartQuery&)> part;
            bool ended = false;
            [[nodiscard]] const game::ToyInfo& info() const override { return toy; }
            [[nodiscard]] platform::Group* back() const override { return layer; }
            [[nodiscard]] platform::Group* front() const override { return nullptr; }
            [[nodiscard]] characters::PartSlot getCurPart(const creature::CurPartQuery& q) const override {
                return part(q);
            }
            void interEnded() override { ended = true; }
        } host(p.scene());
        host.layer = back;
        host.part = [&](const creature::CurPartQuery& q) {
            characters::PartSlot slot;
            if (q.id == "legs" && c.legs) slot = {.obj = *legObj, .id = characters::Props{*c.legs}};
            return slot;
        };
        SkateToy toy(code_interactions::toyServices(app));
        toy.start(host);
        bool& ended = host.ended;
        auto frame = [&](int n) {
            for (int i = 0; i < n && !ended; ++i) p.step(1), toy.checkFrame();
        };
        frame(40);
        toy.tapBoard();
        for (int i = 0; i < 40 * 110 && toy.state() != SkateToy::State::jumpingOff; ++i) {
            frame(1);
            if (*c.drag != 0 && i % 25 == 0) toy.interCharDrag(c.drag);
        }
        EXPECT_EQ(toy.state(), SkateToy::State::jumpingOff) << c.name;
        const auto& clips = toy.clipsStarted();
        EXPECT_EQ(clips.size(), 16U) << c.name;
        if (*c.never != 0) {
            EXPECT_EQ(std::count(clips.begin(), clips.end(), c.never), 0) << c.name;
        }
        if (!c.legs) {
            EXPECT_GT(std::count(clips.begin(), clips.end(), "skate_roll"), 0) << c.name;
        }
        toy.destroy();
        EXPECT_TRUE(ended) << c.name;
        if (auto& table = back->attached<common::OwnedResources>().soundsTable) app.sounds().unloadSounds(*table);
        app.cleanup().cleanUpDisplayObjects(back);
    }
}

}  // namespace
