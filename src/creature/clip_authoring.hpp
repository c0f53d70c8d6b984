#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creature/clip_format.hpp"
#include "platform/time/easing.hpp"

// The way clips are written: poses that can be shared, turning points with eases between them, and
// mirroring. A `Motion` is expanded once into the whole-number keys of a clip, so nothing is
// interpolated when it plays.
namespace creature::authoring {

// One animated number of the creature. Arms and legs have three joints each (upper, lower, end:
// hand or foot); eyes have an iris (x, y) and two lids (x, y, rot).
enum class Ch : int {
    rootX,
    rootY,
    rootRot,
    bodyY,
    bodyRot,
    neck,
    head,
    firstArm,                  // 4 slots x 3 joints
    firstLeg = firstArm + 12,  // 4 slots x 3 joints
    firstEar = firstLeg + 12,  // 2
    firstEye = firstEar + 2,   // 3 sets x 8 fields
    count = firstEye + 24,
};
inline constexpr int channelCount = static_cast<int>(Ch::count);

enum class Joint { whole = 0, bot = 1, end = 2 };
enum class EyeField { irisX = 0, irisY, lidTX, lidTY, lidTRot, lidBX, lidBY, lidBRot };

// Slots and eye sets are 1-based, as in the clips.
Ch arm(int slot, Joint j);
Ch leg(int slot, Joint j);
Ch ear(int slot);
Ch eye(int set, EyeField f);

// Lid travel in clip units: the top lid runs from -57 (open) to -19 (shut), the bottom lid from 57 to
// 19; the rest pose holds them a little past open.
inline constexpr int lidTopOpen = -69;
inline constexpr int lidTopShut = -19;
inline constexpr int lidBotOpen = 64;
inline constexpr int lidBotShut = 19;

// Values of some channels: a whole pose or the few joints a gesture changes.
struct Pose {
    std::array<std::optional<int>, channelCount> v{};

    Pose& set(Ch c, int value);
    Pose& add(Ch c, int delta);  // on a channel that has a value
    [[nodiscard]] std::optional<int> get(Ch c) const { return v[static_cast<std::size_t>(c)]; }

    Pose& root(int x, int y, int rot = 0);
    Pose& body(int y, int rot);
    Pose& neck(int rot);
    Pose& head(int rot);
    Pose& arm(int slot, int whole, int bot, int end);
    Pose& leg(int slot, int whole, int bot, int end);
    Pose& ears(int left, int right);
    Pose& iris(int set, int x, int y);
    // Both eyes look by (dx, dy) from their resting irises.
    Pose& look(int dx, int dy);
    // The top lids of both eyes at y, and the bottom lids at y.
    Pose& lidsTop(int y);
    Pose& lidsBottom(int y);
    // Channels of `other` that have a value win.
    Pose& over(const Pose& other);
};

// The standing pose in which most clips begin and end.
Pose restPose();
// Mirrored left to right about the resting x: the limbs and ears change sides, angles turn the other
// way, and each eye set takes its partner's keys.
Pose mirrored(const Pose& p);

// A turning point of one channel: `value` reached at `from` and held to `to`, coming from the
// previous point along `ease`.
struct Point {
    int value = 0;
    int from = 1;
    int to = 1;
    platform::Ease ease = platform::Ease::inOutSine;
};
Point at(int value, int frame, platform::Ease ease = platform::Ease::inOutSine);
Point at(int value, int from, int to, platform::Ease ease = platform::Ease::inOutSine);

// Turning points written out: "765 at 1..7, 914 at 12 outQuad, 1171 at 17..50": a value, "at", a
// frame or a held range, and optionally the ease that leads there. Throws std::invalid_argument on
// anything else.
std::vector<Point> outline(std::string_view text);

// A value on each frame from `first` on, for a track given frame by frame.
std::vector<Point> eachFrame(int first, std::initializer_list<int> values);
// The points of `a`, then those of `b`.
std::vector<Point> operator+(std::vector<Point> a, const std::vector<Point>& b);

// A track keyed on exactly `count` frames, the first at 1 and the last at `last`. Where the motion
// changes on more frames, the changes that show least are left to the key before them (a turning
// point, where a value is at its least or most, always keeps its key); where it changes on fewer,
// frames within a hold carry keys too, which changes nothing that shows.
struct KeyPlan {
    std::string_view track;  // as `findTrack` names it
    int count = 1;
    int last = 1;
};

// Plans written out: "bodyGr 96 99, headGr 58 99": a track, its number of keys and its last key
// frame. The names point into `text`. Throws std::invalid_argument on anything else.
std::vector<KeyPlan> keyPlans(std::string_view text);

// `full` keyed on every frame from 1 to at least `last`, thinned or filled to the plan.
Track plannedKeys(const Track& full, int count, int last);

class Motion {
  public:
    // A clip of `length` frames.
    explicit Motion(int length);

