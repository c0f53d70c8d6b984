#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "code_interactions/elephant/elephant_sheets.hpp"
#include "code_interactions/elephant/elephant_toy.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "creature/clip_sequencer.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/sprite.hpp"
#include "play_fixture.hpp"
#include "toy_steps.hpp"

namespace {

using code_interactions::elephant::ElephantToy;
using code_interactions::elephant::runTables;
using playtest::Play;

// The elephant toy in the real play scene.
struct ElephantRun {
    explicit ElephantRun(int w = 768, int h = 1024) : p(toysteps::sized(data, w, h)) {
        p.enter();
        p.step(30);
        p.g.run("toy elephant");
        p.step(1);
    }
    ElephantToy* toy() { return toysteps::runningToy<ElephantToy>(p); }
    bool running() { return p.scene().interactions()->getCurInter().has_value(); }
    std::string clip() { return toysteps::clipOf(p); }
    int clipFrame() { return toysteps::clipFrameOf(p); }
    platform::Group* layer() { return toy()->puppet()->parent(); }
    common::SoundsTable* table() { return layer()->attached<common::OwnedResources>().soundsTable.get(); }
    bool soundPlays(const std::string& id) { return p.g.app().sounds().isSoundPlaying(*table(), id); }
    // A finger on the part of the elephant in view: its hanging trunk.
    platform::Point onElephant() {
        const platform::Bounds b = toy()->trunk()->contentBounds();
        const common::ScreenMetrics& sc = p.g.app().screen();
        const double left = std::max(b.xMin, sc.leftEdge) + 20, right = std::min(b.xMax, sc.rightEdge) - 20;
        return {(left + right) / 2, (b.yMin + b.yMax) / 2};
    }
    void tap() { p.tapAt(onElephant()); }
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            p.step(1);
        }
        return done();
    }

    apptest::DataDir data;
    Play p;
};

// Row 1 sets the elephant 100 left of where its entrance ends; the entrance starts 1500 right of it.
TEST(ElephantTables, TheRunStartsWhereTheEntranceLeftItAndEndsOutOfSight) {
    const auto t = runTables();
    EXPECT_EQ(t.elephant.at(1).x, 2553);
    EXPECT_EQ(t.elephant.at(40).x, 1629);
    EXPECT_EQ(t.elephant.at(98).x, -1211);
    EXPECT_EQ(t.lastFrame(), t.elephant.rbegin()->first);
    EXPECT_GT(t.lastFrame(), 290);  // the second crash is heard with the elephant still there
}

// Left alone: the elephant pushes in until its trunk hangs over the creature, is not touchable
// while it comes, gets four more looks, backs out after the long wait, and no music ever plays.
TEST(ElephantStory, LeftAloneItBacksOutAfterTheLongWait) {
    ElephantRun r;
    ElephantToy* toy = r.toy();
    ASSERT_NE(toy, nullptr);
    platform::Group* layer = r.layer();
    // A tap while it is still coming does nothing.
    r.p.step(4);
    EXPECT_FALSE(toy->state() == ElephantToy::State::waiting);
    r.tap();
    EXPECT_FALSE(toy->runCount().has_value());
    ASSERT_TRUE(r.until([&] { return toy->state() == ElephantToy::State::waiting; }, 40));
    EXPECT_EQ(toy->puppet()->x(), runTables().elephant.at(1).x + 100);
    const common::ScreenMetrics& sc = r.p.g.app().screen();
    EXPECT_GT(toy->body()->contentBounds().xMin, layer->localToContent({1536, 0}).x);
    const platform::Bounds trunk = toy->trunk()->contentBounds();
    const double feet = layer->localToContent({0, 0}).y;
    EXPECT_LT(trunk.xMin, sc.halfW);
    EXPECT_LT(trunk.yMax, feet);
    EXPECT_GT(trunk.yMax, sc.topEdge);
    // Each look starts one of the looking clips (or the sniff towards it) with the eyes on the elephant.
    int looks = toy->looks();
    for (int i = 0; i < 400 && toy->state() < ElephantToy::State::leaving; ++i) {
        r.p.step(1);
        if (toy->looks() == looks) continue;
        looks = toy->looks();
        const std::string clip = r.clip();
        EXPECT_TRUE(clip == "idle2" || clip == "idle3" || clip == "smell_right") << clip;
    }
    ASSERT_TRUE(toy->state() >= ElephantToy::State::leaving);
    EXPECT_EQ(toy->looks(), 5);
    EXPECT_FALSE(toy->runCount().has_value());
    EXPECT_FALSE(r.soundPlays("music"));
    int gone = 0;
    for (; gone < 200 && r.running(); ++gone) r.p.step(1);
    EXPECT_NEAR(gone, 21 + 60, 4);  // back out in 700 ms, then 2000 ms
    EXPECT_EQ(layer->numChildren(), 0U);
    EXPECT_EQ(r.p.g.engine().audio().activeCount(), 0U);
}

