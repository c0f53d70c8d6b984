#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/geometry.hpp"

namespace platform {

// A value and how far each particle's own value may stray from it, either way.
struct Spread {
    double value = 0;
    double variance = 0;
};

struct ColorSpread {
    Color value{1, 1, 1, 1};
    Color variance{0, 0, 0, 0};
};

// What a particle description file holds: a JSON object with the usual keys of such files
// ("maxParticles", "particleLifespan", "speed", "angle", "gravityx", "startColorRed", ...,
// "textureFileName"). Angles are degrees counter-clockwise from +x, as the files have them;
// gravity and positions are content units with y growing downward. Times are seconds.
struct ParticleSettings {
    int maxParticles = 100;
    double duration = -1;  // seconds of emission; -1: without end
    Spread lifespan{1, 0};
    Spread angle{90, 0};
    Spread speed{100, 0};
    Point gravity;
    Spread radialAcceleration;
    Spread tangentialAcceleration;
    Point positionVariance;
    Spread startSize{32, 0};
    Spread finishSize{32, 0};
    Spread rotationStart;
    Spread rotationEnd;
    ColorSpread startColor;
    ColorSpread finishColor{{1, 1, 1, 0}, {0, 0, 0, 0}};
    bool additive = false;          // a source factor of source alpha with a destination of one
    std::filesystem::path texture;  // beside the description file
};

// None when the file is missing or no JSON object.
std::optional<ParticleSettings> readParticleSettings(const std::filesystem::path& file);

}  // namespace platform
