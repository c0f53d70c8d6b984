#pragma once

#include <string>
#include <vector>

#include "audio.hpp"

namespace quillomer::sound::testing {

// Decodes an MP3 as the game does, honouring the encoder's gapless tag; throws on a file that will not decode.
Audio decodeMp3(const std::string& path);

// Reads a baked file by its ending.
Audio decodeFile(const std::string& path);

// Mono mix of any audio.
std::vector<float> mono(const Audio& audio);

// Fundamental frequencies of the voiced 40 ms frames of a mono signal, by normalised autocorrelation; frames that
// are quiet or without a clear period give nothing.
std::vector<double> pitchTrack(const std::vector<float>& samples, double rate, double minHz, double maxHz);

// The same, every `hop` seconds, each voiced frame as its middle's time in seconds and its frequency.
struct PitchPoint {
    double t, hz;
};
std::vector<PitchPoint> pitchTrackEvery(const std::vector<float>& samples, double rate, double minHz, double maxHz,
                                        double hop);

// Every fourth sample of the average of four: cheap enough for pitch tracking hundreds of takes.
std::vector<float> quarterRate(const std::vector<float>& samples);

double median(std::vector<double> values);

}  // namespace quillomer::sound::testing