// A tap: the trunk trumpets for 22 frames and rests, the face turns happy and angry on its frames,
// the elephant charges off and turns twice, the hen runs through its three parts once and stays on
// its last picture, both vanish at the table's end, and the toy leaves 30 frames after the clip
// with the creature laughing.
TEST(ElephantStory, ATapRunsTheChaseAndTheToyLeavesAfterTheClip) {
    ElephantRun r;
    ElephantToy* toy = r.toy();
    ASSERT_TRUE(r.until([&] { return toy->state() == ElephantToy::State::waiting; }, 40));
    r.p.step(20);
    r.tap();
    ASSERT_TRUE(toy->runCount().has_value());
    EXPECT_FALSE(toy->state() == ElephantToy::State::waiting);
    EXPECT_EQ(r.clip(), "elephantRun");
    const auto t = runTables();
    r.p.step(1);
    EXPECT_EQ(toy->puppet()->x(), t.elephant.at(1).x);

    std::vector<std::string> trunkSeq, henSeq;
    std::vector<int> trunkChanges;
    bool turned159 = false, turned260 = false, musicAt31 = false, happyAt60 = false, angryAt75 = false;
    const double scale = toy->puppet()->xScale();
    while (r.running() && toy->runCount() && *toy->runCount() < 400 && toy->state() < ElephantToy::State::leaving) {
        const int n = *toy->runCount();
        const int f = r.clipFrame();
        const std::string ts = toy->trunk()->sequence();
        if (trunkSeq.empty() || trunkSeq.back() != ts) {
            trunkSeq.push_back(ts);
            trunkChanges.push_back(n);
        }
        const std::string hs = toy->chickenSprite()->isPlaying() ? toy->chickenSprite()->sequence() : "";
        if (!hs.empty() && (henSeq.empty() || henSeq.back() != hs)) henSeq.push_back(hs);
        if (f == 31) musicAt31 = r.soundPlays("music");
        if (f == 60) happyAt60 = toy->happyFace();
        if (f == 75) angryAt75 = !toy->happyFace();
        if (f == 200) turned159 = toy->puppet()->xScale() == -scale;
        if (f == 270) turned260 = toy->puppet()->xScale() == scale;
        if (n == 226) {
            // The hen runs through the middle of the scene, feet on the ground.
            const platform::Bounds b = toy->chickenSprite()->contentBounds();
            const common::ScreenMetrics& sc = r.p.g.app().screen();
            EXPECT_GT(b.xMin, sc.leftEdge);
            EXPECT_LT(b.xMax, sc.rightEdge);
            EXPECT_LT(b.yMax, sc.botEdge);
            EXPECT_GT(b.yMax, r.layer()->localToContent({0, 0}).y);
        }
        if (n == t.lastFrame() - 1) {
            EXPECT_TRUE(toy->puppet()->visible());
        }
        if (n == t.lastFrame()) {
            EXPECT_FALSE(toy->puppet()->visible());
            EXPECT_FALSE(toy->chicken()->visible());
        }
        r.p.step(1);
    }
    ASSERT_TRUE(toy->state() >= ElephantToy::State::leaving);
    EXPECT_EQ(*toy->runCount(), 340 + 30);
    EXPECT_TRUE(musicAt31);
    EXPECT_TRUE(happyAt60);
    EXPECT_TRUE(angryAt75);
    EXPECT_TRUE(turned159);
    EXPECT_TRUE(turned260);
    ASSERT_EQ(trunkSeq, (std::vector<std::string>{"loopTrunk", "init"}));
    EXPECT_NEAR(trunkChanges[1] - trunkChanges[0], 22, 1);
    EXPECT_EQ(henSeq, (std::vector<std::string>{"run_part1", "run_part2", "run_part3"}));
    EXPECT_EQ(toy->chickenSprite()->sheetFrame(), 18);
    EXPECT_EQ(toy->chicken()->x(), t.chicken.rbegin()->second);
    EXPECT_EQ(r.clip(), "smileLaugh");
    platform::Group* layer = r.layer();
    int gone = 0;
    for (; gone < 120 && r.running(); ++gone) r.p.step(1);
    EXPECT_NEAR(gone, 60, 3);
    EXPECT_EQ(layer->numChildren(), 0U);
    EXPECT_EQ(r.p.g.engine().audio().activeCount(), 0U);
}

