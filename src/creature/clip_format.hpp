#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {
class Random;
}

// A clip is one keyframe animation of the creature: immutable data, read by the sequencer when the
// clip is requested and applied frame by frame by the pose player. Keys are whole numbers and sparse:
// a frame without a key holds the node's value, so playback never interpolates. Frames count from 1.
namespace creature {

// The resting x of every clip's root, three units left of the screen's centre.
inline constexpr int restCharX = 765;

// One key of a track. Rotation tracks use `rot` only, irises `x` and `y`; a missing field keeps the
// node's current value.
struct ClipKey {
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> rot;
    friend bool operator==(const ClipKey&, const ClipKey&) = default;
};

// Frame -> key. A track that is absent (no optional value) leaves its node alone.
using Track = std::map<int, ClipKey>;

struct LimbTracks {
    std::optional<Track> whole;
    std::optional<Track> botGr;
    std::optional<Track> end;  // the hand of an arm, the foot of a leg
};

struct EyeTracks {
    std::optional<Track> iris;
    std::optional<Track> lidT;
    std::optional<Track> lidB;
};

// The body tracks, in their fixed order. Eye set 1 drives the eyes left of the face's centre line,
// set 2 those right of it, the optional set 3 those on it.
struct ClipTracks {
    std::optional<Track> root;  // the creature's root group `char`
    std::optional<Track> bodyGr;
    std::optional<Track> headNeckGr;
    std::optional<Track> headGr;
    std::array<LimbTracks, 4> arms;
    std::array<LimbTracks, 4> legs;
    std::array<std::optional<Track>, 2> ears;
    std::array<EyeTracks, 3> eyes;
};

// Every track a clip must define: the root, three groups, 4 x 3 arm and 4 x 3 leg tracks, two ears
// and 2 x 3 eye tracks.
inline constexpr int requiredTrackCount = 36;

// Calls `f(track)` for every track slot present or not, in the fixed order; eye set 3 last.
void forEachTrack(const ClipTracks& t, const std::function<void(const std::optional<Track>&)>& f);
void forEachTrack(ClipTracks& t, const std::function<void(std::optional<Track>&)>& f);

// The track slot named as the clips name it: "char", "bodyGr", "headNeckGr", "headGr",
// "arms[1].whole", "arms[4].handGr", "legs[2].botGr", "legs[3].foot", "ears[2]", "eyes[1].iris",
// "eyes[3].lidB". None for any other name.
std::optional<Track>* findTrack(ClipTracks& t, std::string_view name);
const std::optional<Track>* findTrack(const ClipTracks& t, std::string_view name);

// One mouth change: show `seq` of `expr` (needs both), then say `voice` in the creature's voice.
struct MouthCue {
    std::optional<std::string> expr;
    std::optional<std::string> seq;
    std::optional<std::string> voice;
    friend bool operator==(const MouthCue&, const MouthCue&) = default;
};
using MouthCues = std::map<int, MouthCue>;

// What the sequencer knows of the clip being started when it draws the mouth.
struct StartingClip {
    int startFr = 1;
    std::optional<int> endFr;
    bool isIdle = false;
};

// The one argument of a clip's mouth function.
struct ClipMouthParams {
    std::string voiceType = "1";
    platform::Random* random = nullptr;
    int startFr = 1;
    int endFr = 1;
    // The record being started, when there is one (the idle cues adapt to it).
    std::optional<StartingClip> starting;
    // The mouth catalogue's resting cue, shown by a clip that keeps the default mouth.
    MouthCue defaultCue{.expr = "smile_laugh", .seq = "sadIdle_seq", .voice = std::nullopt};
    // Reports go through the log.
    std::function<void(std::string_view)> report;
};
using MouthFunction = std::function<MouthCues(const ClipMouthParams&)>;

// A body sound: one id, one drawn from several, or all of them at once.
struct BodySound {
    std::vector<std::string> ids;
    bool all = false;
};
using BodySounds = std::map<int, BodySound>;

// The frame events a clip may carry. Both act on the rig; the sequencer hands them on.
struct ShadowRatioEvent {
    std::optional<double> minVal;
    std::optional<double> maxVal;
    std::optional<int> curFr;
    std::optional<int> minFr;
    std::optional<int> maxFr;
    bool invert = false;
    std::optional<std::string> force;  // "max", "min"
    std::optional<double> forceValue;  // this very ratio
};
struct GrowEyesEvent {
    double dur = 60;
    int times = 6;
    double sc = 1.4;
};
// Makes the running clip give way to any request from this frame on (a fall into sleep is soft
// only once the creature is down).
struct BecomeSoftEvent {};
using ClipEvent = std::variant<ShadowRatioEvent, GrowEyesEvent, BecomeSoftEvent>;
using ClipEvents = std::map<int, std::vector<ClipEvent>>;

// What follows the end of a pass, besides the caller's own completion.
struct ClipFollowUp {
    enum class Kind { none, returnToCenter, playClip };
    Kind kind = Kind::none;
    std::string clip;  // for playClip
};

// The clip's flags. Absent is not the same as false: the request's options override what is given.
struct ClipProperties {
    std::optional<bool> soft;
    std::optional<bool> stopsAll;
    std::optional<bool> flexMouth;  // absent means true
    std::optional<bool> flexEyes;
    std::optional<bool> skipTransition;
    std::optional<int> loops;  // 0 or less: without end
    std::optional<bool> reloadMouthAnimOnLoop;
    std::optional<int> startFr;
    std::optional<int> endFr;
    std::optional<bool> skipSounds;
    std::optional<bool> isIdle;
    std::optional<int> charOffsetX;
    ClipEvents events;
    ClipFollowUp animOnComplete;
};

struct AnimClip {
    std::string name;
    ClipProperties properties;
    BodySounds sounds;
    // Empty: the default mouth cue at frame 1.
    MouthFunction mouth;
    ClipTracks tracks;
};

// A built clip, shared by every play of it; nobody changes it once it is handed out.
using ClipHandle = std::shared_ptr<const AnimClip>;

// The largest frame with a key in any body track; mouth cues, sounds and events do not count.
int clipLength(const AnimClip& clip);

// The cues the clip's mouth function gives, or the default cue at frame 1.
MouthCues clipMouth(const AnimClip& clip, const ClipMouthParams& params);

// The last key at or before `frame`; none when the track starts later.
const ClipKey* keyAtOrBefore(const Track& track, int frame);

}  // namespace creature
