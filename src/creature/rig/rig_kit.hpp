#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "characters/eyes.hpp"
#include "characters/face.hpp"
#include "characters/head_parts.hpp"
#include "characters/limbs.hpp"
#include "characters/mouth/mouth_catalogue.hpp"
#include "characters/palette.hpp"
#include "characters/part_tables.hpp"
#include "characters/torso.hpp"
#include "creature/clip_sequencer.hpp"
#include "creature/dna_tables.hpp"
#include "creature/rig/rig_pieces.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"
#include "platform/time/easing.hpp"

namespace common {
class Animators;
class Cleanup;
class Log;
class SlotKeeper;
struct ScreenMetrics;
}  // namespace common

namespace platform {
class Engine;
}

namespace creature {

using characters::PartTables;
using characters::Props;
using dna::BodyPart;

// What the rig borrows from the app for one visit: the engine and the shared helpers.
struct RigServices {
    platform::Engine& engine;
    const common::SlotKeeper& slots;
    const common::Animators& animators;
    const common::Cleanup& cleanup;
    const common::Log& log;
    const common::ScreenMetrics& screen;
};

// A clip request the rig makes: a reaction after a switch, or the entrance.
struct ClipRequest {
    std::string name;
    bool stopsAll = false;
    bool skipTransition = false;
    std::optional<bool> soft;
    std::optional<int> startFr;
    std::optional<int> endFr;
    // "open", "look" or "idle": the mouth cues the clip should play (`reactionMouth`), none for its own.
    std::optional<std::string> mouthCues;
};

// The clip that plays now, as far as the rig needs to know it.
struct RunningClip {
    std::string id;
    bool soft = false;
    bool flexEyes = false;  // the clip leaves the eyes and head to a follow
    ClipState state = ClipState::run;
};

// The callbacks the play scene hands to `init`. Every one may be left empty. Parts are named here
// as the scene names them.
struct charInitParams {
    double feetDistFromBot = 190;
    std::function<void(std::string_view part)> playMutationSound;
    std::function<void(std::string_view voiceType)> setVoiceType;
    std::function<bool(std::string_view part)> getPuzzleComplete;
    // The sequencer's side.
    std::function<void(const ClipRequest&)> initAnim;
    std::function<std::optional<RunningClip>()> getCurAnim;
    std::function<void()> doRandomIdleAnim;
    // The rotation a running clip holds for a piece that is made during it ("arms", slot,
    // track "whole"/"botGr"/"handGr"/"foot"; "ears", slot, ""): none when no clip holds one.
    std::function<std::optional<double>(std::string_view part, int slot, std::string_view track)> heldRotation;
    // Handed on to the mouth catalogue.
    std::function<void(const std::optional<std::string>& voice)> playVoiceSound;
    std::function<std::string()> getVoiceType;
    std::function<void(bool on)> overrideDefMouth;
    // Offered every part object the rig builds but the nose: the tap-to-mutate handler.
    std::function<void(platform::DisplayObject& obj, std::string_view part)> addMutateListener;
    // Called with the new mouth group whenever one is built (the food toy follows it).
    std::function<void(platform::Group& mouth)> mouthChanged;
    bool testMode = false;
    // A developer setting: part morphs and eye moves run fast and without delays, so that a tester
    // stepping through the property rows sees each row at once.
    bool testCharacters = false;
};

// The catalogues the rig has loaded: the mouth's for the whole visit, the others while their part
// is selected.
struct PartModules {
    std::unique_ptr<characters::MouthCatalogue> mouth;
    std::unique_ptr<characters::TorsoCatalogue> torso;
    std::unique_ptr<characters::FaceCatalogue> face;
    std::unique_ptr<characters::NeckCatalogue> neck;
    std::unique_ptr<characters::NoseCatalogue> nose;
    std::unique_ptr<characters::EarsCatalogue> ears;
    std::unique_ptr<characters::HairCatalogue> hair;
    std::unique_ptr<characters::EyesCatalogue> eyes;
    std::unique_ptr<characters::ArmsCatalogue> arms;
    std::unique_ptr<characters::LegsCatalogue> legs;
};

// What differs between a part's live id and its staged one.
struct Changes {
    bool graphic = true;
    bool color = true;
    bool scale = true;
};

// The changes from a live id to a staged one of the same catalogue: all of them without a live id.
// The scale is left to the caller (only the ears have one).
[[nodiscard]] Changes partChanges(const characters::PartCatalogue& cat, const std::optional<Props>& liveId,
                                  const std::optional<Props>& staged);

// What every piece of the rig shares for one visit: the app's services, the scene's callbacks, the
// part tables with their catalogues and the creature's groups, with the helpers that make, colour
// and remove the part objects.
struct RigKit {
    explicit RigKit(RigServices services);

    RigServices s;
    characters::Tinter tinter;
    charInitParams params;
    std::unique_ptr<platform::Lifetime> life = std::make_unique<platform::Lifetime>();
    bool buildMode = true;
    PartModules modules;
    PartTables cur;   // what the creature shows
    PartTables next;  // what the last `setId` staged
    platform::Ref<platform::Group> root, liftGr, bodyGr, headNeckGr, headGr;

    [[nodiscard]] CharState& charState() const;
    [[nodiscard]] int randInt(int from, int to) const;
    [[nodiscard]] bool puzzleComplete(BodyPart part) const;
    [[nodiscard]] characters::FaceElement* faceElement() const;

    // A piece made on the stage's root, in no group of the creature yet.
    template <typename T, typename... Args>
    T* make(Args&&... args) {
        return stage().create<T>(nullptr, std::forward<Args>(args)...);
    }
    [[nodiscard]] platform::Stage& stage() const;
    platform::Image* makeImage(const characters::ImageLayer& layer);
    // Readies a new part object: its transition slots, hidden in the dark, and the tap-to-mutate
    // handler when the part's puzzle is solved.
    void prepare(platform::DisplayObject& obj, std::optional<BodyPart> mutatePart, bool hideInDark = true) const;
    void tint(platform::DisplayObject* obj, const std::string& colorType, bool anim, double dur = 250,
              double del = 0) const;

    // A completion that cleans the object up, if it still stands.
    [[nodiscard]] std::function<void()> removal(platform::DisplayObject& obj) const;
    // Fades the object out, then cleans it up.
    void fadeAway(platform::DisplayObject& obj, double dur, double del) const;
    // Shrinks the object (keeping its flip), fades it and cleans it up; it answers no more touches.
    void shrinkAway(platform::DisplayObject& obj, double toSc, double del, double dur, platform::Ease ease,
                    double fadeDel, double fadeDur) const;
};

// Moves an object right under (or over) a reference in the reference's group; nothing when the
// reference is elsewhere.
void placeBy(platform::Group& group, platform::DisplayObject& obj, const platform::DisplayObject& ref, bool above);
// Stacks the slots' objects, in order, at the top of the group or by the reference.
void putRun(platform::Group& group, std::span<characters::PartSlot> slots, platform::DisplayObject* ref, bool above);

}  // namespace creature
