#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/time/timers.hpp"

namespace common {

// One sound definition handed to `loadSounds`.
struct SoundDef {
    std::string id;
    std::string fileName;
    std::optional<std::string> dir;     // replaces the call's folder for this sound
    std::optional<int> reserveChannel;  // kept only when channels are reserved and it names one
    bool noEcho = false;                // at most one playing copy
    bool isStream = false;
};

// A loaded sound and what each of its slots is doing: one slot per audio channel (32), or one
// slot for a sound that may play once at a time.
struct SoundEntry {
    std::string id;
    platform::SoundRef sound;
    std::optional<int> reservedChannel;
    struct Slot {
        int channel = 0;  // 0: not playing
        bool stopOrdered = false;
        platform::TimerHandle delayTimer;
        [[nodiscard]] bool free() const { return channel == 0 && !delayTimer.running(); }
    };
    std::vector<Slot> slots;
};

// A list of sounds owned by a screen, toy or object; unloaded with its owner.
class SoundsTable {
  public:
    SoundsTable() = default;
    SoundsTable(const SoundsTable&) = delete;
    SoundsTable& operator=(const SoundsTable&) = delete;
    [[nodiscard]] std::shared_ptr<SoundEntry> find(const std::string& id) const;
    [[nodiscard]] bool empty() const { return entries.empty(); }
    std::vector<std::shared_ptr<SoundEntry>> entries;
};

// What `playSound` started: empty until the sound starts (later, with a delay).
struct PlayResult {
    std::optional<int> channel;  // 0 when the platform could not start it
    std::optional<int> index;    // the slot, from 1
};

struct PlaySoundParams {
    SoundsTable* soundsTable = nullptr;
    std::string id;
    int loops = 0;  // -1 forever
    std::optional<double> fadeIn;
    std::optional<double> delay;
    bool stopCurrent = false;
    std::function<bool()> startUnderCondition;
    std::optional<double> volume;
    std::function<void(const platform::AudioCompletion&)> onCompleteFunc;
    std::function<void(const platform::AudioCompletion&)> onForceStopFunc;
    bool isNarration = false;
};

struct StopSoundParams {
    std::optional<int> channel;
    SoundsTable* soundsTable = nullptr;
    std::string id;
    std::optional<int> channelIndex;  // from 1
    std::optional<double> fadeOut;
};

struct SetVolumeParams {
    SoundsTable* soundsTable = nullptr;
    std::string id;
    std::optional<double> volume;
    std::optional<double> fadeTime;
};

// The one place where the game touches audio: sound lists by id, slots per channel so a sound
// can overlap itself or be held to one copy, delayed starts, finished told from stopped.
class Sounds {
  public:
    Sounds(platform::Audio& audio, platform::Timers& timers);

    void initSounds(std::optional<int> reserveChannels);
    [[nodiscard]] int getReservedChannels() const { return reserved_; }
    void setSoundOption(const std::string& option, bool narration);

    void loadSounds(SoundsTable& table, const std::vector<SoundDef>& defs, const std::string& dir);
    std::shared_ptr<PlayResult> playSound(const PlaySoundParams& params);
    void stopSound(const StopSoundParams& params);
    void stopAllSounds(SoundsTable& table);
    void unloadSounds(SoundsTable& table);
    [[nodiscard]] bool isSoundPlaying(const SoundsTable& table, const std::string& id) const;
    void setVolume(const SetVolumeParams& params);
    void destroySounds();

    // Every sound id played and not held by its table, once each, in order, as "sound:<id>".
    // Files that do not load are told by the audio engine.
    [[nodiscard]] const std::vector<std::string>& missing() const { return missing_; }

  private:
    void start(const std::shared_ptr<SoundEntry>& entry, std::size_t slot, const PlaySoundParams& params,
               const std::shared_ptr<PlayResult>& result);

    platform::Audio& audio_;
    platform::Timers& timers_;
    int reserved_ = 0;
    bool mute_ = false;
    bool narration_ = false;
    std::vector<std::string> missing_;
    std::set<std::string> missingSeen_;
    // Owns the delayed starts and the completions, which call back into this object: they end with it,
    // and so do the channels it plays on.
    platform::Lifetime lifetime_;
};

}  // namespace common
