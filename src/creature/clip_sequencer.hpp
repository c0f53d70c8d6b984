#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creature/clip_format.hpp"

namespace platform {
class Random;
}

namespace creature {

// The draw of a random idle clip: each name as often as it is listed.
inline constexpr std::array<std::string_view, 10> idleClipPool{"idleSmile", "idle1", "idle2", "idle3",    "idle4",
                                                               "idle4",     "idle5", "idle5", "pushDown", "pullUp"};

// The clips the creature comes in by at the start of a visit (the dancing one only on solved legs).
inline constexpr std::array<std::string_view, 4> entranceClips{"walkFromFarLeftRun", "walkFromFarRightDancing",
                                                               "walkFromFarRightPopUp", "walkFromFarLeftPopUp"};

// The clip that plays for a request whose name names no clip.
inline constexpr std::string_view fallbackClip = "idle5";

// What a pass of a clip hands to its completion callbacks.
struct ClipCompletion {
    std::optional<double> charX;
};
using CompletionFn = std::function<void(const ClipCompletion&)>;

// What the sequencer borrows from the play scene for one visit.
struct AnimInitParams {
    // The clips by name; none for a name without a clip.
    std::function<ClipHandle(std::string_view name)> loadClip;
    platform::Random* random = nullptr;
    // The rig's: the shadow's extra width and the eye pulse.
    std::function<void(std::string_view clip, const ShadowRatioEvent&)> calcShadowScRatioFromAnim;
    std::function<void(const GrowEyesEvent&)> growEyes;
    std::function<std::optional<double>()> getCharX;
    // The scene sounds': fade the voice out, and the creature's voice type.
    std::function<void()> stopVoice;
    std::function<std::string()> getVoiceType;
    // The running toy's id, if any.
    std::function<std::optional<std::string>()> getCurInterId;
    // Shows one cue on the creature's mouth now.
    std::function<void(const MouthCue&)> animateMouth;
    // Reports go through the log.
    std::function<void(std::string_view)> report;
    // Told of every requested name that names no clip (the fallback clip plays in its place).
    std::function<void(std::string_view name)> unknownClip;
    MouthCue defaultCue{.expr = "smile_laugh", .seq = "sadIdle_seq", .voice = std::nullopt};
    double halfW = 768;
};

// A request's options: each one given wins over the clip's property of the same name.
struct AnimOptions {
    std::optional<bool> stopsAll;
    std::optional<bool> soft;
    std::optional<int> startFr;
    bool startAtClosestX = false;  // the frame whose root x key is nearest the creature
    std::optional<int> endFr;
    std::optional<bool> flexEyes;
    std::optional<bool> flexMouth;
    std::optional<bool> skipTransition;
    std::optional<double> transDur;
    std::optional<int> loops;
    std::optional<bool> skipSounds;
    std::optional<bool> isIdle;
    std::optional<int> charOffsetX;
    std::optional<bool> reloadMouthAnimOnLoop;
    MouthFunction mouth;
    CompletionFn animOnCompleteCust;
    bool onCompleteIsFromInter = false;
    bool skipOnCompleteDefault = false;
};

enum class ClipState { startTrans, waitForTrans, endTrans, run };

// The running clip: a handle on the shared clip and the small state of this play of it.
struct CurAnim {
    // Counts the records of a visit, so that a caller can tell a new record from the one it saw.
    int serial = 0;
    std::string id;
    ClipHandle clip;  // never null
    bool soft = false;
    bool stopsAll = false;
    bool flexEyes = false;
    bool flexMouth = true;
    bool skipTransition = false;
    bool skipSounds = false;
    bool isIdle = false;
    bool reloadMouthAnimOnLoop = false;
    double transDur = 150;
    std::optional<int> loops;
    int charOffsetX = 0;
    int startFr = 1;
    int endFr = 1;
    CompletionFn animOnCompleteCust;
    bool onCompleteIsFromInter = false;
    bool skipOnCompleteDefault = false;
    MouthFunction mouthFunc;
    MouthCues mouth;
    std::map<int, std::vector<std::function<void()>>> customEvents;
    int playedTimes = 1;
    int frame = 0;
    ClipState state = ClipState::startTrans;
};

// Decides which clip the creature plays: at most one runs; a request replaces it when nothing runs,
// the running one is soft, or the request stops all. It advances the running clip a frame per call
// of `checkFrame`, fires the frame's events, repeats or ends the clip, runs its completions, and
// starts a random idle whenever a clip ends and nothing else was started. One per visit.
class Animations {
  public:
    void init(AnimInitParams params);
    void destroy();

    // The record that runs after the request: the new one, the old one when it was dropped, or none.
    CurAnim* initAnim(std::string_view name, AnimOptions o = {});
    CurAnim* checkFrame();
    [[nodiscard]] CurAnim* getCurAnim() const { return cur_.get(); }
    // Attaches an action to a frame of the running clip; it fires after the clip's own events there.
    void addCustomEvent(std::optional<int> frame, std::function<void()> action);
    void doRandomIdleAnim();
    void charReturnToCenter();

    void overrideDefMouth(bool on) { overrideDefMouth_ = on; }
    [[nodiscard]] bool getOverrideDefMouth() const { return overrideDefMouth_; }
    // Opens the mouth now with a short voice of the creature's type and sets the override, so that
    // clips which leave the mouth free do not move it; closing clears the override again.
    void openMouth();
    void closeMouth();

    // Set by the play scene as it leaves with a save: no clip starts any more.
    bool gameExiting = false;

  private:
    void fireEvents();
    void complete();
    [[nodiscard]] ClipMouthParams mouthParams() const;
    [[nodiscard]] int drawn(int n) const;

    bool alive_ = false;
    int serial_ = 0;
    bool overrideDefMouth_ = false;
    AnimInitParams p_;
    std::unique_ptr<CurAnim> cur_;
};

}  // namespace creature
