#pragma once

#include <functional>
#include <optional>

#include "creature/rig/rig_kit.hpp"

namespace creature {

// The scene's shadow: a group whose first child is the shadow image.
struct CharShadow {
    platform::Ref<platform::Group> group;
    platform::Ref<platform::DisplayObject> image;
    double maxW = 1100;
    double normalYsc = 1;
    double minWidth = 650;
};

// The part whose switch asks for a new fit: it decides where the new object is measured and how
// the shadow follows.
enum class FitFor { whole, face, torso, legs, eyes };

struct FitParams {
    FitFor key = FitFor::whole;
    platform::DisplayObject* newObj = nullptr;
    platform::DisplayObject* oldObj = nullptr;
    bool instant = false;
    double del = 0;
};

// The creature on the screen: its scale within the room the scene leaves it, its place off and on
// the screen, and the shadow under it.
class Framing {
  public:
    explicit Framing(RigKit& kit) : kit_(kit) {}

    // The room above the feet and the DNA strip, and the shadow; before the first fit.
    void place(const CharShadow& shadow, double feetDistFromBot, double dnaH);
    void reset() { shadow_ = {}; }
    void resetPos(bool animated = false, std::function<void()> done = {});
    // Scales the creature to fit, measured in its neutral pose with only the new part counting;
    // true when the scale changes.
    bool fit(const FitParams& p);
    // The shadow width under a creature of scale `charSc` (default: its own).
    [[nodiscard]] double calcShadowSc(std::optional<double> charSc = {},
                                      const std::optional<Props>& torsoID = {}) const;
    void bounceShadow(double charSc);
    // The shadow is flat under the creature until its torso's puzzle is solved.
    void shadowHeightRule();

    [[nodiscard]] const CharShadow& shadow() const { return shadow_; }
    [[nodiscard]] double animShadowRatio() const { return animShadowRatio_; }
    void setAnimShadowRatio(double r) { animShadowRatio_ = r; }

  private:
    RigKit& kit_;
    CharShadow shadow_;
    double charMaxH_ = 0;
    double charScCap_ = 1;
    double animShadowRatio_ = 1;
};

}  // namespace creature
