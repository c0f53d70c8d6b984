/*
 * Loads the creature's mutation, body and voice sounds and plays them by id. init fills one sound
 * table for each of three display objects given by the scene, and the play methods look the table
 * up on the object again, so a container that has gone simply means silence. The ids are put
 * together from text both when loading and when playing, so the two sides must change together.
 * Voices that can be cut short go through one reserved channel, and mutation sounds are delayed by
 * transitions on their container. After destroy the object is idle until init runs again.
 */
#include "game/sounds_custom.hpp"

#include <array>

#include "common/animators.hpp"
#include "common/folders.hpp"
#include "common/listeners.hpp"
#include "common/sounds.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine.hpp"
#include "platform/system/random.hpp"

namespace game {
namespace {

const std::string voicesDir = std::string(common::gameDir) + "mySounds/voices/";
const std::string mutationDir = std::string(common::gameDir) + "mySounds/mutationSounds/";
const std::string bodyDir = std::string(common::gameDir) + "mySounds/bodySounds/";

// A base name and how many numbered files it has, counted from 1. The number is appended directly,
// so a trailing underscore belongs to the name: "angry" gives angry1, "jump_back_" gives
// jump_back_1.
struct VoiceBase {
    const char* name;
    int count;
};
constexpr std::array<VoiceBase, 20> voiceBases{{
    {"angry_idle", 2},   {"angry", 3},        {"cry", 4},        {"funny", 14},    {"jump_back_", 2},
    {"laugh_part1_", 4}, {"laugh_part2_", 4}, {"look", 18},      {"rand_duo_", 7}, {"rand_fifth_", 6},
    {"rand_mono_", 5},   {"rand_quatro_", 6}, {"rand_trio_", 7}, {"scared", 3},    {"sneeze", 3},
    {"spit_part1_", 5},  {"spit_part2_", 5},  {"like", 1},       {"dislike", 1},   {"notSure", 1},
}};
constexpr std::array<const char*, 5> sharedVoices{"snore_in", "snore_out", "scream", "smell1", "smell2"};

// The delay before a part's first sound and, counted from that sound's start, the delay before its
// second one.
struct MutationRow {
    const char* part;
    const char* folder;
    double first;
    double second;  // 0: none
};
constexpr std::array<MutationRow, 6> mutationRows{{
    {"torso", "sound7", 1, 0},
    {"head", "sound2", 150, 620},
    {"eyes", "sound3", 1, 0},
    {"mouth", "sound4", 80, 0},
    {"legs", "sound5", 350, 350},
    {"arms", "sound8", 300, 300},
}};
// Each part needs this many files: six rows make 6 * 22 = 132 sounds.
constexpr int mutationCount = 22;  // numbers 0 to 21

constexpr std::array<const char*, 9> bodySounds{
    "body_move_long", "body_move_short", "head_move", "jump_to_center",           "jump_up",
    "pull_down",      "wakeUpBell",      "slip",      "elephant_running_creature"};

// Returns null for an unknown part, and the callers then play nothing.
const MutationRow* rowOf(const std::string& part) {
    for (const MutationRow& row : mutationRows)
        if (part == row.part) return &row;
    return nullptr;
}

}  // namespace

// Pairs each id with its file for one voice type. Type "2" gives "v2_angry1" with
// "type2/angry1.mp3", but "v2_scream" with plain "scream.mp3", since that file serves all types.
// One type has 101 numbered files, 5 shared and 3 chew ones, 109 in all.
std::vector<std::pair<std::string, std::string>> SoundsCustom::voiceFiles(const std::string& type) {
    std::vector<std::pair<std::string, std::string>> files;
    const std::string prefix = "v" + type + "_";
    for (const VoiceBase& base : voiceBases)
        for (int i = 1; i <= base.count; ++i)
            files.emplace_back(prefix + base.name + std::to_string(i),
                               "type" + type + "/" + base.name + std::to_string(i) + ".mp3");
    for (const char* shared : sharedVoices) files.emplace_back(prefix + shared, std::string(shared) + ".mp3");
    for (int i = 1; i <= 3; ++i)
        files.emplace_back(prefix + "chew" + std::to_string(i), "chew" + std::to_string(i) + ".mp3");
    return files;
}

// Builds ids such as "torso_0" in the same form as init and scheduleMutation; all three must
// agree.
std::vector<std::string> SoundsCustom::mutationIds() {
    std::vector<std::string> ids;
    for (const MutationRow& row : mutationRows)
        for (int n = 0; n < mutationCount; ++n) ids.push_back(std::string(row.part) + "_" + std::to_string(n));
    return ids;
}

// Null when the object is gone or has no table yet, so callers need a single check.
common::SoundsTable* SoundsCustom::tableOf(const platform::Ref<platform::DisplayObject>& cont) const {
    platform::DisplayObject* obj = cont.get();
    if (obj == nullptr) return nullptr;
    return obj->attached<common::OwnedResources>().soundsTable.get();
}

void SoundsCustom::play(const platform::Ref<platform::DisplayObject>& cont, const std::string& id) {
    if (common::SoundsTable* table = tableOf(cont)) s_.sounds.playSound({.soundsTable = table, .id = id});
}

// Expects containers that already exist: a missing one is skipped, and its sounds are not loaded
// later unless init runs again.
void SoundsCustom::init(const soundsCustomInitParams& params) {
    p_ = params;
    initialised_ = true;
    setOtherMusicPlays(false);
    auto load = [&](const platform::Ref<platform::DisplayObject>& cont, const std::vector<common::SoundDef>& defs,
                    const std::string& dir) {
        platform::DisplayObject* obj = cont.get();
        if (obj == nullptr) return;
        auto& owned = obj->attached<common::OwnedResources>();
        // An existing table is kept and added to, so sounds already loaded on that object are not
        // thrown away.
        if (!owned.soundsTable) owned.soundsTable = std::make_unique<common::SoundsTable>();
        s_.sounds.loadSounds(*owned.soundsTable, defs, dir);
    };
    std::vector<common::SoundDef> mutation;
    for (const MutationRow& row : mutationRows)
        for (int n = 0; n < mutationCount; ++n)
            mutation.push_back({.id = std::string(row.part) + "_" + std::to_string(n),
                                .fileName = std::string(row.folder) + "_" + std::to_string(n) + ".mp3",
                                .dir = mutationDir + row.folder + "/"});
    load(p_.mutationSoundsCont, mutation, mutationDir);
    std::vector<common::SoundDef> body;
    body.reserve(bodySounds.size());
    for (const char* id : bodySounds) body.push_back({.id = id, .fileName = std::string(id) + ".mp3"});
    load(p_.bodySoundsCont, body, bodyDir);
    std::vector<common::SoundDef> voices;
    for (const char* type : {"1", "2", "3"}) {
        for (auto& [id, file] : voiceFiles(type)) {
            // A path without a slash lies outside the type folders. The chew files do too, but the
            // prefix test takes them out again, so they get the reserved channel like the typed
            // voices, while the five shared sounds get none.
            const bool shared = file.find('/') == std::string::npos && file.rfind("chew", 0) != 0;
            voices.push_back({.id = id,
                              .fileName = file,
                              .reserveChannel = shared ? std::nullopt : std::optional<int>(voiceReserveChannel)});
        }
    }
    load(p_.voiceCont, voices, voicesDir);
}

// Missing or unknown types fall back to "1", so playVoiceSound always forms a prefix that init has
// loaded.
void SoundsCustom::setVoiceType(const std::optional<std::string>& type) {
    voiceType_ = type && (*type == "1" || *type == "2" || *type == "3") ? *type : "1";
}

// Acts only on the reserved channel, so the shared sounds, loaded without it, are not addressed
// here. With fade the voice dies away over 800 instead of stopping at once.
void SoundsCustom::stopVoice(bool fade) {
    if (!initialised_ || p_.voiceCont.get() == nullptr) return;
    if (!s_.engine.audio().isPlaying(voiceReserveChannel)) return;
    if (fade)
        s_.sounds.stopSound({.channel = voiceReserveChannel, .fadeOut = 800});
    else
        s_.sounds.stopSound({.channel = voiceReserveChannel});
}

// Plays the whole list when it has one entry or all is set; otherwise one entry picked at random.
// The check for an empty list keeps the draw from getting a range of 1 to 0.
void SoundsCustom::checkAnimSounds(const std::optional<AnimSounds>& sounds) {
    if (!sounds || sounds->ids.empty()) return;
    if (sounds->ids.size() == 1 || sounds->all) {
        for (const std::string& id : sounds->ids) play(p_.bodySoundsCont, id);
        return;
    }
    const auto i = s_.engine.random().between(1, static_cast<long>(sounds->ids.size()));
    // The draw starts at 1 and the vector at 0, hence the subtraction.
    play(p_.bodySoundsCont, sounds->ids[static_cast<std::size_t>(i) - 1]);
}

// The voice now playing is cut before the next one starts. Without a name nothing happens, and a
// running voice goes on.
void SoundsCustom::playVoiceSound(const std::optional<std::string>& name) {
    if (!name) return;
    stopVoice(false);
    play(p_.voiceCont, "v" + voiceType_ + "_" + *name);
}

// Uses a transition as a timer: alpha goes to the value it already has, so nothing changes on
// screen, and the sound is played when the delay is over. A delay of 0 is raised to 1.
void SoundsCustom::scheduleMutation(const std::string& part, double delay, bool first) {
    platform::DisplayObject* cont = p_.mutationSoundsCont.get();
    if (cont == nullptr) return;
    s_.animators.gradualAlpha({.obj = p_.mutationSoundsCont,
                               .v1 = cont->alpha(),
                               .dur = 0,
                               .del = delay > 0 ? delay : 1,
                               .start =
                                   [this, part, first] {
                                       const MutationRow* row = rowOf(part);
                                       // Checked again because time has passed: destroy may have
                                       // emptied p_ since the sound was scheduled.
                                       if (row == nullptr || p_.mutationSoundsCont.get() == nullptr) return;
                                       // A new draw for each sound, from 0 to 21, so the two
                                       // sounds of one part can differ.
                                       const auto n = s_.engine.random().between(0, mutationCount - 1);
                                       play(p_.mutationSoundsCont, part + "_" + std::to_string(n));
                                       // The second call passes false, which ends the chain after
                                       // two sounds. For the head they come at 150 and 150 + 620 =
                                       // 770; the torso has no second one.
                                       if (first && row->second > 0) scheduleMutation(part, row->second, false);
                                   },
                               .transIndex = common::Slot::alpha});
}

// Entry point for a part's change: it checks the state and starts the chain with the row's first
// delay.
void SoundsCustom::playMutationSound(const std::string& part) {
    if (!initialised_ || p_.mutationSoundsCont.get() == nullptr) return;
    const MutationRow* row = rowOf(part);
    if (row == nullptr) return;
    scheduleMutation(part, row->first, true);
}

// Drops the references but not the tables, which belong to the containers. Sounds still waiting
// find no container and stay silent.
void SoundsCustom::destroy() {
    p_ = {};
    initialised_ = false;
}

}  // namespace game
