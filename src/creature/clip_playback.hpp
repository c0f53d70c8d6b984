#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "creature/clip_format.hpp"
#include "creature/pose_player.hpp"

namespace common {
class Animators;
class SlotKeeper;
}  // namespace common

namespace creature {

class Animations;
class character;

struct CurAnim;

// The rotation the running clip holds at its current frame for a limb or ear being built now, so it
// joins the pose at once: `part` "arms", "legs" or "ears", `slot` 1-based, `track` "whole", "botGr",
// "handGr" or "foot" (ignored for ears). None without a clip or a key.
std::optional<double> heldRotation(const CurAnim* rec, std::string_view part, int slot, std::string_view track);

// Where a running clip's mouth cues and body sounds go.
struct PlaybackOutputs {
    std::function<bool()> hasMouth;
    std::function<void(const MouthCue&)> animateMouth;
    // Called on every running frame: the frame's sound, or none.
    std::function<void(const BodySound*)> checkAnimSounds;
};

// The creature's step per display frame: the shadow follows, the sequencer advances its clip, and
// the frame goes onto the rig: the opening tween to the start pose, then one frame a step with its
// mouth cue and sound.
class ClipPlayback {
  public:
    ClipPlayback(character& rig, Animations& seq, const common::Animators& animators, const common::SlotKeeper& slots,
                 PlaybackOutputs out)
        : rig_(rig), seq_(seq), animators_(animators), out_(std::move(out)), player_(rig, slots) {}

    void checkFrame();
    [[nodiscard]] PosePlayer& player() { return player_; }

  private:
    void applyClip();
    character& rig_;
    Animations& seq_;
    const common::Animators& animators_;
    PlaybackOutputs out_;
    PosePlayer player_;
};

}  // namespace creature
