#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace quillomer::sound {

inline constexpr int kRate = 44100;

// Interleaved float samples at 44.1 kHz; one channel for voices and effects, two for music.
struct Audio {
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return static_cast<double>(frames()) / kRate; }
};

inline std::size_t toFrames(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}

}  // namespace quillomer::sound
