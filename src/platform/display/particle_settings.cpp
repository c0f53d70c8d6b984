/*
 * Reads a particle description from a JSON file into ParticleSettings. A file that cannot be read
 * or parsed gives none, while a single missing or mistyped value just falls back to a default, so
 * a sparse file still makes usable settings.
 */
#include "platform/display/particle_settings.hpp"

#include "platform/files/files.hpp"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// There is no conversion: a number written as a string counts as missing and gives the fallback.
double number(const nlohmann::json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

Spread spread(const nlohmann::json& j, const char* key, const char* varianceKey, Spread fallback) {
    return {number(j, key, fallback.value), number(j, varianceKey, fallback.variance)};
}

// Keys are put together as prefix, kind, channel: "start", "ColorVariance" and "Red" make
// "startColorVarianceRed".
ColorSpread colors(const nlohmann::json& j, const std::string& prefix, ColorSpread fallback) {
    auto channel = [&](const char* name, const char* kind, double d) {
        return number(j, (prefix + kind + name).c_str(), d);
    };
    const Color& v = fallback.value;
    const Color& w = fallback.variance;
    return {{channel("Red", "Color", v.r), channel("Green", "Color", v.g), channel("Blue", "Color", v.b),
             channel("Alpha", "Color", v.a)},
            {channel("Red", "ColorVariance", w.r), channel("Green", "ColorVariance", w.g),
             channel("Blue", "ColorVariance", w.b), channel("Alpha", "ColorVariance", w.a)}};
}

}  // namespace

std::optional<ParticleSettings> readParticleSettings(const std::filesystem::path& file) {
    // An emitter's settings take a few KiB.
    constexpr std::size_t maxBytes = std::size_t{1} << 20;
    const FileRead read = readFile(file, maxBytes);
    if (!read) return std::nullopt;
    // The false turns off exceptions; a syntax error comes back as a discarded value, tested next.
    const auto j = nlohmann::json::parse(read.data, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    ParticleSettings s;
    // Passing the field's present value as the fallback keeps the defaults in the struct alone. A
    // fraction is cut off: 12.7 gives 12.
    s.maxParticles = static_cast<int>(number(j, "maxParticles", s.maxParticles));
    s.duration = number(j, "duration", s.duration);
    s.lifespan = spread(j, "particleLifespan", "particleLifespanVariance", s.lifespan);
    s.angle = spread(j, "angle", "angleVariance", s.angle);
    s.speed = spread(j, "speed", "speedVariance", s.speed);
    s.gravity = {number(j, "gravityx", 0), number(j, "gravityy", 0)};
    // The variance keys here shorten "Acceleration" to "Accel"; a key spelled differently from the
    // file's would silently read as 0.
    s.radialAcceleration = spread(j, "radialAcceleration", "radialAccelVariance", {});
    s.tangentialAcceleration = spread(j, "tangentialAcceleration", "tangentialAccelVariance", {});
    s.positionVariance = {number(j, "sourcePositionVariancex", 0), number(j, "sourcePositionVariancey", 0)};
    s.startSize = spread(j, "startParticleSize", "startParticleSizeVariance", s.startSize);
    s.finishSize = spread(j, "finishParticleSize", "finishParticleSizeVariance", s.finishSize);
    s.rotationStart = spread(j, "rotationStart", "rotationStartVariance", {});
    s.rotationEnd = spread(j, "rotationEnd", "rotationEndVariance", {});
    s.startColor = colors(j, "start", s.startColor);
    s.finishColor = colors(j, "finish", s.finishColor);
    constexpr int sourceAlpha = 770, one = 1;
    // Both factors must match; a missing one reads as 0, which leaves the blending not additive.
    s.additive = number(j, "blendFuncSource", 0) == sourceAlpha && number(j, "blendFuncDestination", 0) == one;
    if (auto it = j.find("textureFileName"); it != j.end() && it->is_string()) {
        // Only the path is formed here; the image is not opened, so its absence does not fail the
        // read.
        s.texture = file.parent_path() / it->get<std::string>();
    }
    return s;
}

}  // namespace platform
