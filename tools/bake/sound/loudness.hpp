#pragma once

#include "audio.hpp"

namespace quillomer::sound {

// Gated integrated loudness in LUFS (K-weighted, 400 ms blocks overlapping by three quarters, absolute gate at
// -70 LUFS, relative gate 10 LU under the ungated level). A sound shorter than one block is measured as one block
// over its whole length, so that the shortest clicks still get a figure. Silence gives -inf.
double integratedLoudness(const Audio& audio);

// The highest absolute value of the signal interpolated four times, in dBFS: what a converter will really draw.
double truePeakDb(const Audio& audio);

struct Level {
    double lufs = -18.0;
    double ceilingDb = -1.5;
    bool loop = false;
};

// Scales the sound to the loudness and, where its peaks would then pass the ceiling, holds them down with a
// look-ahead limiter (around a loop's seam as well).
void setLevel(Audio& audio, const Level& level);

// Holds the true peaks under `ceiling` (a linear gain): a look-ahead limiter, and a plain gain for what it leaves.
void limit(Audio& audio, double ceiling);

}  // namespace quillomer::sound
