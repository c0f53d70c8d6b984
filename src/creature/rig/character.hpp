#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "characters/eyes.hpp"
#include "characters/face.hpp"
#include "characters/head_parts.hpp"
#include "characters/limbs.hpp"
#include "characters/mouth/mouth_catalogue.hpp"
#include "characters/palette.hpp"
#include "characters/part_tables.hpp"
#include "characters/torso.hpp"
#include "creature/rig/rig_pieces.hpp"
#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"
#include "platform/time/easing.hpp"
#include "platform/time/timers.hpp"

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
    std::string state;      // "waitForTrans", "run", ...
};

// The callbacks the play scene hands to `init`. Every one may be left empty.
struct charInitParams {
    double feetDistFromBot = 190;
    std::function<bool(std::string_view bpName)> randMutate;
    std::optional<bool> mutateOnTouch;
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

// The scene's shadow: a group whose first child is the shadow image.
struct CharShadow {
    platform::Ref<platform::Group> group;
    platform::Ref<platform::DisplayObject> image;
    double maxW = 1100;
    double normalYsc = 1;
    double minWidth = 650;
};

struct initCharParams {
    CharShadow shadow;
    double dnaH = 0;
};

struct CharGroups {
    platform::Ref<platform::Group> charGroup;
    platform::Ref<platform::Group> headGr;
    platform::Ref<platform::Group> bodyGr;
};

struct CurPartQuery {
    std::string id;
    int num = 1;
};

struct PartPos {
    double x = 0;
    double y = 0;
    std::optional<platform::Bounds> bounds;
};

struct FitParams {
    std::string key;
    platform::DisplayObject* newObj = nullptr;
    platform::DisplayObject* oldObj = nullptr;
    bool instant = false;
    double del = 0;
};

// What differs between a part's live id and its staged one.
struct Changes {
    bool graphic = true;
    bool color = true;
    bool scale = true;
};

struct EyePlaceParams {
    std::optional<characters::EyePosTable> posTable;
    double offsetDel = 0;
    double offsetDur = 0;
    bool fromEyeCreation = false;
    bool thereAreOlds = false;
};

struct MouthPlaceParams {
    double scRatio = 1;
    double yOffset = 0;
    double dur = 200;
    double del = 0;
    platform::DisplayObject* face = nullptr;
};

struct PiecePlaceParams {
    std::optional<std::vector<characters::PosEntry>> posTable;
    double sc = 1;
    double offsetDel = 0;
    bool hide = false;
};

struct GrowEyesParams {
    double dur = 60;
    int times = 6;
    double sc = 1.4;
};

// A request to watch something: one object, or one drawn from a list at every look.
struct FollowRequest {
    platform::Ref<platform::DisplayObject> obj;
    std::optional<std::vector<platform::Ref<platform::DisplayObject>>> objTable;
    std::function<bool(platform::DisplayObject&)> validateObj;
    std::optional<platform::Ref<platform::DisplayObject>> checkId;
    bool whenFree = false;
    std::optional<double> lookDur;  // frames; present: the follow looks and pauses in turn
    std::optional<double> pauseDur;
    std::optional<int> lookTimes;
    bool skipHead = false;
    bool skipLids = false;
};

// The follow that runs: the request, its chosen target and where it stands in its cycle.
struct FollowState {
    FollowRequest request;
    platform::Ref<platform::DisplayObject> obj;
    int lookCount = 1;
    bool paused = false;
    bool justPaused = false;
    int frame = 0;
    int lookDur = 0, pauseDur = 0;
    double lookDurOrig = 0, pauseDurOrig = 0;
    [[nodiscard]] bool timed() const { return request.lookDur.has_value(); }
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

// The creature rig for one visit of the play scene: it builds the creature's display tree from
// the rows of its six parts, swaps a part with its morph, fits the creature to the screen and
// answers the getters the sequencer, the toys and the scene use. Every transition it starts is
// stored on one of the creature's objects, every timer dies with the rig.
class character {
  public:
    explicit character(RigServices services);
    ~character();
    character(const character&) = delete;
    character& operator=(const character&) = delete;

