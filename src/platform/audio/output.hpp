#pragma once

#include <cstddef>
#include <memory>

namespace platform {

// Where mixed sound goes: interleaved stereo float samples at Audio::sampleRate, one engine
// frame at a time. The mixer never waits for it.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void push(const float* stereo, std::size_t frames) = 0;
};

// Takes everything and plays nothing.
class NullAudioOutput final : public AudioOutput {
  public:
    void push(const float*, std::size_t) override {}
};

// The sound card through SDL, fed from a small ring buffer; null when no device opens.
std::unique_ptr<AudioOutput> openDeviceAudioOutput();

}  // namespace platform