// The trunk's picture is placed so that its frame stops short of the head; its drawn art reaches
// on past the frame's edge into the head, in every trunk picture and at both image sizes.
TEST(ElephantTrunk, EveryTrunkPictureMeetsTheHead) {
    for (auto [w, h] : {std::pair{1080, 2400}, std::pair{720, 1600}}) {
        ElephantRun r(w, h);
        ElephantToy* toy = r.toy();
        ASSERT_NE(toy, nullptr);
        platform::Stage& stage = r.p.g.engine().stage();
        const std::string suffix = stage.imageSuffix();
        const std::string dir = *game::getInteractionDir("elephant");
        const auto sheet = code_interactions::elephant::loadSheet(stage, dir, "trunk_sp");
        ASSERT_NE(sheet->texture(), nullptr) << suffix;
        const platform::Texture& tex = *sheet->texture();
        auto opaque = [&](int frame, platform::Point local) {
            const platform::FramePlacement pl = sheet->place(frame, 0.5, 0.5);
            const platform::Bounds& b = pl.trimmed;
            if (local.x < b.xMin || local.x >= b.xMax || local.y < b.yMin || local.y >= b.yMax) return false;
            const double u = pl.uv.xMin + (local.x - b.xMin) / (b.xMax - b.xMin) * (pl.uv.xMax - pl.uv.xMin);
            const double v = pl.uv.yMin + (local.y - b.yMin) / (b.yMax - b.yMin) * (pl.uv.yMax - pl.uv.yMin);
            const int px = std::clamp(static_cast<int>(u * tex.width), 0, tex.width - 1);
            const int py = std::clamp(static_cast<int>(v * tex.height), 0, tex.height - 1);
            return tex.pixels[(static_cast<std::size_t>(py) * tex.width + px) * 4 + 3] > 200;
        };
        const platform::Sprite& trunk = *toy->trunk();
        const platform::Image& body = *toy->body();
        for (int frame : {1, 2, 3}) {
            const platform::FramePlacement pl = sheet->place(frame, 0.5, 0.5);
            int joined = 0, insideFrame = 0;
            for (double y = pl.trimmed.yMin; y < pl.trimmed.yMax; y += 2) {
                for (double x = pl.trimmed.xMin; x < pl.trimmed.xMax; x += 2) {
                    if (!opaque(frame, {x, y})) continue;
                    const platform::Point onBody = body.contentToLocal(trunk.localToContent({x, y}));
                    if (!opaque(code_interactions::elephant::bodyFrame, onBody)) continue;
                    ++joined;
                    if (x < pl.box.xMax) ++insideFrame;
                }
            }
            // The frame alone leaves a gap; the art overhanging it covers the head.
            EXPECT_EQ(insideFrame, 0) << suffix << " frame " << frame;
            EXPECT_GT(joined, 100) << suffix << " frame " << frame;
        }
    }
}

// Once the chase runs, neither a second tap on the elephant nor a drag of the creature changes it:
// the clip runs on in step with the tables.
TEST(ElephantStory, TouchesDuringTheChaseChangeNothing) {
    ElephantRun r;
    ElephantToy* toy = r.toy();
    ASSERT_TRUE(r.until([&] { return toy->state() == ElephantToy::State::waiting; }, 40));
    r.tap();
    ASSERT_TRUE(r.until([&] { return r.clipFrame() >= 55; }, 80));
    const int n = *toy->runCount();
    r.tap();
    const platform::Point c = Play::centre(*r.p.scene().rig()->getChar());
    r.p.down(c);
    r.p.slide(c, {c.x - 200, c.y - 150}, 8);
    r.p.up({c.x - 200, c.y - 150});
    r.p.step(10);
    EXPECT_EQ(r.clip(), "elephantRun");
    EXPECT_GT(*toy->runCount(), n + 20);
    EXPECT_NEAR(r.clipFrame(), *toy->runCount(), 3);
}

// The toy ended from outside in the middle of the chase (the scene leaves): what it hung on the
// clip goes with it, so the creature does not laugh at the end and nothing calls into the toy.
TEST(ElephantStory, EndedDuringTheChaseItsLaughIsDropped) {
    ElephantRun r;
    ASSERT_TRUE(r.until([&] { return r.toy()->state() == ElephantToy::State::waiting; }, 40));
    r.tap();
    r.p.step(120);
    ASSERT_EQ(r.clip(), "elephantRun");
    r.p.scene().interactions()->destroy();
    EXPECT_FALSE(r.running());
    ASSERT_TRUE(r.until([&] { return r.clip() != "elephantRun"; }, 300));
    EXPECT_NE(r.clip(), "smileLaugh");
}

}  // namespace
