/*
 * Runs sounds on numbered channels whose state lives in the mixer: file sounds and owner-fed
 * streams both go through `start`, which sets up a channel, and `advance` then mixes one frame and
 * pushes it to the output. Endings are first gathered in a list, with their channels already
 * cleared, and only then reported through `deliver`, so a listener may call straight back into
 * this class. Fades are ramps that move only while their channel is mixed, so a paused channel's
 * fades stand still.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/audio/mixer.hpp"
#include "platform/audio/output.hpp"
#include "platform/audio/sound.hpp"

namespace platform {
namespace {

bool validChannel(int channel) {
    return channel >= 1 && channel <= Audio::channelCount;
}

double clampVolume(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// A volume that is not a number would turn the whole mix into noise: such a request is ignored.
bool usableVolume(double v) {
    // `std::clamp` returns NaN unchanged, so `clampVolume` alone would not stop it. Infinities are
    // refused too, not clamped.
    return std::isfinite(v);
}

// Runs `fn` on one channel, or on every channel for 0.
template <typename Fn>
void forChannels(int channel, Fn fn) {
    // Numbers outside 0 to 32, such as -1 or 33, run nothing.
    if (channel == 0) {
        for (int c = 1; c <= Audio::channelCount; ++c) fn(c);
    } else if (validChannel(channel)) {
        fn(channel);
    }
}

}  // namespace

Audio::Audio(std::filesystem::path assets, std::unique_ptr<AudioOutput> output)
    : assets_(std::move(assets)),
      output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()),
      mixer_(std::make_unique<Mixer>()) {}

// Defined here because the header only forward-declares `Mixer` and `AudioOutput`, and
// `unique_ptr` needs the complete types to delete them.
Audio::~Audio() = default;

SoundRef Audio::load(const std::string& name, SoundKind kind) {
    auto path = assets_ / name;
    std::error_code error;
    // The `error_code` overload does not throw, so a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::is_regular_file(path, error)) {
        noteMissing(name);
        return nullptr;
    }
    return std::make_shared<Sound>(name, std::move(path), kind);
}

double Audio::duration(const SoundRef& sound) {
    if (!sound) return 0;
    // For example, 22050 frames give 22050 * 1000 / 44100 = 500 ms.
    return double(sound->frames()) * 1000.0 / sampleRate;
}

void Audio::noteMissing(const std::string& name) {
    if (missingSeen_.insert(name).second) missing_.push_back(name);
}

int Audio::play(LifeToken owner, const SoundRef& sound, PlayOptions options) {
    if (!sound) return 0;
    auto reader = sound->open();
    if (!reader) noteMissing(sound->name());
    const int number = start(std::move(owner), sound, std::move(reader), std::move(options));
    if (number != 0 && observer_) observer_(sound->name());
    return number;
}

int Audio::playStream(LifeToken owner, const std::string& name, std::unique_ptr<PcmReader> reader,
                      PlayOptions options) {
    return start(std::move(owner), std::make_shared<Sound>(name, std::filesystem::path(), SoundKind::stream),
                 std::move(reader), std::move(options));
}

int Audio::start(LifeToken owner, const SoundRef& sound, std::unique_ptr<PcmReader> reader, PlayOptions options) {
    const int number = options.channel == 0 ? findFreeChannel() : options.channel;
    if (!validChannel(number)) return 0;
    // Checked before the channel is touched, so a file that cannot be decoded leaves the sound
    // already playing there alone.
    if (!reader) return 0;
    Channel& c = mixer_->channel(number);
    // A fade that was under way belongs to the old sound: the new one starts at full volume.
    const bool fading = c.volume.running();
    // Whatever played here ends first, and says so before the new sound starts; its listener
    // may have started something else here, which gives way too.
    while (c.active()) stop(number);
    // `fading` had to be read before the stop, because `Channel::end` freezes the ramp at its
    // present value. Without this reset the new sound would stay at that half-faded level, while a
    // volume that was not moving is kept.
    if (fading) c.volume = {};
    c.sound = sound;
    c.reader = std::move(reader);
    c.loops = options.loops < 0 ? -1 : options.loops;
    c.paused = false;
    c.fadeIn = Ramp::over(options.fadeInMs > 0 ? 0 : 1, 1, options.fadeInMs);
    c.fadeOut = {};
    c.onComplete = std::move(options.onComplete);
    c.owner = std::move(owner);
    return number;
}

void Audio::stop(int channel) {
    // Every channel is ended before any listener runs; otherwise stopping all channels could also
    // stop a sound that a listener had just started on a later one.
    std::vector<Ended> ended;
    forChannels(channel, [&](int c) {
        if (mixer_->channel(c).active()) ended.push_back(mixer_->channel(c).end(c, false));
    });
    deliver(std::move(ended));
}

void Audio::fadeOut(int channel, double ms) {
    // Written as a negation so that NaN, like zero and negative times, stops at once.
    if (!(ms > 0)) {
        stop(channel);
        return;
    }
    forChannels(channel, [&](int c) {
        Channel& ch = mixer_->channel(c);
        // A second fade-out never lengthens the first.
        if (ch.active() && !ch.fadeOut.running()) ch.fadeOut = Ramp::over(1, 0, ms);
    });
}

void Audio::fadeTo(int channel, double ms, double volume) {
    if (!usableVolume(volume)) return;
    // Channel 0 here moves each channel's own volume, whereas in `setVolume` it means the master.
    forChannels(channel, [&](int c) {
        Channel& ch = mixer_->channel(c);
        const double target = clampVolume(volume);
        // A new fade starts from the present level, so interrupting another one makes no jump. An
        // idle channel is not mixed and its ramp would never advance, so it takes the target
        // directly.
        ch.volume = ch.active() && ms > 0 ? Ramp::over(ch.volume.value(), target, ms) : Ramp{target, target, 0, 0};
    });
}

void Audio::pause(int channel) {
    forChannels(channel, [&](int c) { mixer_->channel(c).paused = mixer_->channel(c).active(); });
}

void Audio::resume(int channel) {
    forChannels(channel, [&](int c) { mixer_->channel(c).paused = false; });
}

void Audio::setVolume(int channel, double volume) {
    if (!usableVolume(volume)) return;
    const double v = clampVolume(volume);
    if (channel == 0)
        master_ = v;
    else if (validChannel(channel))
        mixer_->channel(channel).volume = {v, v, 0, 0};
}

double Audio::volume(int channel) const {
    return validChannel(channel) ? mixer_->channel(channel).volume.value() : master_;
}

void Audio::setMasterVolume(double volume) {
    if (usableVolume(volume)) master_ = clampVolume(volume);
}

int Audio::reserveChannels(int count) {
    reserved_ = std::clamp(count, 0, channelCount);
    return reserved_;
}

int Audio::findFreeChannel() const {
    // A paused sound still holds its channel. With all 32 reserved the loop does not run and the
    // result is 0.
    for (int c = reserved_ + 1; c <= channelCount; ++c)
        if (!mixer_->channel(c).active()) return c;
    return 0;
}

bool Audio::isActive(int channel) const {
    return validChannel(channel) && mixer_->channel(channel).active();
}

bool Audio::isPlaying(int channel) const {
    return isActive(channel) && !mixer_->channel(channel).paused;
}

bool Audio::isPaused(int channel) const {
    return isActive(channel) && mixer_->channel(channel).paused;
}

std::vector<Audio::Playing> Audio::playing() const {
    std::vector<Playing> out;
    for (int n = 1; n <= channelCount; ++n) {
        if (!isPlaying(n)) continue;
        const Channel& c = mixer_->channel(n);
        out.push_back({.channel = n,
                       .file = c.sound ? c.sound->name() : std::string(),
                       .volume = c.volume.value() * c.fadeIn.value() * c.fadeOut.value(),
                       .fading = c.fadeOut.running() || c.volume.running()});
    }
    return out;
}

std::size_t Audio::activeCount() const {
    std::size_t n = 0;
    for (int c = 1; c <= channelCount; ++c) n += mixer_->channel(c).active() ? 1 : 0;
    return n;
}

void Audio::advance() {
    float frame[2 * Mixer::framesPerTick];
    std::vector<Ended> ended;
    mixer_->mix(frame, Mixer::framesPerTick, master_, ended);
    output_->push(frame, Mixer::framesPerTick);
    // Delivered after the push, so a sound started by a listener is first heard in the next frame.
    deliver(std::move(ended));
}

void Audio::deliver(std::vector<Ended> ended) {
    for (auto& e : ended) {
        // Tested just before each call, since an earlier listener in the list may have ended this
        // owner's life.
        if (!e.owner.alive()) continue;
        if (e.onComplete) e.onComplete(e.completion);
    }
}

}  // namespace platform
