#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

namespace platform {

// A source of interleaved stereo float samples at Audio::sampleRate.
class PcmReader {
  public:
    virtual ~PcmReader() = default;
    // Fills up to `frames` frames; fewer only at the end of the sound.
    virtual std::size_t read(float* stereo, std::size_t frames) = 0;
    // Back to the first sample; false when the source cannot go back.
    virtual bool rewind() = 0;
    // The whole length in frames, or -1 when unknown.
    virtual long length() = 0;
    // Whether the next read gives nothing.
    virtual bool atEnd() = 0;
};

// A reader for a WAV (PCM 8, 16, 24, 32 bit or float) or an MP3 file, chosen by its first bytes;
// null when the file cannot be opened or decoded.
std::unique_ptr<PcmReader> openPcmReader(const std::filesystem::path& path);

// Reads a source of another rate and channel layout as stereo at Audio::sampleRate.
class SourceReader {
  public:
    virtual ~SourceReader() = default;
    virtual std::size_t read(float* interleaved, std::size_t frames) = 0;
    virtual bool rewind() = 0;
    virtual long length() = 0;  // in source frames, or -1
    [[nodiscard]] virtual int rate() const = 0;
    [[nodiscard]] virtual int channels() const = 0;
};
std::unique_ptr<PcmReader> convertToOutput(std::unique_ptr<SourceReader> source);

std::unique_ptr<SourceReader> openWavSource(const std::filesystem::path& path);
std::unique_ptr<SourceReader> openMp3Source(const std::filesystem::path& path);

}  // namespace platform
