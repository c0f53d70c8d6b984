/*
 * Designs biquad coefficients, edits sample buffers in place and adds a small reverb. Each filter
 * design runs through prepare and then normalised, which yields a filter with empty history, so a
 * fresh one is built wherever a signal starts from silence. The Audio functions walk interleaved
 * samples, with channel c of frame i at i * channels + c.
 */
#include "dsp.hpp"

#include <algorithm>

namespace quillomer::sound {

namespace {

struct Coeffs {
    double w, cw, alpha;
};

Coeffs prepare(double freq, double q) {
    // The clamp keeps w above zero and below pi, so sin(w) and hence alpha stay positive for any
    // positive q. A q of zero would divide by zero.
    double w = kTwoPi * std::clamp(freq, 1.0, kRate * 0.49) / kRate;
    return {w, std::cos(w), std::sin(w) / (2.0 * q)};
}

Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

}  // namespace

Biquad Biquad::lowpass(double freq, double q) {
    auto [w, cw, alpha] = prepare(freq, q);
    return normalised((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::highpass(double freq, double q) {
    auto [w, cw, alpha] = prepare(freq, q);
    return normalised((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::bandpass(double freq, double q) {
    auto [w, cw, alpha] = prepare(freq, q);
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

Biquad Biquad::peak(double freq, double q, double gainDb) {
    auto [w, cw, alpha] = prepare(freq, q);
    // This is the square root of the linear gain, hence 40 and not 20: it multiplies alpha above
    // and divides it below, so the centre gain is a * a. For 5 dB, a is about 1.33 and the gain
    // about 1.78.
    double a = std::pow(10.0, gainDb / 40.0);
    return normalised(1 + alpha * a, -2 * cw, 1 - alpha * a, 1 + alpha / a, -2 * cw, 1 - alpha / a);
}

void Biquad::setBandpass(double freq, double q) {
    // Only the coefficients are copied. Assigning the whole filter would also clear x1 to y2 and
    // put a jump in a signal that is being filtered.
    Biquad f = bandpass(freq, q);
    b0 = f.b0, b1 = f.b1, b2 = f.b2, a1 = f.a1, a2 = f.a2;
}

void Biquad::setLowpass(double freq, double q) {
    Biquad f = lowpass(freq, q);
    b0 = f.b0, b1 = f.b1, b2 = f.b2, a1 = f.a1, a2 = f.a2;
}

void mixInto(std::vector<float>& dst, const std::vector<float>& src, double at, double gain) {
    std::size_t start = toFrames(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

void highpass(std::vector<float>& mono, double freq) {
    // Two passes of a second-order section: fourth order, so that rumble is really gone.
    for (int pass = 0; pass < 2; ++pass) {
        Biquad f = Biquad::highpass(freq);
        for (float& s : mono) s = static_cast<float>(f.process(s));
    }
}

void lowpass(std::vector<float>& mono, double freq) {
    Biquad f = Biquad::lowpass(freq);
    for (float& s : mono) s = static_cast<float>(f.process(s));
}

void fadeEnds(Audio& audio, double inSeconds, double outSeconds) {
    std::size_t n = audio.frames();
    std::size_t fin = std::min(n, toFrames(inSeconds));
    std::size_t fout = std::min(n, toFrames(outSeconds));
    // The first and last frames get a gain of exactly zero. A fade of no frames skips its loop, so
    // nothing is divided by zero; where two long fades overlap, their gains multiply.
    for (std::size_t i = 0; i < fin; ++i) {
        double g = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fin));
        for (int c = 0; c < audio.channels; ++c) audio.samples[i * audio.channels + c] *= static_cast<float>(g);
    }
    for (std::size_t i = 0; i < fout; ++i) {
        double g = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fout));
        std::size_t f = n - 1 - i;
        for (int c = 0; c < audio.channels; ++c) audio.samples[f * audio.channels + c] *= static_cast<float>(g);
    }
}

// The period must be above zero, as it serves as modulus and divisor. Short audio is first padded
// with silence. Wrapping by period * ch keeps channels apart: in stereo with a period of 3 frames,
// sample 8 lands on sample 2, both left. A tail of several periods wraps as often as it needs.
void foldIntoLoop(Audio& audio, std::size_t period) {
    std::size_t ch = audio.channels;
    audio.samples.resize(std::max(audio.samples.size(), period * ch), 0.0f);
    for (std::size_t i = period * ch; i < audio.samples.size(); ++i)
        audio.samples[i % (period * ch)] += audio.samples[i];
    audio.samples.resize(period * ch);
    // A loop cannot fade; take out its mean instead so that it carries no DC.
    for (std::size_t c = 0; c < ch; ++c) {
        double mean = 0;
        for (std::size_t i = c; i < audio.samples.size(); i += ch) mean += audio.samples[i];
        mean /= static_cast<double>(period);
        for (std::size_t i = c; i < audio.samples.size(); i += ch) audio.samples[i] -= static_cast<float>(mean);
    }
}

}  // namespace quillomer::sound

namespace quillomer::sound {

namespace {

class Comb {
  public:
    Comb(std::size_t length, double feedback, double damp) : line_(length, 0.0), feedback_(feedback), damp_(damp) {}
    double process(double x) {
        double y = line_[pos_];
        // A one-pole low-pass inside the feedback path, so highs fade faster than lows on each
        // trip round the line.
        store_ = y * (1 - damp_) + store_ * damp_;
        line_[pos_] = x + store_ * feedback_;
        pos_ = (pos_ + 1) % line_.size();
        return y;
    }

  private:
    std::vector<double> line_;
    double feedback_, damp_, store_ = 0;
    std::size_t pos_ = 0;
};

class AllPass {
  public:
    explicit AllPass(std::size_t length) : line_(length, 0.0) {}
    double process(double x) {
        double y = line_[pos_];
        // Half of the delayed value goes round again. A lone 1 comes out as -1 at once, then as 1,
        // 0.5, 0.25 at each further line length.
        line_[pos_] = x + y * 0.5;
        pos_ = (pos_ + 1) % line_.size();
        return y - x;
    }

  private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
};

}  // namespace

void addRoom(Audio& stereo, double wet, double size) {
    const std::size_t combs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    const std::size_t passes[] = {556, 441, 341};
    std::size_t n = stereo.frames();
    for (int c = 0; c < stereo.channels; ++c) {
        std::vector<Comb> bank;
        // Size 0 gives a feedback of 0.70 and size 1 gives 0.95; from 1.2 on it would reach 1 and
        // the tail would no longer die. The 23 extra samples per channel make left and right
        // differ.
        for (std::size_t len : combs)
            bank.emplace_back(len + 23 * static_cast<std::size_t>(c), 0.70 + 0.25 * size, 0.3);
        std::vector<AllPass> diffuse;
        for (std::size_t len : passes) diffuse.emplace_back(len + 23 * static_cast<std::size_t>(c));
        for (std::size_t i = 0; i < n; ++i) {
            double x = stereo.samples[i * stereo.channels + c] * 0.15;
            double y = 0;
            for (Comb& comb : bank) y += comb.process(x);
            for (AllPass& ap : diffuse) y = ap.process(y);
            // The dry signal stays at full level. The buffer does not grow, so the tail is cut at
            // the last frame unless silence was left for it.
            stereo.samples[i * stereo.channels + c] += static_cast<float>(wet * y);
        }
    }
}

}  // namespace quillomer::sound
