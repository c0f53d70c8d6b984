#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/pcm.hpp"
#include "platform/engine.hpp"

namespace platform {

// A straight line from one value to another over a number of sample frames.
struct Ramp {
    double from = 1;
    double to = 1;
    long total = 0;
    long done = 0;

    static Ramp over(double from, double to, double ms);
    [[nodiscard]] bool running() const { return done < total; }
    [[nodiscard]] double value() const { return running() ? from + (to - from) * double(done) / double(total) : to; }
};

// A channel's end, waiting to be told to its listener.
struct Ended {
    AudioCompletion completion;
    std::function<void(const AudioCompletion&)> onComplete;
    LifeToken owner;
};

struct Channel {
    SoundRef sound;
    std::unique_ptr<PcmReader> reader;
    int loops = 0;
    bool paused = false;
    Ramp volume;   // the channel volume, held or moving
    Ramp fadeIn;   // an envelope over the volume, from silence; idle at 1
    Ramp fadeOut;  // an envelope over the volume, to silence and then a stop; idle at 1
    std::function<void(const AudioCompletion&)> onComplete;
    LifeToken owner;  // the channel plays for it; once it is gone the channel is emptied

    [[nodiscard]] bool active() const { return reader != nullptr; }
    // Empties the channel and says how it ended; the volume stays.
    Ended end(int number, bool completed);
};

// Sums the channels into one frame of sound, with a limiter so that the sum never clips.
class Mixer {
  public:
    static constexpr std::size_t framesPerTick = Audio::sampleRate / framesPerSecond;

    Channel& channel(int number) { return channels_.at(static_cast<std::size_t>(number - 1)); }
    [[nodiscard]] const Channel& channel(int number) const {
        return channels_.at(static_cast<std::size_t>(number - 1));
    }

    // Fills `out` (stereo) with the next frames; channels that end meanwhile, and those whose owner
    // is gone, go to `ended`.
    void mix(float* out, std::size_t frames, double master, std::vector<Ended>& ended);

  private:
    enum class Outcome { playing, finished, fadedOut };
    // Adds one channel into the sum.
    Outcome mixChannel(Channel& channel, float* sum, std::size_t frames, double master);
    void limit(float* samples, std::size_t frames);

    std::array<Channel, Audio::channelCount> channels_;
    std::vector<float> scratch_;
    double limiterGain_ = 1;
};

}  // namespace platform
