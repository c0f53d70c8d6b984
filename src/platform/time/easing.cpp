/*
 * Computes eased values for the named curves and maps curves to names and back. Callers enter
 * through ease, which settles the cases of no change and no duration, then evaluates the short
 * formulas in place and passes the longer ones to helpers. The helpers divide by d unchecked and
 * so rely on that order. Nothing here keeps state or clamps t; Transitions passes the elapsed time
 * as t and sets the target value itself once the time has run.
 */
#include "platform/time/easing.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double backOvershoot = 1.70158;
// Raises the overshoot to about 2.59 for the in-out curve. Each half covers only half the change,
// so the larger value is what keeps the dip at about a tenth of the whole change, as in inBack.
constexpr double backInOutFactor = 1.525;
constexpr double elasticPeriod = 0.3;        // of the duration
constexpr double elasticInOutPeriod = 0.45;  // of the duration
// This is 2.75 squared, so the first arc, which ends at t = 1/2.75, reaches exactly 1 there.
// Change it only together with the 2.75 fractions and the offsets in outBounce.
constexpr double bounceFactor = 7.5625;

// Four parabolas that touch the end value where they join. The second is centred on 1.5/2.75 and
// bottoms out at 0.75; at its edges, 0.5/2.75 away, it gives 0.25 + 0.75 = 1. The later arcs do
// the same with lows of 0.9375 and 0.984375.
double outBounce(double t, double b, double c, double d) {
    t /= d;
    if (t < 1 / 2.75) return c * (bounceFactor * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (bounceFactor * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (bounceFactor * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (bounceFactor * t * t + 0.984375) + b;
}

double inBounce(double t, double b, double c, double d) {
    // The out-curve run backwards in time and upside down. The inner call gets a start of 0 so
    // that b is added only once.
    return c - outBounce(d - t, 0, c, d) + b;
}

// The elastic curves take the amplitude equal to the change, so the phase shift is a quarter period.
double inElastic(double t, double b, double c, double d) {
    // The exponential is still 2^-10 here, not 0, so the formula would miss the start slightly;
    // both ends are returned outright.
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * elasticPeriod;
    const double s = p / 4;
    t -= 1;
    return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * pi) / p)) + b;
}

double outElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    const double p = d * elasticPeriod;
    const double s = p / 4;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * pi) / p) + c + b;
}

double inOutElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    const double p = d * elasticInOutPeriod;
    const double s = p / 4;
    // Now -1 to 1, with the halves meeting at 0. The sine is -1 there, so both formulas give b +
    // c/2 and the curve has no jump.
    t -= 1;
    if (t < 0) return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * pi) / p)) + b;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * pi) / p) * 0.5 + c + b;
}

double inBack(double t, double b, double c, double d) {
    const double s = backOvershoot;
    t /= d;
    // Negative until t passes s / (s + 1), about 0.63, so the value first moves away from the
    // target.
    return c * t * t * ((s + 1) * t - s) + b;
}

