/*
 * Synthesises short mono sounds into float buffers at kRate, and reads and tests note pitches. The
 * struck sounds are sums of decaying sines made by modal; the others run an oscillator, noise or a
 * delay line sample by sample and then pass through envelope, which ramps both ends. Random values
 * come from a generator seeded inside each call, so equal arguments give equal samples. Nothing
 * here limits the level, so peaks may pass 1.
 */
#include "instruments.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "../error.hpp"
#include "audio.hpp"
#include "dsp.hpp"

namespace quillomer::sound {

using bake::BakeError;

// Semitone within the octave, plus accidentals, plus twelve per octave: "Bb4" is 11 - 1 + 12 * 5 =
// 70. The letter may be in either case, but a 'b' after it is a flat; accidentals may be repeated.
// The 1 added to the octave makes "C-1" note 0.
double parseNote(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) throw BakeError("bad note \"" + name + "\"");
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw BakeError("bad note \"" + name + "\"");
    int midi = steps[letter - 'A'];
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) midi += name[i] == '#' ? 1 : -1;
    try {
        return midi + 12 * (std::stoi(name.substr(i)) + 1);
    } catch (const std::exception&) {
        throw BakeError("bad note \"" + name + "\"");
    }
}

bool inPentatonic(double midi) {
    // The remainder of a negative number is negative in C++, so 12 is added and the remainder
    // taken again: -3 becomes 9. Fractional notes count as the nearest semitone.
    int pc = ((static_cast<int>(std::lround(midi)) % 12) + 12) % 12;
    return pc == 0 || pc == 2 || pc == 4 || pc == 7 || pc == 9;
}

namespace {

// One partial: its frequency as a multiple of the base note, its starting level, and the seconds
// it takes to fall to 1/e (about 37%).
struct Mode {
    double ratio, amp, decay;
};

std::vector<float> modal(double hz, const std::vector<Mode>& modes, double length, double clickAmp, double clickHz,
                         unsigned seed) {
    std::vector<float> out(toFrames(length), 0.0f);
    for (const Mode& m : modes) {
        double f = hz * m.ratio;
        // Partials near or above half the sample rate would fold back as false low tones, so high
        // notes simply lose them.
        if (f > kRate * 0.45) continue;
        double w = kTwoPi * f / kRate, k = std::exp(-1.0 / (m.decay * kRate));
        double env = m.amp;
        for (std::size_t i = 0; i < out.size(); ++i, env *= k)
            out[i] += static_cast<float>(env * std::sin(w * double(i)));
    }
    if (clickAmp > 0) {
        Rng rng(seed);
        Biquad bp = Biquad::bandpass(clickHz, 0.8);
        // The click is at most 4 ms of band-passed noise, faded linearly so that it leaves no step
        // where it stops.
        std::size_t n = std::min(out.size(), toFrames(0.004));
        for (std::size_t i = 0; i < n; ++i)
            out[i] += static_cast<float>(clickAmp * bp.process(rng.bipolar()) * (1.0 - double(i) / double(n)));
    }
    return out;
}

// Linear ramps, multiplied where they overlap in a short sound. The first sample becomes zero, but
// the last keeps 1/r: with a release of 4 samples the gains end 1, 0.75, 0.5, 0.25. The minimum of
// one sample avoids dividing by zero.
void envelope(std::vector<float>& s, double attack, double release) {
    std::size_t a = std::max<std::size_t>(1, toFrames(attack)), r = std::max<std::size_t>(1, toFrames(release));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double g = std::min(1.0, double(i) / double(a)) * std::min(1.0, double(s.size() - i) / double(r));
        s[i] *= static_cast<float>(g);
    }
}

}  // namespace

// The buffer lasts five decays and a little more, when the fundamental is below 1%, so no closing
// fade is applied. At zero brightness only the fundamental remains, without a click.
std::vector<float> knock(double hz, double decay, double brightness) {
    // A struck block of wood: a few inharmonic modes that die fast, the upper ones faster.
    return modal(hz,
                 {{1.0, 1.0, decay},
                  {2.57, 0.5 * brightness, decay * 0.5},
                  {4.4, 0.25 * brightness, decay * 0.3},
                  {6.9, 0.12 * brightness, decay * 0.2}},
                 decay * 5 + 0.02, 0.6 * brightness, hz * 3, 7);
}

