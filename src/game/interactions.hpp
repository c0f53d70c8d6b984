#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creature/rig/character.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"

namespace platform {
class Engine;
}

namespace characters {
struct MouthCue;
}
namespace creature {
class Animations;
}

namespace common {
class Animators;
class Cleanup;
class Log;
class Sounds;
}  // namespace common

namespace game {

// The toys in pick order, with their weights in the weighted draw.
inline constexpr std::array<const char*, 9> interNames{"dance",  "food",    "skate", "chicken", "medallion",
                                                       "spider", "flowers", "light", "elephant"};
inline constexpr std::array<int, 9> interWeights{2, 3, 2, 1, 1, 1, 1, 1, 1};
inline constexpr int coolDownLimit = 4;
inline constexpr int startDelayMin = 150;
inline constexpr int startDelayMax = 320;
inline constexpr const char* interPrefix = "code_interactions.i_";
inline constexpr const char* interSoundDir = "interactions/mySounds/";

// A record the shadow routine reads: a shadow and the object it lies under, in one group's coordinates.
struct ShadowFollowParams {
    platform::DisplayObject* shadow = nullptr;
    platform::DisplayObject* obj = nullptr;
    double minSc = 0.4;
    double maxSc = 1;
    double offsetX = 0;
};

// What the play scene hands the dispatcher for one visit.
struct interInitParams {
    bool enableInteractions = true;
    platform::Ref<platform::Group> back;
    platform::Ref<platform::Group> front;
    std::function<characters::PartSlot(const creature::CurPartQuery&)> getCurPart;
    std::function<creature::PartPos(const creature::CurPartQuery&, bool bounds)> getCurPartPos;
    std::function<void(std::optional<creature::FollowRequest>)> setFollowData;
    std::function<platform::DisplayObject*()> getFollowObj;
    std::function<void(std::optional<double> offset, bool showBar)> moveBotBorder;
    std::function<platform::Group*()> getChar;
    double feetDistFromBot = 190;
    std::function<void(std::optional<std::string> color)> changeBackColor;
    std::function<void(bool)> toggleShadowVisible;
    bool isInTestMode = false;
    std::function<void(bool)> toggleCharVisible;
    std::function<void(bool)> setOtherMusicPlays;
    std::function<void(const std::string&)> playVoiceSound;
    std::function<std::string()> getVoiceType;
    double defaultBottomBarH = 130;
    // The sequencer's side: the running clip, a clip request with `stopsAll`, the mouth override,
    // and dropping what a toy hung on the running clip (its frame events, its completion).
    std::function<std::optional<creature::RunningClip>()> getCurAnim;
    std::function<void(const creature::ClipRequest&)> initAnim;
    std::function<void(bool)> overrideDefMouth;
    std::function<bool()> getOverrideDefMouth;
    std::function<void()> dropInterClipCallbacks;
    // The sequencer itself, for a toy that hangs completions and frame events on its clips, and
    // one cue played on the creature's mouth now.
    std::function<creature::Animations*()> getAnimations;
    std::function<void(const characters::MouthCue&)> animateMouth;
    // Has clips that a toy is about to play made ahead, off the frame.
    std::function<void(const std::vector<std::string>&)> prepareClips;
    // The rig's default eye pulse.
    std::function<void()> growEyes;
    // A build setting that replaces every toy asked for.
    std::optional<std::string> forceInteraction;
};

// The record a toy's `start` receives.
struct interParams {
    std::string id;
    std::string dir;
    std::string soundDir;
    std::function<std::optional<creature::RunningClip>()> getCurAnim;
    std::function<void(const creature::ClipRequest&)> initAnim;
    std::function<void(bool)> overrideDefMouth;
    std::function<bool()> getOverrideDefMouth;
    std::function<std::string()> getVoiceType;
    std::function<characters::PartSlot(const creature::CurPartQuery&)> getCurPart;
    std::function<creature::PartPos(const creature::CurPartQuery&, bool bounds)> getCurPartPos;
    std::function<void(const ShadowFollowParams&)> shadowFollow;
    std::function<void()> interEnded;
    platform::Ref<platform::Group> front;
    platform::Ref<platform::Group> back;
    std::function<void(std::optional<double> offset, bool showBar)> moveBotBorder;
    std::function<platform::DisplayObject*()> getFollowObj;
    std::function<void(std::optional<creature::FollowRequest>)> setFollowData;
    int resetCountAt = 10000;
    int idleFramesLong = 340;
    int idleFramesShort = 110;
    std::optional<std::string> lastDanceId;                  // the dance toy only
    std::function<void(const std::string&)> setLastDanceId;  // the dance toy only
    std::function<platform::Group*()> getChar;
    double feetDistFromBot = 190;
    std::function<void(std::optional<std::string> color)> changeBackColor;
    std::function<void(bool)> toggleShadowVisible;
    std::function<void(bool)> toggleCharVisible;
    std::function<void(bool)> setOtherMusicPlays;
    std::function<void(const std::string&)> playVoiceSound;
    bool isInTestMode = false;
    std::function<std::optional<std::string>(const std::string&)> getInteractionDir;
    double defaultBottomBarH = 130;
    std::function<creature::Animations*()> getAnimations;
    std::function<void(const characters::MouthCue&)> animateMouth;
    std::function<void(const std::vector<std::string>&)> prepareClips;
    std::function<void()> growEyes;
};

// What every toy offers. A toy draws only into the two layers it is given, keeps its sounds and
// timers on them, and ends itself by calling its own `destroy`, whose last step is `interEnded`.
class InteractionModule {
  public:
    virtual ~InteractionModule() = default;
    virtual void start(const interParams& params) = 0;
    [[nodiscard]] virtual bool hasCheckFrame() const { return false; }
    virtual void checkFrame() {}
    virtual void destroy() = 0;
    // A touch or a drag of the creature while the toy runs: true when the toy took it.
    [[nodiscard]] virtual bool hasInterCharTouch() const { return false; }
    virtual bool interCharTouch() { return false; }
    [[nodiscard]] virtual bool hasInterCharDrag() const { return false; }
    virtual bool interCharDrag(const std::string& /*defaultAnim*/) { return false; }
    virtual void mouthChanged(platform::Group& /*mouth*/) {}
};

// The toys that can be started, by id.
using ToyRegistry = std::map<std::string, std::function<std::unique_ptr<InteractionModule>()>>;

// The running toy.
struct curInter {
    InteractionModule* module = nullptr;
    std::string id;
    std::string prefix = interPrefix;
    [[nodiscard]] bool hasCheckFrame() const { return module != nullptr && module->hasCheckFrame(); }
    [[nodiscard]] bool hasInterCharTouch() const { return module != nullptr && module->hasInterCharTouch(); }
    [[nodiscard]] bool hasInterCharDrag() const { return module != nullptr && module->hasInterCharDrag(); }
};

struct InteractionServices {
    platform::Engine& engine;
    const common::Animators& animators;
    const common::Cleanup& cleanup;
    common::Sounds& sounds;
    const common::Log& log;
};

// The toy dispatcher of the play scene: once the DNA editor allows toys it counts frames to the
// next toy, draws one by weight among those not cooling down, starts it, runs its frame step and
// cleans up after it. At most one toy runs at a time.
class Interactions {
  public:
    Interactions(InteractionServices services, ToyRegistry registry);
    ~Interactions();
    Interactions(const Interactions&) = delete;
    Interactions& operator=(const Interactions&) = delete;

