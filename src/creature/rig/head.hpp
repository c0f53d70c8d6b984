#pragma once

#include <array>
#include <string>

#include "creature/rig/eyes.hpp"
#include "creature/rig/framing.hpp"
#include "creature/rig/head_pieces.hpp"
#include "creature/rig/rig_kit.hpp"

namespace creature {

struct MouthPlaceParams;

// The head: the face and its morph, the neck and the mouth, and the order of everything in the
// head group (the pieces on the face and the eyes too).
class Head {
  public:
    Head(RigKit& kit, Framing& framing, Eyes& eyes) : kit_(kit), framing_(framing), eyes_(eyes), pieces_(kit) {}

    void switchHead(const Props& row);
    void switchMouth();
    // Restacks the head group after a switch of the head, the eyes or the mouth.
    void stack(BodyPart part);
    // Forgets the face, noses and hair that are going, once they are stacked.
    void clearLeftovers();

  private:
    void switchFace(const Changes& changes);
    void faceMorph(platform::Image& old, platform::Image& fresh);
    void faceMorphEnd(const std::string& endColor);
    void switchNeck(const Changes& changes);
    void adjustMouth(const MouthPlaceParams& p);

    RigKit& kit_;
    Framing& framing_;
    Eyes& eyes_;
    HeadPieces pieces_;
    // The old face and the morph's circle while the face morphs.
    std::array<platform::Ref<platform::DisplayObject>, 2> oldFace_;
};

}  // namespace creature