std::vector<float> marimba(double hz, double velocity) {
    // Lower notes ring longer, within limits: 0.3 s at 440 Hz, 0.15 s at 1760 Hz, and at 110 Hz
    // the computed 0.6 s is held to 0.45 s.
    double d = std::clamp(0.3 * std::pow(440.0 / hz, 0.5), 0.08, 0.45);
    return modal(hz, {{1.0, velocity, d}, {3.93, 0.3 * velocity, d * 0.3}, {9.2, 0.06 * velocity, d * 0.1}}, d * 3.5,
                 0.25 * velocity, hz * 4, 3);
}

std::vector<float> bell(double hz, double decay) {
    return modal(hz,
                 {{1.0, 1.0, decay}, {2.76, 0.35, decay * 0.5}, {5.40, 0.15, decay * 0.3}, {8.93, 0.06, decay * 0.2}},
                 decay * 4, 0.1, hz * 2, 5);
}

std::vector<float> pluck(double hz, double decay, unsigned seed) {
    // A plucked string by a delay line that loses its highs on each pass, through a small wooden body.
    std::size_t n = toFrames(decay * 3 + 0.05);
    std::vector<float> out(n, 0.0f);
    // One period of the note in whole samples, so the pitch is rounded to what fits. At least two
    // are needed for the averaging below to have a neighbour.
    std::size_t len = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kRate / hz)));
    std::vector<double> line(len, 0.0);
    Rng rng(seed);
    Biquad soft = Biquad::lowpass(hz * 6);
    for (double& v : line) v = soft.process(rng.bipolar());
    // The line is passed about hz times a second, so this is the loss per pass: at 200 Hz and a
    // decay of 0.5 s, 100 passes of about 0.933 multiply to 0.001.
    double loss = std::pow(0.001, 1.0 / (decay * hz));  // -60 dB after `decay` seconds
    Biquad body = Biquad::peak(420, 1.2, 5);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t pos = i % len, next = (i + 1) % len;
        double y = line[pos];
        line[pos] = 0.5 * (y + line[next]) * loss;
        out[i] = static_cast<float>(body.process(y));
    }
    envelope(out, 0.001, 0.03);
    return out;
}

std::vector<float> pop(double hz, double length) {
    // A bubble: a sine that drops onto its note as it dies, over a tiny click.
    std::vector<float> out(toFrames(length), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        // Starts at 2.8 times the note and is at about 1.66 times after 12 ms. As the frequency
        // moves, phase has to be summed step by step; sin(f * t) would give the wrong pitch.
        double f = hz * (1.0 + 1.8 * std::exp(-t / 0.012));
        phase += kTwoPi * f / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / (length * 0.3)));
    }
    envelope(out, 0.0008, 0.01);
    return out;
}

std::vector<float> boing(double hz, double length, double wobbleHz) {
    // A spring: a bright buzz on the note whose filter and pitch wobble and settle.
    std::vector<float> out(toFrames(length), 0.0f);
    double phase = 0;
    Biquad f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kRate;
        double settle = std::exp(-t / (length * 0.35));
        double wob = std::sin(kTwoPi * wobbleHz * t);
        double freq = hz * semitones(1.2 * settle * wob);
        phase += freq / kRate;
        phase -= std::floor(phase);
        double saw = 2 * phase - 1;
        // Retuned only every 16th sample, since each design costs a sine and a cosine. The pass at
        // i = 0 matters: an untuned Biquad lets its input through unchanged. The cutoff moves
        // between 2 and 7 times the note and settles at the lower end.
        if (i % 16 == 0) f.setLowpass(hz * (2.0 + 5.0 * settle * (0.5 + 0.5 * wob)), 5.0);
        out[i] = static_cast<float>(f.process(saw) * 0.35 * std::exp(-t / (length * 0.45)));
    }
    envelope(out, 0.002, 0.04);
    return out;
}

std::vector<float> slide(double fromHz, double toHz, double length, unsigned seed) {
    // A slide whistle: a near-sine with a breath of air, gliding smoothly between its notes.
    std::vector<float> out(toFrames(length), 0.0f);
    Rng rng(seed);
    Biquad air = Biquad::bandpass(toHz, 3);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double u = double(i) / double(out.size());
        // The glide is even in pitch, not in Hz: from 200 to 800 Hz the midpoint is 400. Both ends
        // must be above zero. u * length is the time in seconds, so the vibrato stays at 5.5 Hz
        // whatever the length.
        double f =
            fromHz * std::pow(toHz / fromHz, smoothstep(u)) * semitones(0.15 * std::sin(kTwoPi * 5.5 * u * length));
        phase += kTwoPi * f / kRate;
        double s = std::sin(phase) + 0.08 * std::sin(2 * phase) + 0.05 * air.process(rng.bipolar());
        out[i] = static_cast<float>(s);
    }
    envelope(out, 0.02, 0.06);
    return out;
}