double outBack(double t, double b, double c, double d) {
    const double s = backOvershoot;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

double inOutBack(double t, double b, double c, double d) {
    const double s = backOvershoot * backInOutFactor;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    // Moves the second half to -1..0, where the mirrored cubic ends at 0 and the bracket at
    // exactly 2, giving b + c.
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

// In-out power curves: the first half is the in-curve, the second the mirrored out-curve.
double inOutPower(int n, double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(t, n) + b;
    t -= 2;
    // With t in -1..0 an even power comes out positive and an odd one negative; the sign makes
    // both rise. At the middle, t = -1, n = 4 gives -c/2 * (1 - 2) and n = 3 gives c/2 * (-1 + 2),
    // both c/2.
    const double sign = n % 2 == 0 ? -1 : 1;
    return sign * c / 2 * (std::pow(t, n) + sign * 2) + b;
}

double outPower(int n, double t, double b, double c, double d) {
    t = t / d - 1;
    // Same sign rule as in inOutPower. Halfway, t = -0.5: n = 3 gives c * (-0.125 + 1) = 0.875c,
    // and n = 4 gives -c * (0.0625 - 1) = 0.9375c.
    const double sign = n % 2 == 0 ? -1 : 1;
    return sign * c * (std::pow(t, n) + sign) + b;
}

double inOutQuad(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    // Shifts by 1, not by 2 as in inOutPower, because this form of the parabola runs over 0..1:
    // the bracket goes from -1 to -2, the value from c/2 to c.
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

double inOutExpo(double t, double b, double c, double d) {
    // A power of two never reaches 0, so without these two exits the curve would start and stop
    // c/2 * 2^-10 short of its ends.
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2, -10 * t) + 2) + b;
}

double inOutCirc(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    // Keeps t within -1..0 for the second half, so the square root never gets a negative argument
    // while the time is inside the duration.
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

double inOutBounce(double t, double b, double c, double d) {
    // Each half plays a whole bounce at double speed and half height. The bounces start from 0 and
    // b is added afterwards, so that the start value is not halved with them.
    if (t < d / 2) return inBounce(t * 2, 0, c, d) * 0.5 + b;
    return outBounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

// Serves both lookups, by a linear search. A new curve needs an entry here, a larger array size
// and a case in ease; without the entry easeByName cannot find it and easeName answers "linear".
constexpr std::array<std::pair<Ease, std::string_view>, 31> names{{
    {Ease::linear, "linear"},
    {Ease::inQuad, "inQuad"},
    {Ease::outQuad, "outQuad"},
    {Ease::inOutQuad, "inOutQuad"},
    {Ease::inCubic, "inCubic"},
    {Ease::outCubic, "outCubic"},
    {Ease::inOutCubic, "inOutCubic"},
    {Ease::inQuart, "inQuart"},
    {Ease::outQuart, "outQuart"},
    {Ease::inOutQuart, "inOutQuart"},
    {Ease::inQuint, "inQuint"},
    {Ease::outQuint, "outQuint"},
    {Ease::inOutQuint, "inOutQuint"},
    {Ease::inExpo, "inExpo"},
    {Ease::outExpo, "outExpo"},
    {Ease::inOutExpo, "inOutExpo"},
    {Ease::inSine, "inSine"},
    {Ease::outSine, "outSine"},
    {Ease::inOutSine, "inOutSine"},
    {Ease::inCirc, "inCirc"},
    {Ease::outCirc, "outCirc"},
    {Ease::inOutCirc, "inOutCirc"},
    {Ease::inElastic, "inElastic"},
    {Ease::outElastic, "outElastic"},
    {Ease::inOutElastic, "inOutElastic"},
    {Ease::inBack, "inBack"},
    {Ease::outBack, "outBack"},
    {Ease::inOutBack, "inOutBack"},
    {Ease::inBounce, "inBounce"},
    {Ease::outBounce, "outBounce"},
    {Ease::inOutBounce, "inOutBounce"},
}};

}  // namespace

double ease(Ease curve, double t, double b, double c, double d) {
    // A change of nothing stays put, and a curve without duration is already at its end.
    if (c == 0) return b;
    // Must come before the switch, as the curves divide by d.
    if (d <= 0) return b + c;
    switch (curve) {
        case Ease::linear:
            return c * t / d + b;
        case Ease::inQuad:
            return c * std::pow(t / d, 2) + b;
        case Ease::outQuad:
            return -c * (t / d) * (t / d - 2) + b;
        case Ease::inOutQuad:
            return inOutQuad(t, b, c, d);
        case Ease::inCubic:
            return c * std::pow(t / d, 3) + b;
        case Ease::outCubic:
            return outPower(3, t, b, c, d);
        case Ease::inOutCubic:
            return inOutPower(3, t, b, c, d);
        case Ease::inQuart:
            return c * std::pow(t / d, 4) + b;
        case Ease::outQuart:
            return outPower(4, t, b, c, d);
        case Ease::inOutQuart:
            return inOutPower(4, t, b, c, d);
        case Ease::inQuint:
            return c * std::pow(t / d, 5) + b;
        case Ease::outQuint:
            return outPower(5, t, b, c, d);
        case Ease::inOutQuint:
            return inOutPower(5, t, b, c, d);
        case Ease::inExpo:
            return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b;
        case Ease::outExpo:
            // Returned outright because the formula would stop 2^-10 of the change short of the
            // end.
            return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b;
        case Ease::inOutExpo:
            return inOutExpo(t, b, c, d);
        case Ease::inSine:
            return -c * std::cos(t / d * (pi / 2)) + c + b;
        case Ease::outSine:
            return c * std::sin(t / d * (pi / 2)) + b;
        case Ease::inOutSine:
            return -c / 2 * (std::cos(pi * t / d) - 1) + b;
        case Ease::inCirc:
            return -c * (std::sqrt(1 - std::pow(t / d, 2)) - 1) + b;
        case Ease::outCirc:
            return c * std::sqrt(1 - std::pow(t / d - 1, 2)) + b;
        case Ease::inOutCirc:
            return inOutCirc(t, b, c, d);
        case Ease::inElastic:
            return inElastic(t, b, c, d);
        case Ease::outElastic:
            return outElastic(t, b, c, d);
        case Ease::inOutElastic:
            return inOutElastic(t, b, c, d);
        case Ease::inBack:
            return inBack(t, b, c, d);
        case Ease::outBack:
            return outBack(t, b, c, d);
        case Ease::inOutBack:
            return inOutBack(t, b, c, d);
        case Ease::inBounce:
            return inBounce(t, b, c, d);
        case Ease::outBounce:
            return outBounce(t, b, c, d);
        case Ease::inOutBounce:
            return inOutBounce(t, b, c, d);
    }
    // Reached only by a value that is none of the enumerators; it counts as finished.
    return b + c;
}

std::optional<Ease> easeByName(std::string_view name) {
    for (const auto& [curve, curveName] : names) {
        if (curveName == name) return curve;
    }
    return std::nullopt;
}

std::string_view easeName(Ease curve) {
    for (const auto& [c, curveName] : names) {
        if (c == curve) return curveName;
    }
    return "linear";
}

}  // namespace platform
