#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/slot.hpp"
#include "creature/clip_format.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/object.hpp"
#include "platform/time/transitions.hpp"

namespace common {
class Animators;
class SlotKeeper;
}  // namespace common

namespace creature {

class character;

// How one frame of a clip is applied.
struct PoseFrame {
    int frame = 1;
    int charOffsetX = 0;
    // Take the last key before the frame where a track has none: a late start, a rebuilt eye.
    bool lookup = false;
    // The same for the eyes alone: a follow that just paused or ended, or eyes just rebuilt.
    bool eyeLookup = false;
    // The eye follow has the irises (and the lids, the head unless told otherwise).
    bool irisOn = true;
    bool lidsOn = true;
    bool headOn = true;
};

// Writes a clip's keys into the creature's groups, limbs, ears and eyes, within what the parts
// allow: the legs scale a downward root move, tiny legs and the torso cap the body's drop, every
// part with a turning limit keeps to it, and wings never swing in across the body. A track the clip
// lacks, a frame without a key, or a slot the creature lacks leaves the node as it is.
class PosePlayer {
  public:
    PosePlayer(character& rig, const common::SlotKeeper& slots) : rig_(rig), slots_(slots) {}

    void applyFrame(const AnimClip& clip, const PoseFrame& f);

    // The opening of a clip: every node but the eyes turns and moves to its pose at the start frame
    // (the last key before it where a track has none) over `durMs`, limbs the short way round;
    // `rootTurned` is called when the root's turn ends. Each tween runs in its node's move or
    // rotation slot, so that a later tween of the same kind, or a reset, stops it.
    void startTransition(const AnimClip& clip, PoseFrame f, const common::Animators& animators, double durMs,
                         std::function<void()> rootTurned);
    // Stops what still runs of the last opening: a clip that replaces another one during its
    // opening must not go on with the old clip's motion, whichever tracks it has itself.
    void cancelOpening();

    // The shadow follows the creature: sideways with the body's lean, narrower and fainter as it
    // rises, wider as it tips, times the clip's own ratio.
    void moveShadow();

    // The clip event that widens the shadow, for the clip `clipName`.
    void calcShadowScRatioFromAnim(std::string_view clipName, const ShadowRatioEvent& e);

    // Brought into -180..180, then within -maxRot..maxRot when there is a limit (0 is a limit).
    static double clampRot(double rot, std::optional<double> maxRot);

  private:
    // Where the values go: set at once, or tweened during the opening.
    struct Tween {
        const common::Animators* animators = nullptr;
        double durMs = 150;
        std::function<void()> rootTurned;
    };
    // A tween of the opening, as long as its slot still holds it.
    struct OpeningTween {
        platform::Ref<platform::DisplayObject> obj;
        common::Slot slot = common::Slot::move;
        platform::TransitionHandle handle;
    };
    void apply(const AnimClip& clip, const PoseFrame& f, const Tween& tween);
    void applyEyes(const AnimClip& clip, const PoseFrame& f);
    void remember(platform::DisplayObject& obj, common::Slot slot);
    character& rig_;
    const common::SlotKeeper& slots_;
    std::vector<OpeningTween> opening_;
};

}  // namespace creature
