#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The 31 named curves of Penner's easing equations.
enum class Ease {
    linear,
    inQuad,
    outQuad,
    inOutQuad,
    inCubic,
    outCubic,
    inOutCubic,
    inQuart,
    outQuart,
    inOutQuart,
    inQuint,
    outQuint,
    inOutQuint,
    inExpo,
    outExpo,
    inOutExpo,
    inSine,
    outSine,
    inOutSine,
    inCirc,
    outCirc,
    inOutCirc,
    inElastic,
    outElastic,
    inOutElastic,
    inBack,
    outBack,
    inOutBack,
    inBounce,
    outBounce,
    inOutBounce,
};

// Value at time t (0..d) of a change c from b over d, in Penner's (t, b, c, d) form.
double ease(Ease curve, double t, double b, double c, double d);

// The curve of an exact name ("outQuad"); none for an unknown one.
std::optional<Ease> easeByName(std::string_view name);
std::string_view easeName(Ease curve);

}  // namespace platform