    // Every channel the pose sets reaches its value at `frame`, along `ease` from its previous point.
    Motion& pose(int frame, const Pose& p, platform::Ease ease = platform::Ease::inOutSine);
    // The pose reached at `from` and held to `to`.
    Motion& hold(int from, int to, const Pose& p, platform::Ease ease = platform::Ease::inOutSine);
    // The turning points of one channel, in place of any that poses gave it.
    Motion& path(Ch c, std::vector<Point> points);
    Motion& path(Ch c, std::string_view text) { return path(c, outline(text)); }
    // The channels' points given by poses come `frames` later (head and ears trail the body). The
    // first point stays at frame 1.
    Motion& lag(std::initializer_list<Ch> channels, int frames);
    // A blink of both eyes: the top lids shut over two frames, hold one and open over three.
    Motion& blink(int frame);
    // A tremble of a channel over the frames: +-amp, alternating every `period` frames.
    Motion& shake(Ch c, int from, int to, int amp, int period = 1);
    // The channel's keys on frames from..to written `turns` whole turns away: the same orientation,
    // as a track that goes past a full turn is written. The frames that carry keys stay the same.
    Motion& turned(Ch c, int from, int to, int turns);

    [[nodiscard]] int length() const { return length_; }
    // A value per frame, 1..length, for a channel with points; none otherwise.
    [[nodiscard]] std::optional<std::vector<int>> values(Ch c) const;

    // The tracks: with `everyFrame` a key on every frame of every track, else a key only where a
    // value changes, where each turning point begins and at frame 1; the tracks `plans` name are keyed
    // to their plans. Keys are written in another turn only once their frames are chosen.
    [[nodiscard]] ClipTracks tracks(bool everyFrame, const std::vector<KeyPlan>& plans = {}) const;

  private:
    struct Overlay {
        Ch channel;
        int from;
        std::vector<int> values;
        bool towardsShut;  // for lids: keep the more shut of clip and overlay
        bool additive;
    };
    struct Turn {
        Ch channel;
        int from, to, turns;
    };
    [[nodiscard]] std::vector<Point> pointsOf(Ch c) const;

    int length_;
    std::array<std::vector<Point>, channelCount> posePoints_{};
    std::array<std::optional<std::vector<Point>>, channelCount> paths_{};
    std::array<int, channelCount> lag_{};
    std::vector<Overlay> overlays_;
    std::vector<Turn> turns_;
};

struct ClipParts {
    std::string name;
    ClipProperties properties;
    BodySounds sounds;
    MouthFunction mouth;
    bool everyFrame = true;
    // Tracks whose keys are laid out frame by frame, in place of one on each change.
    std::vector<KeyPlan> keys{};
};
AnimClip makeClip(const Motion& motion, ClipParts parts);

// The same clip played the other way round (see `mirrored`); the clip table names it.
AnimClip mirroredClip(const AnimClip& clip);
// The sounds at one frame each.
BodySounds sounds(std::initializer_list<std::pair<int, std::string>> entries);

}  // namespace creature::authoring
