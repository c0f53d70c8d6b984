/*
 * Decodes sound files into interleaved float samples and measures the pitch of what they hold. A
 * path goes through decodeFile to an Audio, mono folds its channels into one signal, and the pitch
 * trackers turn that signal into frequencies that median can sum up. quarterRate may thin the
 * signal in between; the rate handed to a tracker must then be a quarter of the old one, because
 * the plain vectors carry no rate.
 */
#include "sound_support.hpp"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "codec.hpp"

namespace quillomer::sound::testing {

Audio decodeMp3(const std::string& path) {
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> h(mpg123_new(nullptr, nullptr), mpg123_delete);
    if (!h) throw std::runtime_error("mpg123 unavailable");
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_GAPLESS | MPG123_QUIET, 0);
    // Clearing the format list first leaves one accepted rate and encoding, which is what lets the
    // bytes read below be taken as floats. This has to happen before the open.
    mpg123_format_none(h.get());
    mpg123_format(h.get(), kRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(h.get(), path.c_str()) != MPG123_OK) throw std::runtime_error(path + ": cannot open");
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || rate != kRate)
        throw std::runtime_error(path + ": not 44.1 kHz");
    Audio audio;
    audio.channels = channels;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t done = 0;
        int err = mpg123_read(h.get(), buffer.data(), buffer.size(), &done);
        const float* f = reinterpret_cast<const float*>(buffer.data());
        // The last read can deliver samples together with MPG123_DONE, so they are appended before
        // the status is looked at.
        audio.samples.insert(audio.samples.end(), f, f + done / sizeof(float));
        if (err == MPG123_DONE) break;
        if (err != MPG123_OK && err != MPG123_NEW_FORMAT) throw std::runtime_error(path + ": decoding failed");
    }
    mpg123_close(h.get());
    return audio;
}

Audio decodeFile(const std::string& path) {
    if (path.ends_with(".wav")) return decodeWav(readFile(path), path);
    return decodeMp3(path);
}

std::vector<float> mono(const Audio& audio) {
    std::vector<float> out(audio.frames());
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < audio.channels; ++c) sum += audio.samples[i * audio.channels + c];
        out[i] = sum / audio.channels;
    }
    return out;
}

std::vector<float> quarterRate(const std::vector<float>& s) {
    std::vector<float> out(s.size() / 4);
    // Up to three samples at the end are dropped: 10 samples give 2.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (s[4 * i] + s[4 * i + 1] + s[4 * i + 2] + s[4 * i + 3]) / 4;
    return out;
}

std::vector<double> pitchTrack(const std::vector<float>& s, double rate, double minHz, double maxHz) {
    std::vector<double> hz;
    for (const PitchPoint& p : pitchTrackEvery(s, rate, minHz, maxHz, 1.0 / 50)) hz.push_back(p.hz);
    return hz;
}

std::vector<PitchPoint> pitchTrackEvery(const std::vector<float>& s, double rate, double minHz, double maxHz,
                                        double hopSeconds) {
    const std::size_t frame = static_cast<std::size_t>(rate / 25);
    const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(rate * hopSeconds));
    // A lag is a period in samples: at a rate of 11025, 100 to 500 Hz means lags 110 down to 22.
    const std::size_t minLag = static_cast<std::size_t>(rate / maxHz), maxLag = static_cast<std::size_t>(rate / minHz);
    double loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::abs(static_cast<double>(v)));
    std::vector<PitchPoint> hz;
    // The furthest sample read is start + frame - 1 + maxLag, which this bound keeps inside the
    // signal.
    for (std::size_t start = 0; start + frame + maxLag < s.size(); start += hop) {
        double energy = 0;
        for (std::size_t i = 0; i < frame; ++i) energy += s[start + i] * s[start + i];
        if (std::sqrt(energy / frame) < loudest * 0.1) continue;
        double best = 0;
        std::size_t bestLag = 0;
        std::vector<double> score(maxLag + 1, 0.0);
        for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
            double xy = 0, yy = 0;
            for (std::size_t i = 0; i < frame; ++i) {
                xy += s[start + i] * s[start + i + lag];
                yy += s[start + i + lag] * s[start + i + lag];
            }
            // The small constant keeps the division defined for silence, which then scores 0 and
            // is dropped below.
            score[lag] = xy / std::sqrt(energy * yy + 1e-12);
        }
        for (std::size_t lag = minLag; lag <= maxLag; ++lag)
            if (score[lag] > best) best = score[lag], bestLag = lag;
        if (best < 0.75) continue;
        // Prefer the shortest lag that is nearly as good: the period, not a multiple of it.
        for (std::size_t lag = minLag; lag < bestLag; ++lag) {
            // With peaks of 0.95 at lag 50 and 0.98 at lag 100 the threshold is 0.882, so lag 50
            // wins: 220.5 Hz at a rate of 11025, not 110.25. The neighbour tests keep the slope
            // before a peak from winning early.
            if (score[lag] > 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]) {
                bestLag = lag;
                break;
            }
        }
        hz.push_back({(static_cast<double>(start) + frame / 2.0) / rate, rate / bestLag});
    }
    return hz;
}

// Works on its own copy because nth_element reorders it. An even count gives the upper middle
// value, 3 for 1, 2, 3, 4; an empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

}  // namespace quillomer::sound::testing
