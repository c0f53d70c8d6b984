/*
 * Pins down the arithmetic helpers with tables of inputs and expected results, then the screen
 * measurements computed from a viewport and a device. No engine is needed, because the functions
 * take plain values and return plain values. The cases concentrate on the edges: ends of ranges,
 * wrapping past zero, empty ranges and strings, and values out of bounds.
 */
#include "common/geometry.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "common/log.hpp"
#include "common/screen_metrics.hpp"

namespace {

TEST(Geometry, RotationsNeutraliseIntoTheHalfOpenTurn) {
    struct Case {
        double in, neutral;
    };
    for (const Case c :
         {Case{180, -180}, Case{-180, -180}, Case{540, -180}, Case{-181, 179}, Case{359, -1}, Case{0, 0}})
        EXPECT_DOUBLE_EQ(common::neutralizeRotationSimple(c.in), c.neutral) << c.in;
    // The result is the first angle plus whole turns, as near as possible to the second: 10 + 720
    // = 730 lies 5 from 725, and -170 + 360 = 190 lies 160 from 350, where 550 would lie 200 away.
    EXPECT_DOUBLE_EQ(common::relativeRot(10, 725), 730);
    EXPECT_DOUBLE_EQ(common::relativeRot(-170, 350), 190);
}

TEST(Geometry, NormalizeWrapsIntoOneToTotal) {
    struct Case {
        int n, expected;
    };
    // Both directions wrap in steps of 5: -1 + 5 = 4, 12 - 10 = 2, and 0 becomes 5 because the
    // range starts at 1.
    for (const Case c : {Case{3, 3}, Case{5, 5}, Case{0, 5}, Case{-1, 4}, Case{-5, 5}, Case{6, 1}, Case{12, 2}})
        EXPECT_EQ(common::normalize(c.n, 5), c.expected) << c.n;
}

TEST(Geometry, TwoDistMatchClampsMapsAndInverts) {
    // 25 is a quarter of the way, so 10 + 2.5; inverted, it is 20 - 2.5.
    EXPECT_DOUBLE_EQ(common::twoDistMatch(25, 0, 100, 10, 20), 12.5);
    EXPECT_DOUBLE_EQ(common::twoDistMatch(25, 0, 100, 10, 20, true), 17.5);
    EXPECT_DOUBLE_EQ(common::twoDistMatch(150, 0, 100, 0, 1), 1);
    EXPECT_DOUBLE_EQ(common::twoDistMatch(-5, 0, 100, 0, 1), 0);
    // An input range of no width has nothing to divide by, and the middle of the output range is
    // returned.
    EXPECT_DOUBLE_EQ(common::twoDistMatch(7, 3, 3, 0, 10), 5);
    // Plain interpolation from 100 down to 0 would give 0.99 here; the expected result is exactly
    // 1.
    EXPECT_DOUBLE_EQ(common::twoDistMatch(1, 100, 0, 0, 1), 1);  // in-range given high end first
}

TEST(Geometry, SubstringsAndColours) {
    EXPECT_EQ(common::extractSubstrings("RED+BLUE", "+"), (std::vector<std::string>{"RED", "BLUE"}));
    EXPECT_EQ(common::extractSubstrings("++RED++", "+"), (std::vector<std::string>{"RED"}));
    EXPECT_TRUE(common::extractSubstrings("", "+").empty());
    // Fractions are rounded up to three decimals: 215 / 255 = 0.8431 becomes 0.844. The 300 below
    // is held at 1.
    EXPECT_EQ(common::convertColorFrom255(215, 211, 200), (platform::Color{0.844, 0.828, 0.785, 1}));
    EXPECT_EQ(common::convertColorFrom255(128, 0, 300), (platform::Color{0.502, 0, 1, 1}));
}

TEST(ScreenMetrics, NotchAndSizeClass) {
    platform::DeviceInfo device;
    platform::Viewport exact;
    exact.pixelWidth = 768;
    exact.pixelHeight = 1024;
    // The width of 768 pixels maps to 1536 units, a factor of 2, so 1024 pixels give exactly 2048
    // and nothing is left over at the edges.
    const auto m = common::ScreenMetrics::compute(exact, device);
    EXPECT_DOUBLE_EQ(m.leftEdge, 0);
    EXPECT_DOUBLE_EQ(m.botEdge, 2048);
    EXPECT_EQ(m.sizeClass(), "large");
    EXPECT_DOUBLE_EQ(m.topIconsY, 113);

    platform::Viewport tall;
    tall.pixelWidth = 1080;
    tall.pixelHeight = 2340;
    device.safeTop = 130;  // a notch, in pixels
    const auto n = common::ScreenMetrics::compute(tall, device);
    // At this shape the screen is taller than 2048 units, and the surplus puts the top edge above
    // zero.
    EXPECT_LT(n.topEdge, 0);
    EXPECT_TRUE(n.notched());
    EXPECT_DOUBLE_EQ(n.topIconsY, n.topEdge + 200);
    EXPECT_EQ(n.sizeClass(), "small");

    platform::Viewport medium;
    medium.pixelWidth = 1200;
    medium.pixelHeight = 1920;
    EXPECT_EQ(common::ScreenMetrics::compute(medium, {}).sizeClass(), "medium");
}

}  // namespace
