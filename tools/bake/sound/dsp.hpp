#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "audio.hpp"

namespace quillomer::sound {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A small seeded generator, so that the same recipe always gives the same bytes on every machine (the standard
// distributions are not specified bit for bit).
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) { next(); }
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return 2.0 * uniform() - 1.0; }
    int below(int n) { return static_cast<int>(uniform() * n); }

  private:
    std::uint64_t state_;
};

// Direct-form-I biquad; the designs follow the usual audio cookbook formulas.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    void reset() { x1 = x2 = y1 = y2 = 0; }

    static Biquad lowpass(double freq, double q = 0.7071);
    static Biquad highpass(double freq, double q = 0.7071);
    static Biquad bandpass(double freq, double q);
    static Biquad peak(double freq, double q, double gainDb);
    void setBandpass(double freq, double q);
    void setLowpass(double freq, double q = 0.7071);
};

// A two-pole resonator with unity gain at its centre, cheap enough to retune every sample: the formant filter of
// the voices and the tuned body of squelches.
class Resonator {
  public:
    void set(double freq, double bandwidth) {
        double r = std::exp(-std::numbers::pi * bandwidth / kRate);
        c_ = -r * r;
        b_ = 2.0 * r * std::cos(kTwoPi * std::min(freq, kRate * 0.45) / kRate);
        a_ = 1.0 - b_ - c_;
    }
    double process(double x) {
        double y = a_ * x + b_ * y1_ + c_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

inline double noteToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double semitones(double st) {
    return std::pow(2.0, st / 12.0);
}
inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double smoothstep(double t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : t * t * (3 - 2 * t);
}

// Mixes `src` (mono) into `dst` (mono) starting at `at` seconds, growing `dst` as needed.
void mixInto(std::vector<float>& dst, const std::vector<float>& src, double at, double gain = 1.0);

// Removes DC and rumble below `freq`.
void highpass(std::vector<float>& mono, double freq);
void lowpass(std::vector<float>& mono, double freq);

// Raised-cosine fades at both ends.
void fadeEnds(Audio& audio, double inSeconds, double outSeconds);

// Adds everything past `period` frames back onto the start, as if the sound were repeated forever, and cuts it
// to `period`: the result joins to itself without a seam.
void foldIntoLoop(Audio& audio, std::size_t period);

}  // namespace quillomer::sound

namespace quillomer::sound {

// A small room: parallel damped combs into all-passes, a little different left and right. It is linear and
// still, so a loop can be given it around its seam.
void addRoom(Audio& stereo, double wet, double size);

}  // namespace quillomer::sound
