/*
 * Declares the callback record and the base class that lets a toy written against it run under a
 * ToyHost. A dispatcher calls start(ToyHost&), which fills a record and passes it to the pure
 * virtual start(const interParams&) that the toy implements. From then on the toy talks to its
 * host through the record's functions.
 */
#pragma once

// Until every toy starts on its host: the record of callbacks that toys were started with before.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/interactions.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"

namespace characters {
// A forward declaration is enough, since the cue appears here only as a reference in a function
// signature.
struct MouthCue;
}

namespace game {

// The record a toy's `start` receives.
struct interParams {
    std::string id;
    std::string dir;
    std::string soundDir;
    // Gives a snapshot by value, or nullopt when no clip is running, so ask again instead of
    // keeping an old answer.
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
    // The numeric defaults here and below matter for a record built by hand; start(ToyHost&)
    // overwrites them with the host's info.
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
    // May return null, as it does for a host that is not a PlayScene.
    std::function<creature::Animations*()> getAnimations;
    std::function<void(const characters::MouthCue&)> animateMouth;
    std::function<void(const std::vector<std::string>&)> prepareClips;
    std::function<void()> growEyes;
};

// A toy still written against that record.
class LegacyToy : public InteractionModule {
  public:
    // A toy that overrides just the other overload hides this name in its own class, so call this
    // one through a LegacyToy or InteractionModule reference.
    void start(ToyHost& host) override;
    virtual void start(const interParams& params) = 0;
};

}  // namespace game