    void init(charInitParams params);
    CharGroups createInitCharacter(const initCharParams& params);
    void setGlobalPart(std::optional<std::string_view> part);
    bool switchPart(const Props& row);
    void endOfInitChar(std::string_view part);
    void showCharFirstTime();
    void destroy();

    // Getters.
    [[nodiscard]] platform::Group* getChar() const { return char_.get(); }
    [[nodiscard]] std::optional<double> getChar(std::string_view field) const;
    // The live slot of a part: its object and id (empty, with a report, for a part it does not serve).
    [[nodiscard]] characters::PartSlot getCurPart(const CurPartQuery& q) const;
    [[nodiscard]] PartPos getCurPartPos(const CurPartQuery& q, bool bounds = false) const;
    [[nodiscard]] const PartTables& curParts() const { return curParts_; }
    [[nodiscard]] const PartTables& nextParts() const { return nextParts_; }
    [[nodiscard]] std::optional<std::string_view> curGlobalPart() const;
    [[nodiscard]] bool buildMode() const { return buildMode_; }
    [[nodiscard]] const PartModules& partModules() const { return modules_; }
    [[nodiscard]] const std::array<Props, 6>& lastProps() const { return lastProps_; }

    // The groups the pose player animates.
    [[nodiscard]] platform::Group* liftGr() const { return liftGr_.get(); }
    [[nodiscard]] platform::Group* bodyGr() const { return bodyGr_.get(); }
    [[nodiscard]] platform::Group* headNeckGr() const { return headNeckGr_.get(); }
    [[nodiscard]] platform::Group* headGr() const { return headGr_.get(); }
    [[nodiscard]] const CharShadow& shadow() const { return shadow_; }
    [[nodiscard]] CharState& charState() const;
    [[nodiscard]] bool eyesRebuilt() const { return eyesRebuilt_; }
    void clearEyesRebuilt() { eyesRebuilt_ = false; }
    [[nodiscard]] double animShadowRatio() const { return animShadowRatio_; }
    void setAnimShadowRatio(double r) { animShadowRatio_ = r; }

    void toggleCharVisible(bool flag);
    void resetPos(bool animated = false, std::function<void()> done = {});
    bool fitCharToScreen(const FitParams& p);
    void growEyes(const GrowEyesParams& p = {});

    // The shadow width under a creature of scale `charSc` (default: its own).
    [[nodiscard]] double calcShadowSc(std::optional<double> charSc = {},
                                      const std::optional<Props>& torsoID = {}) const;
    void bounceShadow(double charSc);

    // Eye following.
    void setFollowData(std::optional<FollowRequest> request);
    [[nodiscard]] platform::DisplayObject* getFollowObj() const;
    // One step of the follow, once per applied clip frame.
    void followFrame();
    [[nodiscard]] const std::optional<FollowState>& followState() const { return follow_; }
    [[nodiscard]] bool followJustEnded() const { return followJustEnded_; }
    void clearFollowJustEnded() { followJustEnded_ = false; }

    // Eye-placement helpers shared by the face morph and the fit.
    [[nodiscard]] bool areEyesBehindFace() const;
    void setEyesMeasurePos(bool newPos);
    void placeEyes(const EyePlaceParams& p);

  private:
    // Selection and switching.
    void unloadPart(std::string_view part);
    void loadPart(std::string_view part);
    [[nodiscard]] bool rowValid(std::string_view part, const Props& row) const;
    [[nodiscard]] Changes getPartChanges(std::string_view key, const std::string& nextType,
                                         const std::string& nextColorType, std::optional<double> nextSc = {}) const;
    void switchHead(const Props& row);
    void playSwitchReaction(std::string_view part, bool firstMouth);
    void reorderCharParts(std::string_view part);
    void putRun(platform::Group& group, std::span<characters::PartSlot> slots, platform::DisplayObject* ref,
                bool above);
    void arrangeArms();

    // Mouth.
    void switchMouth();
    void adjustMouth(const MouthPlaceParams& p = {});

    // Torso.
    void switchTorso();
    void updateArmHoles(bool instant);
    void shadowHeightRule();

