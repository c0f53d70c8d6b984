#pragma once

#include <array>
#include <string>

#include "creature/rig/framing.hpp"
#include "creature/rig/rig_kit.hpp"

namespace creature {

// The torso and the arms and legs that hang on it.
class Body {
  public:
    Body(RigKit& kit, Framing& framing) : kit_(kit), framing_(framing) {}

    void switchTorso();
    void switchLimbs(bool arms);
    // Restacks the body group (torso, arms) or the root (legs) after a switch of that part.
    void stackTorso();
    void stackLegs();
    void stackArms();
    // Forgets the arms that are shrinking away, once they are stacked.
    void clearLeftovers() { oldArms_ = {}; }

  private:
    void updateArmHoles(bool instant);
    platform::Group* buildLimb(bool arms, int slot, const std::string& type);
    void placeArms(bool instant);
    void placeLegs();
    void tintLimb(bool arms, platform::DisplayObject& obj, const std::string& colorType);
    void liftBody(double delay, double liftY);
    void arrangeArms();

    RigKit& kit_;
    Framing& framing_;
    // The arms a switch replaced, by slot, while they shrink away.
    std::array<platform::Ref<platform::DisplayObject>, 4> oldArms_;
};

}  // namespace creature
