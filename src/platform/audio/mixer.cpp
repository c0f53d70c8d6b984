#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The loudest sample the limiter lets through, a little under full scale.
constexpr float ceiling = 0.98f;
// How fast the limiter lets go after a peak: about 100 ms back to full gain.
const double limiterRelease = 1.0 - std::exp(-1.0 / (0.1 * Audio::sampleRate));

}  // namespace

Ramp Ramp::over(double from, double to, double ms) {
    const auto frames = static_cast<long>(std::lround(std::max(0.0, ms) * Audio::sampleRate / 1000.0));
    return {from, to, frames, 0};
}

Ended Channel::end(int number, bool completed) {
    Ended ended{{number, completed, std::move(sound)}, std::move(onComplete), std::move(owner)};
    sound.reset();
    reader.reset();
    onComplete = nullptr;
    owner = {};
    loops = 0;
    paused = false;
    const double now = volume.value();
    volume = {now, now, 0, 0};
    fadeIn = {};
    fadeOut = {};
    return ended;
}

void Mixer::mix(float* out, std::size_t frames, double master, std::vector<Ended>& ended) {
    std::fill_n(out, 2 * frames, 0.0f);
    for (int number = 1; number <= Audio::channelCount; ++number) {
        Channel& c = channel(number);
        if (c.active() && !c.owner.alive()) ended.push_back(c.end(number, false));
        if (!c.active() || c.paused) continue;
        const Outcome outcome = mixChannel(c, out, frames, master);
        if (outcome != Outcome::playing) ended.push_back(c.end(number, outcome == Outcome::finished));
    }
    limit(out, frames);
}

Mixer::Outcome Mixer::mixChannel(Channel& c, float* sum, std::size_t frames, double master) {
    scratch_.resize(2 * frames);
    float* buffer = scratch_.data();
    std::size_t filled = 0;
    bool finished = false;
    bool rewound = false;
    while (filled < frames) {
        const std::size_t n = c.reader->read(buffer + 2 * filled, frames - filled);
        filled += n;
        // A sound that ends exactly with the frame ends in it, not a frame later.
        if (filled == frames && (c.loops != 0 || !c.reader->atEnd())) break;
        // The end of the sound: a loop starts again within the same frame, so it has no gap. An
        // empty sound ends even when looping, or it would loop here for ever.
        if (c.loops == 0 || (rewound && n == 0) || !c.reader->rewind()) {
            finished = true;
            break;
        }
        rewound = true;
        if (c.loops > 0) --c.loops;
    }
    for (std::size_t i = 0; i < filled; ++i) {
        const double gain = c.volume.value() * c.fadeIn.value() * c.fadeOut.value() * master;
        sum[2 * i] += static_cast<float>(buffer[2 * i] * gain);
        sum[2 * i + 1] += static_cast<float>(buffer[2 * i + 1] * gain);
        if (c.volume.running()) ++c.volume.done;
        if (c.fadeIn.running()) ++c.fadeIn.done;
        if (c.fadeOut.running() && ++c.fadeOut.done == c.fadeOut.total) return Outcome::fadedOut;
    }
    return finished ? Outcome::finished : Outcome::playing;
}

// The samples are scaled in place, through references the check does not follow.
void Mixer::limit(float* samples, std::size_t frames) {  // NOLINT(readability-non-const-parameter)
    for (std::size_t i = 0; i < frames; ++i) {
        float& left = samples[2 * i];
        float& right = samples[2 * i + 1];
        const double peak = std::max(std::fabs(left), std::fabs(right));
        // Instant attack: a peak is never let through, not even for one sample.
        if (peak * limiterGain_ > ceiling) limiterGain_ = ceiling / peak;
        left = static_cast<float>(left * limiterGain_);
        right = static_cast<float>(right * limiterGain_);
        limiterGain_ += (1.0 - limiterGain_) * limiterRelease;
    }
}

}  // namespace platform
