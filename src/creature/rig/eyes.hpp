#pragma once

#include <optional>
#include <string>
#include <vector>

#include "creature/rig/framing.hpp"
#include "creature/rig/rig_kit.hpp"

namespace creature {

struct EyePlaceParams {
    std::optional<characters::EyePosTable> posTable;
    double offsetDel = 0;
    double offsetDur = 0;
    bool fromEyeCreation = false;
    bool thereAreOlds = false;
};

struct GrowEyesParams {
    double dur = 60;
    int times = 6;
    double sc = 1.4;
};

// The eyes: building, colouring, placing on the face and removing them.
class Eyes {
  public:
    Eyes(RigKit& kit, Framing& framing) : kit_(kit), framing_(framing) {}

    void switchEyes();
    void grow(const GrowEyesParams& p);
    [[nodiscard]] bool behindFace() const;
    // Holds the eyes where the face's table puts them while the creature is measured, and back.
    void setMeasurePos(bool newPos);
    void place(const EyePlaceParams& p);
    // The eye colours that follow the face's, after a new face colour.
    void recolourForFace(const std::string& faceColor);

    // Set whenever an eye is built, until the pose player has taken note.
    [[nodiscard]] bool rebuilt() const { return rebuilt_; }
    void clearRebuilt() { rebuilt_ = false; }

  private:
    platform::Group* build(const characters::EyeElement& element);
    bool tint(platform::DisplayObject& eye, const EyeTint& tint);
    void remove(const std::vector<platform::DisplayObject*>& olds);

    RigKit& kit_;
    Framing& framing_;
    bool rebuilt_ = false;
};

}  // namespace creature
