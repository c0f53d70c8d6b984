#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/lifetime.hpp"

namespace platform {

class AudioOutput;
class Sound;
class Mixer;
class PcmReader;
struct Ended;

// A loaded sound. Loading only records the file: a short sound is decoded the first time it is
// played or measured, a stream is read while it plays. Many channels may play one sound at once.
using SoundRef = std::shared_ptr<Sound>;

enum class SoundKind { whole, stream };

// Why a channel's sound ended. `completed` is true when it ran to its end, false when it was
// stopped (by a stop, a finished fade-out, or a new sound on the same channel).
struct AudioCompletion {
    int channel = 0;
    bool completed = false;
    SoundRef sound;
};

struct PlayOptions {
    int channel = 0;      // 1 to 32; 0 picks a free channel above the reserved ones
    int loops = 0;        // repeats after the first play; -1 repeats forever
    double fadeInMs = 0;  // fade in from silence to the channel's volume
    std::function<void(const AudioCompletion&)> onComplete;
};

// Our own 32-channel mixer, stepped by the engine: each frame mixes exactly one frame of sound
// (1/30 s) and hands it to the output, so that a virtual clock moves sound as it moves
// everything else. Without a device channels, fades and durations run all the same.
//
// Completions are delivered on the event thread: during `advance` for sounds that ended or faded
// out in that frame, and inside the call for an immediate stop (so that a stop followed by a play
// of the same voice finds the channel free).
class Audio {
  public:
    static constexpr int channelCount = 32;
    static constexpr int sampleRate = 44100;

    // `assets` is the folder sound names are relative to; `output` may be null (silence).
    Audio(std::filesystem::path assets, std::unique_ptr<AudioOutput> output);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Null when the file is not there. Cheap: nothing is decoded yet.
    SoundRef load(const std::string& name, SoundKind kind = SoundKind::whole);
    // Length in ms, loops not counted; 0 when the file cannot be decoded.
    double duration(const SoundRef& sound);

    // Starts the sound for its owner and returns its channel, or 0 when nothing was started (no
    // free channel, an undecodable file). A sound already on that channel is stopped first and
    // reports so. The channel plays for its owner: once the owner is gone it falls silent by the
    // next frame, and its completion is dropped.
    int play(LifeToken owner, const SoundRef& sound, PlayOptions options = {});

    // Plays a stream that its owner feeds (a video's sound) under a name of its own; like `play`, but not told to
    // the play observer.
    int playStream(LifeToken owner, const std::string& name, std::unique_ptr<PcmReader> reader,
                   PlayOptions options = {});

    // channel 0: every channel. Reports the completions before returning.
    void stop(int channel = 0);
    // Fades to silence, then stops (reported as stopped). channel 0: every channel.
    void fadeOut(int channel, double ms);
    // Fades the channel's volume; the sound goes on playing, at volume 0 too. channel 0: all.
    void fadeTo(int channel, double ms, double volume);
    void pause(int channel = 0);
    void resume(int channel = 0);

    // Channel volume 0 to 1; it outlives the sound and leaves a running fade-in alone. Channel 0
    // is the master volume, over all channels.
    void setVolume(int channel, double volume);
    [[nodiscard]] double volume(int channel) const;
    void setMasterVolume(double volume);
    [[nodiscard]] double masterVolume() const { return master_; }

    // Channels 1 to n play only sounds that name them. Returns the number reserved (0 to 32).
    int reserveChannels(int count);
    [[nodiscard]] int reservedChannels() const { return reserved_; }
    // The first channel above the reserved ones with nothing on it, or 0.
    [[nodiscard]] int findFreeChannel() const;
    // Active: a sound is on it, paused or not. Playing: active and not paused.
    [[nodiscard]] bool isActive(int channel) const;
    [[nodiscard]] bool isPlaying(int channel) const;
    [[nodiscard]] bool isPaused(int channel) const;
    [[nodiscard]] std::size_t activeCount() const;

    // A channel that plays: its sound's file, the volume heard now (fades included) and whether
    // it fades out or its volume moves.
    struct Playing {
        int channel = 0;
        std::string file;
        double volume = 0;
        bool fading = false;
    };
    // The playing channels, lowest first (for the driver).
    [[nodiscard]] std::vector<Playing> playing() const;

    // Told the file of every sound that starts (for the driver's events).
    void setPlayObserver(std::function<void(const std::string& name)> observer) { observer_ = std::move(observer); }

    // Every sound file asked for that is not there or cannot be decoded, once each, in order.
    [[nodiscard]] const std::vector<std::string>& missing() const { return missing_; }

    // One frame: mix, push to the output, deliver the completions of that frame.
    void advance();

  private:
    static void deliver(std::vector<Ended> ended);
    int start(LifeToken owner, const SoundRef& sound, std::unique_ptr<PcmReader> reader, PlayOptions options);
    void noteMissing(const std::string& name);

    std::filesystem::path assets_;
    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<Mixer> mixer_;
    double master_ = 1;
    int reserved_ = 0;
    std::function<void(const std::string&)> observer_;
    std::vector<std::string> missing_;
    std::set<std::string> missingSeen_;
};

}  // namespace platform