    void init(interInitParams params);
    // Adds a toy that can be started by its id (one of `interNames`).
    void registerToy(const std::string& id, std::function<std::unique_ptr<InteractionModule>()> make) {
        registry_[id] = std::move(make);
    }
    [[nodiscard]] const std::optional<curInter>& getCurInter() const { return cur_; }
    [[nodiscard]] std::optional<std::string> getCurInterId() const;
    void hideInterForExit();
    void start(const std::string& asked);
    void checkFrame();
    void intersCanStart();
    // The clean-up after a toy; only while one is recorded.
    void interEnded();
    void destroy();
    void shadowFollow(const ShadowFollowParams& p) const;
    [[nodiscard]] static std::optional<std::string> getInteractionDir(const std::string& id);

    bool gameExiting = false;

    // What tests read.
    [[nodiscard]] const std::array<int, interNames.size()>& coolDowns() const { return counters_; }
    [[nodiscard]] int idleCount() const { return idleCount_; }
    [[nodiscard]] std::optional<int> startTarget() const { return target_; }
    [[nodiscard]] const std::optional<std::string>& lastDanceId() const { return lastDanceId_; }
    // The weighted draw with its cool-downs; returns the id it would start.
    std::string pick();

  private:
    void reset();
    void newCountdown();
    interParams makeParams(const std::string& id);

    InteractionServices s_;
    ToyRegistry registry_;
    interInitParams p_;
    std::array<int, interNames.size()> counters_{};
    int idleCount_ = 0;
    std::optional<int> target_;
    std::optional<curInter> cur_;
    std::unique_ptr<InteractionModule> module_;
    // A toy that has ended from inside one of its own calls is freed on the next frame.
    std::vector<std::unique_ptr<InteractionModule>> retired_;
    std::optional<std::string> lastDanceId_;
    platform::Lifetime life_;
};

}  // namespace game
