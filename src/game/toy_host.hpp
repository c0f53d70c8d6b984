#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creature/clip_sequencer.hpp"
#include "creature/rig/character.hpp"

namespace platform {
class DisplayObject;
class Group;
}  // namespace platform

namespace game {

inline constexpr const char* interSoundDir = "interactions/mySounds/";

// What a toy is told as it starts: fixed for the whole run of the toy.
struct ToyInfo {
    std::string id;
    std::string dir;  // "interactions/" + id + "/"
    std::string soundDir = interSoundDir;
    int resetCountAt = 10000;
    int idleFramesLong = 340;
    int idleFramesShort = 110;
    double feetDistFromBot = 190;
    double defaultBottomBarH = 130;
    bool isInTestMode = false;
    // The dance toy only: the dance played last in this visit.
    std::optional<std::string> lastDanceId;
};

// A record the shadow routine reads: a shadow and the object it lies under, in one group's coordinates.
struct ShadowFollowParams {
    platform::DisplayObject* shadow = nullptr;
    platform::DisplayObject* obj = nullptr;
    double minSc = 0.4;
    double maxSc = 1;
    double offsetX = 0;
};

// Keeps a shadow under a raised object: it follows the object's x, fades and shrinks with its height,
// and is smaller under a narrow object.
void shadowFollow(const ShadowFollowParams& p);

// "interactions/" + id + "/" for a toy of the list; none for anything else.
std::optional<std::string> getInteractionDir(const std::string& id);

// Everything a running toy may ask of the play scene, and nothing else: the creature's clips and
// mouth, the rig's parts, the scene's layers, floor, background and sounds, and the dispatcher's
// clean-up. The play scene implements it; a toy receives it in `start` and may use it until its
// `destroy` has called `interEnded`.
class ToyHost {
  public:
    virtual ~ToyHost() = default;

    [[nodiscard]] virtual const ToyInfo& info() const = 0;

    // The clip sequencer: the running clip (none between clips), a clip request, and an action on a
    // frame of the running clip.
    [[nodiscard]] virtual const creature::CurAnim* getCurAnim() const = 0;
    virtual const creature::CurAnim* initAnim(std::string_view name, creature::AnimOptions options = {}) = 0;
    virtual void addCustomEvent(std::optional<int> frame, std::function<void()> action) = 0;
    // Has clips that the toy is about to play made ahead, off the frame.
    virtual void prepareClips(const std::vector<std::string>& names) = 0;
    // The rig's default eye pulse.
    virtual void growEyes() = 0;
    // The default mouth's override: while it is set, clips that leave the mouth free do not move it.
    virtual void overrideDefMouth(bool on) = 0;
    [[nodiscard]] virtual bool getOverrideDefMouth() const = 0;
    // Opens the creature's mouth now, with a short voice of its type, and sets the override; closes it.
    virtual void openMouth() = 0;
    virtual void closeMouth() = 0;

    // The scene sounds.
    [[nodiscard]] virtual std::string getVoiceType() const = 0;
    virtual void setOtherMusicPlays(bool on) = 0;
    virtual void playVoiceSound(const std::string& name) = 0;

    // The rig.
    [[nodiscard]] virtual characters::PartSlot getCurPart(const creature::CurPartQuery& query) const = 0;
    [[nodiscard]] virtual creature::PartPos getCurPartPos(const creature::CurPartQuery& query, bool bounds) const = 0;
    [[nodiscard]] virtual platform::DisplayObject* getFollowObj() const = 0;
    virtual void setFollowData(std::optional<creature::FollowRequest> request) = 0;
    [[nodiscard]] virtual platform::Group* getChar() const = 0;
    virtual void toggleCharVisible(bool visible) = 0;

    // The scene: the toy's layers behind and in front of the creature, the floor and bottom bar
    // (none: at rest, bar out), the background colour ("default" or none: the scene's own) and the
    // creature's shadow.
    [[nodiscard]] virtual platform::Group* back() const = 0;
    [[nodiscard]] virtual platform::Group* front() const = 0;
    virtual void moveBotBorder(std::optional<double> offset, bool showBar) = 0;
    virtual void changeBackColor(const std::optional<std::string>& color) = 0;
    virtual void toggleShadowVisible(bool visible) = 0;

    // The dispatcher: keeps the dance played now for the next dance toy, and cleans up after the
    // toy, the last step of its `destroy`.
    virtual void setLastDanceId(const std::string& id) = 0;
    virtual void interEnded() = 0;
};

}  // namespace game
