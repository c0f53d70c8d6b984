#pragma once

#include <string>
#include <vector>

namespace quillomer::sound {

// Note names such as "C5", "F#3", "Bb4" to MIDI numbers (C4 = 60).
double parseNote(const std::string& name);

// Whether a note belongs to the one pentatonic scale that every mutation sound shares (C D E G A).
bool inPentatonic(double midi);

// Short instruments of our own, mono, each starting at its first sample.
std::vector<float> knock(double hz, double decay, double brightness);
std::vector<float> marimba(double hz, double velocity);
std::vector<float> bell(double hz, double decay);
std::vector<float> pluck(double hz, double decay, unsigned seed);
std::vector<float> pop(double hz, double length);
std::vector<float> boing(double hz, double length, double wobbleHz);
std::vector<float> slide(double fromHz, double toHz, double length, unsigned seed);
std::vector<float> squelch(double hz, double length, unsigned seed);

struct ToneShape {
    std::string wave = "sine";  // sine, triangle, saw, square
    double fromHz = 440, toHz = 440;
    double length = 0.3;
    double attack = 0.005, release = 0.05;
    double curve = 1;  // how the pitch moves: 1 straight, above 1 late, below 1 early
    double vibratoHz = 0, vibratoSt = 0;
    double cutoff = 0;  // low-pass, 0 for none
    double resonance = 0.7;
};
std::vector<float> tone(const ToneShape& shape);

struct NoiseShape {
    double fromHz = 1000, toHz = 1000;  // centre of the band, swept over the length
    double q = 1;
    double length = 0.2;
    double attack = 0.005, release = 0.05;
    double grain = 0;  // above 0: the noise is gated into this many grains a second (rattle, crackle)
    unsigned seed = 1;
};
std::vector<float> noise(const NoiseShape& shape);

}  // namespace quillomer::sound
