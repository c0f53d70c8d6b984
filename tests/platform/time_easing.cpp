/*
 * Checks the easing curves at their ends, at known points inside and under scaling, and then the
 * lookup between curves and names. The arguments of ease() are the curve, the time, the start
 * value, the change and the duration.
 */
#include <gtest/gtest.h>

#include "platform/time/easing.hpp"

namespace platform {
namespace {

// Two tests loop over this list, so a new curve gets their checks only once it is added here.
constexpr Ease allCurves[] = {
    Ease::linear,       Ease::inQuad,  Ease::outQuad,  Ease::inOutQuad,  Ease::inCubic,   Ease::outCubic,
    Ease::inOutCubic,   Ease::inQuart, Ease::outQuart, Ease::inOutQuart, Ease::inQuint,   Ease::outQuint,
    Ease::inOutQuint,   Ease::inExpo,  Ease::outExpo,  Ease::inOutExpo,  Ease::inSine,    Ease::outSine,
    Ease::inOutSine,    Ease::inCirc,  Ease::outCirc,  Ease::inOutCirc,  Ease::inElastic, Ease::outElastic,
    Ease::inOutElastic, Ease::inBack,  Ease::outBack,  Ease::inOutBack,  Ease::inBounce,  Ease::outBounce,
    Ease::inOutBounce,
};

TEST(Easing, EveryCurveStartsAtTheStartAndEndsAtTheEnd) {
    for (Ease curve : allCurves) {
        SCOPED_TRACE(std::string(easeName(curve)));
        // The fourth argument is a change and not an end value: 10 with -4 ends at 6.
        EXPECT_NEAR(ease(curve, 0, 10, -4, 200), 10, 1e-9);
        EXPECT_NEAR(ease(curve, 200, 10, -4, 200), 6, 1e-9);
        // No change stays at the start throughout, overshooting curves too.
        EXPECT_EQ(ease(curve, 70, 10, 0, 200), 10);
    }
}

// Values worked out by hand from the curves' definitions at a change of 1 over 1.
TEST(Easing, KnownValuesInsideTheCurve) {
    struct Case {
        Ease curve;
        double t;
        double value;
    };
    // For example, outQuad at 0.5 is 1 - 0.5 x 0.5 = 0.75, and inOutBounce at 0.25 is half of
    // inBounce at 0.5: 0.234375 / 2 = 0.1171875. Back and elastic curves leave the range from 0 to
    // 1, so the negative values and 1.015625 are right.
    const Case cases[] = {
        {Ease::linear, 0.3, 0.3},
        {Ease::outQuad, 0.5, 0.75},
        {Ease::inOutQuad, 0.25, 0.125},
        {Ease::inOutCubic, 0.75, 0.9375},
        {Ease::outQuart, 0.5, 0.9375},
        {Ease::inOutQuint, 0.25, 0.015625},
        {Ease::inSine, 0.5, 0.2928932188},
        {Ease::inExpo, 0.5, 0.03125},
        {Ease::outExpo, 0.5, 0.96875},
        {Ease::inCirc, 0.5, 0.1339745962},
        {Ease::inBack, 0.5, -0.0876975},
        {Ease::inOutBack, 0.25, -0.0996818437},
        {Ease::inElastic, 0.5, -0.015625},
        {Ease::outElastic, 0.5, 1.015625},
        {Ease::inOutElastic, 0.25, 0.0119693},
        {Ease::outBounce, 1 / 2.75, 1.0},
        {Ease::outBounce, 0.5, 0.765625},
        {Ease::inBounce, 0.5, 0.234375},
        {Ease::inOutBounce, 0.25, 0.1171875},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.curve)) + " at " + std::to_string(c.t));
        // The table holds rounded decimals, so the tolerance is wider than at the ends.
        EXPECT_NEAR(ease(c.curve, c.t, 0, 1, 1), c.value, 1e-6);
    }
}

TEST(Easing, ScalesWithStartChangeAndDuration) {
    // outQuad over 400 ms from 100 by 50, half way: 100 + 50 x 0.75.
    EXPECT_DOUBLE_EQ(ease(Ease::outQuad, 200, 100, 50, 400), 137.5);
    // No duration: already at the end.
    EXPECT_EQ(ease(Ease::inOutBack, 0, 3, 4, 0), 7);
}

TEST(Easing, NamesAreExactCase) {
    for (Ease curve : allCurves) EXPECT_EQ(easeByName(easeName(curve)), curve);
    EXPECT_EQ(easeByName("outQuad"), Ease::outQuad);
    // An unknown name gives an empty result instead of some default curve.
    EXPECT_FALSE(easeByName("OutQuad"));
    EXPECT_FALSE(easeByName("outquad"));
    EXPECT_FALSE(easeByName(""));
}

}  // namespace
}  // namespace platform