    // Limbs.
    void switchLimbs(bool arms);
    platform::Group* buildLimb(bool arms, int slot, const std::string& type);
    void placeArms(bool instant);
    void placeLegs();
    void tintLimb(bool arms, platform::DisplayObject& obj, const std::string& colorType);
    void liftBody(double delay, double liftY);

    // Face.
    void switchFace(const Changes& changes);
    void faceMorph(platform::Image& old, platform::Image& fresh);
    void faceMorphEnd(platform::Image* newFace, const std::string& endColor);
    void recolourEyesForFace(const std::string& faceColor);

    // Neck and nose.
    void switchNeck(const Changes& changes);
    void switchNose(const Changes& changes, bool faceChangeGraphic);
    void adjustNose(const PiecePlaceParams& p = {});

    // Ears and hair.
    void switchEars(const Changes& changes, bool faceChangeGraphic);
    void adjustEars(const PiecePlaceParams& p);
    void removeOldEars(const std::vector<platform::DisplayObject*>& olds, bool faceChangeGraphic);
    void switchHair(const Changes& changes, bool faceChangeGraphic);
    void adjustHair(const PiecePlaceParams& p = {});
    void removeOldPieces(const std::vector<platform::DisplayObject*>& olds, bool faceChangeGraphic, bool slide);
    void placePiece(platform::DisplayObject& piece, double x, double y, double rot, double sc, bool turn,
                    double offsetDel, bool hide);

    // Eyes.
    void switchEyes();
    platform::Group* buildEye(const characters::EyeElement& element);
    bool tintEye(platform::DisplayObject& eye, const EyeTint& tint);
    void removeEyes(const std::vector<platform::DisplayObject*>& olds);
    void setEyeLids(platform::DisplayObject& eye, double topMaskY);

    // Following.
    platform::DisplayObject* pickFollowObj(const FollowRequest& r);
    void stopFollow();
    void randomizeFollowDurs();
    void eyesFollowObj(platform::DisplayObject* target, bool skipLids, bool skipHead);
    void eyeFollowObj(int slot, platform::DisplayObject* target, bool skipLids, bool skipHead);

    // Making pieces.
    // A piece made on the stage's root, in no group of the creature yet.
    template <typename T, typename... Args>
    T* make(Args&&... args) {
        return stage().create<T>(nullptr, std::forward<Args>(args)...);
    }
    [[nodiscard]] platform::Stage& stage() const;
    platform::Image* makeImage(const characters::ImageLayer& layer);
    void prepare(platform::DisplayObject& obj, std::string_view mutatePart, bool hideInDark = true);
    void shrinkAway(platform::DisplayObject& obj, double toSc, double del, double dur, platform::Ease ease,
                    double fadeDel, double fadeDur);
    [[nodiscard]] characters::FaceElement* faceElement() const;
    [[nodiscard]] int randInt(int from, int to) const;
    void tint(platform::DisplayObject* obj, const std::string& colorType, bool anim, double dur = 250,
              double del = 0) const;

    RigServices s_;
    characters::Tinter tinter_;
    charInitParams params_;
    std::unique_ptr<platform::Lifetime> life_ = std::make_unique<platform::Lifetime>();
    bool buildMode_ = true;
    PartModules modules_;
    PartTables curParts_;
    PartTables nextParts_;
    std::array<Props, 6> lastProps_;
    std::optional<int> curGlobalPart_;
    bool eyesRebuilt_ = false;
    std::optional<FollowState> follow_;
    bool followJustEnded_ = false;
    double animShadowRatio_ = 1;
    double charMaxH_ = 0;
    double charScCap_ = 1;
    CharShadow shadow_;
    platform::Ref<platform::Group> char_, liftGr_, bodyGr_, headNeckGr_, headGr_;
    // What the last switch hands to the z-order step.
    struct Extras {
        std::vector<platform::Ref<platform::DisplayObject>> face;
        std::vector<platform::Ref<platform::DisplayObject>> nose;
        std::vector<platform::Ref<platform::DisplayObject>> hair;
        std::array<platform::Ref<platform::DisplayObject>, 4> arms;
    } extras_;
};

}  // namespace creature
