#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "dsp.hpp"

namespace quillomer::sound {

namespace {

// The two K-weighting stages, designed for our sample rate from their analogue prototypes.
Biquad shelfStage() {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(std::numbers::pi * f0 / kRate);
    double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad highpassStage() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(std::numbers::pi * f0 / kRate);
    double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = 1.0;
    f.b1 = -2.0;
    f.b2 = 1.0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

double toLufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(meanSquare);
}

// Four-times oversampling by a windowed sinc: each output phase is a short FIR over the input.
constexpr int kOver = 4;
constexpr int kTaps = 12;  // input samples on each side

std::vector<double> makeKernel() {
    std::vector<double> kernel(static_cast<std::size_t>(kOver) * 2 * kTaps);
    for (int phase = 0; phase < kOver; ++phase) {
        for (int t = -kTaps; t < kTaps; ++t) {
            double x = t + static_cast<double>(phase) / kOver;  // from input sample i - t to the point i + phase / 4
            double sinc = std::abs(x) < 1e-9 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / (kTaps + 1));
            kernel[phase * 2 * kTaps + (t + kTaps)] = sinc * window;
        }
    }
    return kernel;
}

// Peak of every input sample's neighbourhood, oversampled, channel by channel.
std::vector<float> peakEnvelope(const Audio& audio) {
    static const std::vector<double> kernel = makeKernel();
    std::size_t n = audio.frames();
    int ch = audio.channels;
    std::vector<float> env(n, 0.0f);
    for (int c = 0; c < ch; ++c) {
        auto at = [&](long i) -> double {
            return i < 0 || i >= static_cast<long>(n) ? 0.0 : audio.samples[static_cast<std::size_t>(i) * ch + c];
        };
        for (std::size_t i = 0; i < n; ++i) {
            double peak = std::abs(at(static_cast<long>(i)));
            for (int phase = 1; phase < kOver; ++phase) {
                double acc = 0;
                const double* k = &kernel[static_cast<std::size_t>(phase) * 2 * kTaps];
                for (int t = -kTaps; t < kTaps; ++t) acc += k[t + kTaps] * at(static_cast<long>(i) - t);
                peak = std::max(peak, std::abs(acc));
            }
            env[i] = std::max(env[i], static_cast<float>(peak));
        }
    }
    return env;
}

}  // namespace

double integratedLoudness(const Audio& audio) {
    std::size_t n = audio.frames();
    if (n == 0) return -std::numeric_limits<double>::infinity();
    std::vector<double> power(n, 0.0);
    for (int c = 0; c < audio.channels; ++c) {
        Biquad s1 = shelfStage(), s2 = highpassStage();
        for (std::size_t i = 0; i < n; ++i) {
            double y = s2.process(s1.process(audio.samples[i * audio.channels + c]));
            power[i] += y * y;
        }
    }
    std::size_t block = toFrames(0.4), step = block / 4;
    std::vector<double> blocks;
    if (n < block) {
        double sum = 0;
        for (double p : power) sum += p;
        blocks.push_back(sum / static_cast<double>(n));
    } else {
        std::vector<double> prefix(n + 1, 0.0);
        for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + power[i];
        for (std::size_t start = 0; start + block <= n; start += step)
            blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
    }
    auto gatedMean = [&](double threshold) {
        double sum = 0;
        int count = 0;
        for (double z : blocks) {
            if (z > 0 && toLufs(z) > threshold) sum += z, ++count;
        }
        return count ? sum / count : 0.0;
    };
    double ungated = gatedMean(-70.0);
    if (ungated <= 0) return -std::numeric_limits<double>::infinity();
    double gated = gatedMean(toLufs(ungated) - 10.0);
    return toLufs(gated > 0 ? gated : ungated);
}

double truePeakDb(const Audio& audio) {
    std::vector<float> env = peakEnvelope(audio);
    float peak = env.empty() ? 0.0f : *std::max_element(env.begin(), env.end());
    return peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

void setLevel(Audio& audio, const Level& level) {
    double lufs = integratedLoudness(audio);
    if (!std::isfinite(lufs)) return;
    double gain = dbToGain(level.lufs - lufs);
    for (float& s : audio.samples) s = static_cast<float>(s * gain);

    if (level.loop) {
        // Limited as three copies in a row and the middle one kept, the gain rides across the seam as it would
        // across any other moment.
        Audio three;
        three.channels = audio.channels;
        for (int k = 0; k < 3; ++k)
            three.samples.insert(three.samples.end(), audio.samples.begin(), audio.samples.end());
        limit(three, dbToGain(level.ceilingDb));
        const long n = static_cast<long>(audio.samples.size());
        audio.samples.assign(three.samples.begin() + n, three.samples.begin() + 2 * n);
        limit(audio, dbToGain(level.ceilingDb));  // what the copies left, if anything, is taken down as a whole
        return;
    }
    limit(audio, dbToGain(level.ceilingDb));
}

void limit(Audio& audio, double ceiling) {
    for (int round = 0; round < 4; ++round) {
        std::vector<float> env = peakEnvelope(audio);
        float peak = env.empty() ? 0.0f : *std::max_element(env.begin(), env.end());
        if (peak <= ceiling) return;
        if (round == 3) {
            double g = ceiling / peak * 0.99;
            for (float& s : audio.samples) s = static_cast<float>(s * g);
            return;
        }
        // Look-ahead limiter: the gain needed at each sample, spread as a minimum over 3 ms on both sides so the
        // gain is already down when the peak arrives, then released over 60 ms.
        std::size_t n = env.size(), reach = toFrames(0.003);
        std::vector<double> need(n, 1.0);
        for (std::size_t i = 0; i < n; ++i)
            if (env[i] > ceiling) need[i] = ceiling / env[i] * 0.98;
        std::vector<double> held(n, 1.0);
        for (std::size_t i = 0; i < n; ++i) {
            if (need[i] >= 1.0) continue;
            std::size_t lo = i > reach ? i - reach : 0, hi = std::min(n, i + reach + 1);
            for (std::size_t j = lo; j < hi; ++j) held[j] = std::min(held[j], need[i]);
        }
        // A moving average as wide as the hold ramps the gain down instead of stepping it, and still reaches the
        // full reduction at the peak, where the held minimum is flat on both sides.
        const std::size_t width = std::max<std::size_t>(1, reach), half = width / 2;
        std::vector<double> prefix(n + width + 1, 0.0);  // over the gains padded with unity on both sides
        for (std::size_t i = 0; i < n + width; ++i) {
            double v = i < half || i - half >= n ? 1.0 : held[i - half];
            prefix[i + 1] = prefix[i] + v;
        }
        std::vector<double> ramped(n);
        for (std::size_t i = 0; i < n; ++i) ramped[i] = (prefix[i + width] - prefix[i]) / static_cast<double>(width);
        held.swap(ramped);
        double release = std::exp(-1.0 / (0.06 * kRate)), g = 1.0;
        for (std::size_t i = 0; i < n; ++i) {
            g = held[i] < g ? held[i] : held[i] + (g - held[i]) * release;
            for (int c = 0; c < audio.channels; ++c) audio.samples[i * audio.channels + c] *= static_cast<float>(g);
        }
    }
}

}  // namespace quillomer::sound