std::vector<float> squelch(double hz, double length, unsigned seed) {
    // Something soft and wet squeezed: a low buzz and noise through a narrow filter that swells up to the note
    // and back, with a bubbly flutter.
    std::vector<float> out(toFrames(length), 0.0f);
    Rng rng(seed);
    Biquad bp;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double u = double(i) / double(out.size());
        double sweep = std::sin(std::numbers::pi * u);
        // The saw runs two octaves below the note; the filter, rising from half the note to the
        // note at mid-length, is what makes the pitch heard.
        phase += hz * 0.25 / kRate;
        phase -= std::floor(phase);
        double src = (2 * phase - 1) * 0.6 + rng.bipolar() * 0.5;
        if (i % 16 == 0) bp.setBandpass(hz * (0.5 + 0.5 * sweep), 6);
        double flutter = 0.6 + 0.4 * std::sin(kTwoPi * 23 * u * length);
        out[i] = static_cast<float>(bp.process(src) * flutter * (0.3 + sweep));
    }
    envelope(out, 0.01, 0.05);
    return out;
}

std::vector<float> tone(const ToneShape& s) {
    std::vector<float> out(toFrames(s.length), 0.0f);
    double phase = 0;
    Biquad f;
    if (s.cutoff > 0) f = Biquad::lowpass(s.cutoff, s.resonance);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double u = double(i) / double(std::max<std::size_t>(1, out.size()));
        // The curve bends time before the even glide: from 200 to 800 Hz with a curve of 2, the
        // midpoint is at 200 * 4^0.25, about 283 Hz.
        double hz = s.fromHz * std::pow(s.toHz / s.fromHz, std::pow(u, s.curve));
        hz *= semitones(s.vibratoSt * std::sin(kTwoPi * s.vibratoHz * u * s.length));
        phase += hz / kRate;
        phase -= std::floor(phase);
        double v = 0;
        // The shapes run from -1 to 1 except the square, whose 0.7 gives it about the same RMS as
        // the full sine.
        if (s.wave == "sine")
            v = std::sin(kTwoPi * phase);
        else if (s.wave == "triangle")
            v = 4 * std::abs(phase - 0.5) - 1;
        else if (s.wave == "saw")
            v = 2 * phase - 1;
        else if (s.wave == "square")
            v = phase < 0.5 ? 0.7 : -0.7;
        else
            throw BakeError("unknown wave \"" + s.wave + "\"");
        out[i] = static_cast<float>(s.cutoff > 0 ? f.process(v) : v);
    }
    envelope(out, s.attack, s.release);
    return out;
}

std::vector<float> noise(const NoiseShape& s) {
    std::vector<float> out(toFrames(s.length), 0.0f);
    Rng rng(s.seed);
    // Two band-pass sections in a row: a single one lets a hiss through far above its band.
    Biquad bp, bp2;
    double gate = 1, grainPhase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double u = double(i) / double(std::max<std::size_t>(1, out.size()));
        // Both sections get the same tuning and keep their own history, so the band sweeps without
        // clicks.
        if (i % 16 == 0) {
            bp.setBandpass(s.fromHz * std::pow(s.toHz / s.fromHz, u), s.q);
            bp2.setBandpass(s.fromHz * std::pow(s.toHz / s.fromHz, u), s.q);
        }
        double v = bp2.process(bp.process(rng.bipolar())) * 1.5;
        if (s.grain > 0) {
            // The random factor averages 1, so grains come unevenly but at the asked rate overall.
            // Each gets a random level and decays by e^-8 before the next. The extra draws also
            // shift the random sequence, so turning grain on changes the hiss itself.
            grainPhase += s.grain * (0.6 + 0.8 * rng.uniform()) / kRate;
            if (grainPhase >= 1) grainPhase -= 1, gate = 0.3 + 0.7 * rng.uniform();
            v *= gate * std::exp(-grainPhase * 8);
        }
        out[i] = static_cast<float>(v);
    }
    envelope(out, s.attack, s.release);
    return out;
}

}  // namespace quillomer::sound
