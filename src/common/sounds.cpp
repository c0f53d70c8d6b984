/*
 * Plays sounds held in tables by id and keeps track of each running copy in a slot. `loadSounds`
 * fills a table, `playSound` picks a free slot and hands over to `start`, at once or from a timer,
 * and the audio engine's completion empties the slot again. Stop requests merely mark a playing
 * slot, so it stays taken until that completion arrives. Mute and channel reservation are read
 * while loading, so `setSoundOption` and `initSounds` belong before `loadSounds`.
 */
#include "common/sounds.hpp"

#include <algorithm>

namespace common {

std::shared_ptr<SoundEntry> SoundsTable::find(const std::string& id) const {
    // With duplicate ids the first entry wins; `loadSounds` appends without looking for an id that
    // is already there.
    for (const auto& entry : entries)
        if (entry->id == id) return entry;
    return nullptr;
}

Sounds::Sounds(platform::Audio& audio, platform::Timers& timers) : audio_(audio), timers_(timers) {}

void Sounds::initSounds(std::optional<int> reserveChannels) {
    if (reserveChannels) reserved_ = audio_.reserveChannels(*reserveChannels);
}

void Sounds::setSoundOption(const std::string& option, bool narration) {
    mute_ = option == "mute";
    narration_ = narration;
}

void Sounds::loadSounds(SoundsTable& table, const std::vector<SoundDef>& defs, const std::string& dir) {
    // Muted loading leaves the table empty. Switching sound on later does not fill it, and ids
    // played then are recorded as missing.
    if (mute_) return;
    for (const auto& def : defs) {
        auto entry = std::make_shared<SoundEntry>();
        entry->id = def.id;
        // A requested channel limits the sound to one slot even if the reservation is not
        // honoured. With 2 channels reserved, a definition asking for channel 3 gets one slot and
        // no `reservedChannel`, so `start` passes channel 0.
        const bool oneSlot = def.noEcho || def.reserveChannel.has_value();
        entry->slots.resize(oneSlot ? 1 : platform::Audio::channelCount);
        if (def.reserveChannel && reserved_ > 0 && *def.reserveChannel <= reserved_)
            entry->reservedChannel = def.reserveChannel;
        // Plain concatenation: the folder must bring its own trailing separator.
        const std::string path = def.dir.value_or(dir) + def.fileName;
        entry->sound = audio_.load(path, def.isStream ? platform::SoundKind::stream : platform::SoundKind::whole);
        table.entries.push_back(std::move(entry));
    }
}

std::shared_ptr<PlayResult> Sounds::playSound(const PlaySoundParams& params) {
    auto result = std::make_shared<PlayResult>();
    // These refusals come before the lookup, so a muted or narration-filtered id is not recorded
    // as missing.
    if (mute_ || (params.isNarration && !narration_) || params.soundsTable == nullptr || params.id.empty())
        return result;
    auto entry = params.soundsTable->find(params.id);
    if (!entry) {
        if (std::string what = "sound:" + params.id; missingSeen_.insert(what).second)
            missing_.push_back(std::move(what));
        return result;
    }
    if (params.stopCurrent) stopSound({.soundsTable = params.soundsTable, .id = params.id});
    std::size_t slot = 0;
    while (slot < entry->slots.size() && !entry->slots[slot].free()) ++slot;
    // All slots are taken: the request is dropped and the caller gets an empty result.
    if (slot == entry->slots.size()) return result;

    if (params.delay) {
        // The timer holds the entry weakly, so a delayed start does not keep an unloaded sound
        // alive. Until it fires, the running timer is what keeps the slot from being given to
        // another call.
        std::weak_ptr<SoundEntry> weak = entry;
        entry->slots[slot].delayTimer = timers_.start(
            lifetime_.token(), {.delay = *params.delay,
                                .iterations = 1,
                                .onTick = [this, weak, slot, params, result](const platform::TimerEvent&) {
                                    if (auto e = weak.lock()) start(e, slot, params, result);
                                }});
    } else {
        start(entry, slot, params, result);
    }
    return result;
}

void Sounds::start(const std::shared_ptr<SoundEntry>& entry, std::size_t slot, const PlaySoundParams& params,
                   const std::shared_ptr<PlayResult>& result) {
    entry->slots[slot].delayTimer = {};
    // Asked at the real start, after any delay. A refusal leaves the slot free and the result
    // empty.
    if (params.startUnderCondition && !params.startUnderCondition()) return;
    // An out-of-range volume becomes full volume instead of being clamped: both 1.5 and -0.2 give
    // 1.
    const double volume = params.volume && *params.volume >= 0 && *params.volume <= 1 ? *params.volume : 1;
    std::weak_ptr<SoundEntry> weak = entry;
    int channel = 0;
    if (entry->sound) {
        channel = audio_.play(lifetime_.token(), entry->sound,
                              {
                                  .channel = entry->reservedChannel.value_or(0),
                                  .loops = params.loops,
                                  .fadeInMs = params.fadeIn.value_or(0),
                                  .onComplete =
                                      [this, weak, slot, onComplete = params.onCompleteFunc,
                                       onForceStop = params.onForceStopFunc](const platform::AudioCompletion& event) {
                                          // Channels are reused, so the volume set for this sound
                                          // must not carry over to the next. This comes before the
                                          // entry check because it is needed even when the entry
                                          // is gone.
                                          audio_.setVolume(event.channel, 1);
                                          // The caller's callbacks live as long as its list holds the sound.
                                          auto e = weak.lock();
                                          if (!e) return;
                                          const bool stopOrdered = e->slots[slot].stopOrdered;
                                          // A sound that reaches its natural end during an ordered
                                          // fade-out calls neither callback. A cut-off sound calls
                                          // `onForceStop`, whether or not the stop went through
                                          // its slot.
                                          if (event.completed && onComplete && !stopOrdered)
                                              onComplete(event);
                                          else if (!event.completed && onForceStop)
                                              onForceStop(event);
                                          // Emptied after the callbacks, so a callback that
                                          // replays the same sound still finds this slot taken; a
                                          // one-slot sound cannot restart from there.
                                          e->slots[slot] = {};
                                      },
                              });
    }
    if (channel > 0) {
        audio_.setVolume(channel, volume);
        entry->slots[slot].channel = channel;
    }
    // The caller shares this object, so after a delay the values appear in the result it already
    // holds.
    result->channel = channel;
    result->index = static_cast<int>(slot) + 1;
}

void Sounds::stopSound(const StopSoundParams& params) {
    // Channels are gathered first and stopped afterwards, because a completion may empty slots
    // while they are being walked.
    std::vector<int> channels;
    if (params.channel) {
        // Stopping by channel number leaves the slot unmarked and ignores the table and id.
        channels.push_back(*params.channel);
    } else if (params.soundsTable != nullptr) {
        auto entry = params.soundsTable->find(params.id);
        if (!entry) return;
        for (std::size_t i = 0; i < entry->slots.size(); ++i) {
            if (params.channelIndex && static_cast<int>(i) + 1 != *params.channelIndex) continue;
            auto& slot = entry->slots[i];
            if (slot.channel > 0 && !slot.stopOrdered) {
                channels.push_back(slot.channel);
                slot.stopOrdered = true;
            }
            // A pending start is cancelled outright: no callback runs and its `PlayResult` stays
            // empty.
            if (slot.delayTimer.running()) {
                slot.delayTimer.cancel();
                slot.delayTimer = {};
            }
        }
    }
    for (int channel : channels) {
        if (!audio_.isActive(channel)) continue;
        if (params.fadeOut)
            audio_.fadeOut(channel, *params.fadeOut);
        else
            audio_.stop(channel);
    }
}

void Sounds::stopAllSounds(SoundsTable& table) {
    // A copy: a completion may touch the list.
    const auto entries = table.entries;
    for (const auto& entry : entries) stopSound({.soundsTable = &table, .id = entry->id});
}

void Sounds::unloadSounds(SoundsTable& table) {
    stopAllSounds(table);
    // A sound told to fade out still plays on its channel; it goes now, with its list.
    std::vector<int> fading;
    for (const auto& entry : table.entries)
        for (const auto& slot : entry->slots)
            if (slot.channel > 0) fading.push_back(slot.channel);
    // Stopped while the entries still exist, so completions that run during the stop can find
    // their callbacks; after the erase the weak pointers fail and later ones stay silent.
    for (int channel : fading) audio_.stop(channel);
    std::erase_if(table.entries, [](const std::shared_ptr<SoundEntry>& entry) { return entry->sound != nullptr; });
}

bool Sounds::isSoundPlaying(const SoundsTable& table, const std::string& id) const {
    auto entry = table.find(id);
    if (!entry) return false;
    return std::ranges::any_of(entry->slots, [](const auto& slot) {
        // A sound fading out after a stop counts as not playing, while one waiting for its delay
        // counts as playing.
        return (slot.channel > 0 && !slot.stopOrdered) || slot.delayTimer.running();
    });
}

void Sounds::setVolume(const SetVolumeParams& params) {
    // Unlike in `start`, an out-of-range volume is ignored here and the current one stays.
    if (!params.volume || *params.volume < 0 || *params.volume > 1 || params.soundsTable == nullptr) return;
    auto entry = params.soundsTable->find(params.id);
    if (!entry) return;
    for (const auto& slot : entry->slots) {
        if (slot.channel == 0 || slot.stopOrdered || audio_.volume(slot.channel) == *params.volume) continue;
        if (params.fadeTime && *params.fadeTime > 0)
            audio_.fadeTo(slot.channel, *params.fadeTime, *params.volume);
        else
            audio_.setVolume(slot.channel, *params.volume);
    }
}

void Sounds::destroySounds() {
    audio_.stop(0);
    audio_.reserveChannels(0);
    // Later `loadSounds` calls then keep no reserved channel until `initSounds` runs again.
    reserved_ = 0;
}

}  // namespace common
