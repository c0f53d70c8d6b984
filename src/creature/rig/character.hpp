#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "creature/rig/body.hpp"
#include "creature/rig/eye_follow.hpp"
#include "creature/rig/eyes.hpp"
#include "creature/rig/framing.hpp"
#include "creature/rig/head.hpp"
#include "creature/rig/rig_kit.hpp"
#include "creature/rig/rig_pieces.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"

namespace creature {

// Where the scene stands the creature: over its shadow, above the DNA strip.
struct CharPlacement {
    CharShadow shadow;
    double dnaH = 0;
};

struct CharGroups {
    platform::Ref<platform::Group> charGroup;
    platform::Ref<platform::Group> headGr;
    platform::Ref<platform::Group> bodyGr;
};

// A part as the toys ask for it: "mouth", "torso", "face", "eyes", "legs" or "arms", and the slot.
struct CurPartQuery {
    std::string id;
    int num = 1;
};

struct PartPos {
    double x = 0;
    double y = 0;
    std::optional<platform::Bounds> bounds;
};

// The creature rig for one visit of the play scene: it builds the creature's display tree from
// the rows of its six parts, swaps a part with its morph, fits the creature to the screen and
// answers the getters the sequencer, the toys and the scene use. It selects the part to switch and
// hands the switch to the body, the head or the eyes, then has the part restacked and asks for the
// reaction clip. Every transition it starts is stored on one of the creature's objects, every
// timer dies with the rig.
class character {
  public:
    explicit character(RigServices services);
    ~character();
    character(const character&) = delete;
    character& operator=(const character&) = delete;

    void init(charInitParams params);
    CharGroups createInitCharacter(const CharPlacement& placement);
    void setGlobalPart(std::optional<std::string_view> part);
    bool switchPart(const Props& row);
    void endOfInitChar(std::string_view part);
    void showCharFirstTime();
    void destroy();

    // Getters.
    [[nodiscard]] platform::Group* getChar() const { return kit_.root.get(); }
    [[nodiscard]] std::optional<double> getChar(std::string_view field) const;
    // The live slot of a part: its object and id (empty, with a report, for a part it does not serve).
    [[nodiscard]] characters::PartSlot getCurPart(const CurPartQuery& q) const;
    [[nodiscard]] PartPos getCurPartPos(const CurPartQuery& q, bool bounds = false) const;
    [[nodiscard]] const PartTables& curParts() const { return kit_.cur; }
    [[nodiscard]] const PartModules& partModules() const { return kit_.modules; }

    // The groups the pose player animates.
    [[nodiscard]] platform::Group* liftGr() const { return kit_.liftGr.get(); }
    [[nodiscard]] platform::Group* bodyGr() const { return kit_.bodyGr.get(); }
    [[nodiscard]] platform::Group* headNeckGr() const { return kit_.headNeckGr.get(); }
    [[nodiscard]] platform::Group* headGr() const { return kit_.headGr.get(); }
    [[nodiscard]] const CharShadow& shadow() const { return framing_.shadow(); }
    [[nodiscard]] CharState& charState() const { return kit_.charState(); }
    [[nodiscard]] bool eyesRebuilt() const { return eyes_.rebuilt(); }
    void clearEyesRebuilt() { eyes_.clearRebuilt(); }
    [[nodiscard]] double animShadowRatio() const { return framing_.animShadowRatio(); }
    void setAnimShadowRatio(double r) { framing_.setAnimShadowRatio(r); }

    void toggleCharVisible(bool flag);
    void resetPos(bool animated = false, std::function<void()> done = {});
    void growEyes(const GrowEyesParams& p = {}) { eyes_.grow(p); }

    // Eye following.
    void setFollowData(std::optional<FollowRequest> request) { follow_.set(std::move(request)); }
    [[nodiscard]] platform::DisplayObject* getFollowObj() const { return follow_.target(); }
    // One step of the follow, once per applied clip frame.
    void followFrame() { follow_.frame(); }
    [[nodiscard]] const std::optional<FollowState>& followState() const { return follow_.state(); }
    [[nodiscard]] bool followJustEnded() const { return follow_.justEnded(); }
    void clearFollowJustEnded() { follow_.clearJustEnded(); }

  private:
    void unloadPart(BodyPart part);
    void loadPart(BodyPart part);
    [[nodiscard]] bool rowValid(BodyPart part, const Props& row) const;
    void playSwitchReaction(BodyPart part, bool firstMouth);
    void restack(BodyPart part);

    RigKit kit_;
    Framing framing_{kit_};
    Eyes eyes_{kit_, framing_};
    Head head_{kit_, framing_, eyes_};
    Body body_{kit_, framing_};
    EyeFollow follow_{kit_};
    std::array<Props, 6> lastProps_;
    std::optional<BodyPart> curGlobalPart_;
};

}  // namespace creature
