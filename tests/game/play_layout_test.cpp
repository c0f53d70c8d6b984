/*
 * Drives the play scene through a Play fixture and compares what it lays out with exact figures:
 * the bottom bar, the background and floor, the strip with the icons, and the arrow. Apart from
 * the bar height, which is a plain function call, the tests build a Play on a data folder, enter
 * the scene and then alternate a call or a touch with a number of steps. The steps matter, because
 * positions and visibility are read after them. Expected places are computed from the screen
 * metrics of the running app, so they follow the screen size.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/folders.hpp"
#include "play_fixture.hpp"

namespace {

using apptest::DataDir;
using playtest::Play;

TEST(PlayLayout, BottomBarHeightByScreenShape) {
    struct Case {
        double w, h, bar;
    };
    // The lower bar goes with shapes close to 4:3: 2048/1536 is 1.333 and 1310/1000 is 1.31, both
    // giving 90. Ratios of 1.3 and 1.35, just either side, already give 130, as does 1920/1080.
    for (const Case& c : {Case{1536, 2048, 90}, Case{1000, 1300, 130}, Case{1000, 1350, 130}, Case{1080, 1920, 130},
                          Case{1000, 1310, 90}})
        EXPECT_EQ(game::defaultBottomBarHeight(c.w, c.h), c.bar) << c.w << "x" << c.h;
}

TEST(PlayLayout, BackgroundColoursFloorAndBar) {
    DataDir data;
    Play p(data.path);
    p.enter();
    // A fatal assertion inside a helper returns from that helper alone, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    game::PlayScene& s = p.scene();
    const common::ScreenMetrics& screen = p.g.app().screen();
    platform::Group* shadow = s.rig()->shadow().group.get();

    s.changeBackColor("default");  // already default: nothing to do
    EXPECT_EQ(s.backColorName(), "default");
    s.changeBackColor("darkGrey");
    p.step(12);
    EXPECT_FALSE(shadow->visible());
    EXPECT_NEAR(s.background()->fill().r, 0.4, 1e-6);
    s.changeBackColor("black");
    p.step(12);
    EXPECT_NEAR(s.background()->fill().r, 0, 1e-6);
    // An empty value brings back common::backColor and shows the rig's shadow again, which
    // darkGrey had hidden.
    s.changeBackColor(std::nullopt);
    p.step(12);
    EXPECT_TRUE(shadow->visible());
    EXPECT_NEAR(s.background()->fill().r, common::backColor.r, 1e-6);
    s.changeBackColor("purple");
    EXPECT_EQ(s.backColorName(), "purple");
    EXPECT_TRUE(shadow->visible());

    const double rest = s.floorRestY();
    // Offsets count from the resting floor and do not add up: -130 followed by -60 leaves the
    // floor at rest - 60, not rest - 190. With true the bar rises along with the floor; with false
    // it is parked 2 below the bottom edge.
    s.moveBotBorder(-130, true);
    p.step(8);
    EXPECT_DOUBLE_EQ(s.floor()->y(), rest - 130);
    EXPECT_DOUBLE_EQ(s.bottomBar()->y(), screen.botEdge - 130);
    s.moveBotBorder(-60, false);
    p.step(8);
    EXPECT_DOUBLE_EQ(s.floor()->y(), rest - 60);
    EXPECT_DOUBLE_EQ(s.bottomBar()->y(), screen.botEdge + 2);
    s.moveBotBorder(std::nullopt, false);
    p.step(8);
    EXPECT_DOUBLE_EQ(s.floor()->y(), rest);
}

TEST(PlayLayout, WithTheStripHiddenATouchBringsItBackAndReachesTheCreatureOnlyOnASolvedPage) {
    DataDir data;
    Play p(data.path);
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    game::PlayScene& s = p.scene();
    const common::ScreenMetrics& screen = p.g.app().screen();

    // The first page is not solved: the touch is swallowed.
    p.hideStrip();
    ASSERT_FALSE(s.dnaIsVisible());
    ASSERT_NE(s.touchCatcher(), nullptr);
    EXPECT_DOUBLE_EQ(s.snapshot()->icon()->y(), screen.topIconsY);
    p.tapAt({screen.halfW, screen.halfH});
    p.step(15);
    EXPECT_TRUE(s.dnaIsVisible());
    EXPECT_EQ(s.touchCatcher(), nullptr);
    EXPECT_DOUBLE_EQ(s.snapshot()->icon()->y(), screen.topIconsHiddenY);

    // Next to the icons the strip stays away.
    p.hideStrip();
    // Both taps land 40 to the side of an icon and 30 below it, outside its bounds but still too
    // near to bring the strip back.
    const platform::Bounds back = p.g.nav().getBackIcon()->group()->contentBounds();
    const platform::Bounds camera = s.snapshot()->icon()->contentBounds();
    p.tapAt({back.xMax + 40, back.yMax + 30});
    p.tapAt({camera.xMin - 40, camera.yMax + 30});
    EXPECT_FALSE(s.dnaIsVisible());
    p.tapAt(Play::centre(*s.arrow()));
    EXPECT_FALSE(s.dnaIsVisible());  // the arrow only lifts the strip

    // On a solved page the same touch goes on to the creature: its torso mutates.
    s.toggleDnaVisible(true);
    p.step(15);
    playtest::solveAll(p);
    ASSERT_FALSE(HasFatalFailure());
    p.step(60);
    p.hideStrip();
    // Taken before the touch, so that a change in any part's index shows up as a difference.
    const auto solved = p.dnaIndexes();
    p.tapAt(Play::centre(*s.rig()->getCurPart({.id = "torso"}).obj.get()));
    p.step(30);
    EXPECT_TRUE(s.dnaIsVisible());
    EXPECT_NE(p.dnaIndexes(), solved);
}

TEST(PlayLayout, TheArrowOnANotchedPhoneAndOnATablet) {
    struct Case {
        int w, h, notch;
        double xScale, yScale;
        double dx;
    };
    for (const Case& c : {Case{1536, 2048, 0, 1, 1, 0}, Case{1080, 2340, 110, 1.12, 1.2 * 1.12, 50}}) {
        DataDir data;
        drive::DriveOptions o = apptest::gameOptions(data.path);
        o.width = c.w;
        o.height = c.h;
        o.notch = c.notch;
        Play p(o);
        p.enter();
        ASSERT_FALSE(HasFatalFailure());
        const common::ScreenMetrics& s = p.g.app().screen();
        platform::Group* arrow = p.scene().arrow();
        EXPECT_NEAR(arrow->xScale(), c.xScale, 1e-9) << c.w;
        EXPECT_NEAR(arrow->yScale(), c.yScale, 1e-9) << c.w;
        // The arrow's centre is half its image plus 50 from the left edge. With the 145.2 image
        // and the notched case's extra 50, that is 72.6 + 50 + 50 = 172.6.
        const double imgW = s.sizeClass() == "large" ? 121 : 145.2;
        EXPECT_NEAR(arrow->x(), s.leftEdge + imgW / 2 + 50 + c.dx, 1e-9) << c.w;
    }
}

}  // namespace
