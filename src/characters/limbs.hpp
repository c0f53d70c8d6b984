#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/part_catalogue.hpp"

namespace characters {

// One segment of an arm or leg. Its picture turns about its pivot (the anchors); a lower segment
// also tells where its joint lies in the frame of the segment above.
struct LimbSegment : ImageLayer {
    double x = 0;
    double y = 0;
    std::optional<double> maxRot;  // feet only
};

struct ArmElement {
    LimbSegment top;
    std::optional<LimbSegment> bot;
    std::optional<LimbSegment> hand;
    double holeSc = 1;  // the socket mark's scale under this arm
    std::optional<std::string> topPngColor, botPngColor;
    bool isWing = false;
};

using PerClip = std::map<std::string, double, std::less<>>;

struct LegElement {
    double y = 0;  // the hip in the creature frame (ground line at 0)
    LimbSegment top;
    std::optional<LimbSegment> bot;
    std::optional<LimbSegment> foot;
    std::optional<std::string> topPngColor, botPngColor, footPngColor;
    std::optional<double> maxRot;
    double bodyGrOutY = 0;
    std::optional<double> legsHRatio;
    std::optional<PerClip> legsHRatioPerAnim;
    std::optional<PerClip> legsOffsetYPerAnim;
    std::optional<PerClip> shadowScRatio;
    std::optional<double> xOffset;
    bool isTiny = false;
};

// Arms and legs: two pairs on four slots, the even slots mirrored. A row names a type (or "")
// for each pair in fields 1 and 3, and at least one of them.
class LimbCatalogue : public PartCatalogue {
  public:
    using PartCatalogue::PartCatalogue;
    [[nodiscard]] bool checkValidId(const Props& props) const override;
    [[nodiscard]] bool isFlip(int slot) const override { return isEvenSlot(slot); }

  protected:
    // The four slots the rig shows before anything is built.
    static LimbsEntry shownSlots();

  private:
    [[nodiscard]] virtual bool knows(std::string_view type) const = 0;
    [[nodiscard]] virtual std::string_view refusal() const = 0;
};

class ArmsCatalogue : public LimbCatalogue {
  public:
    using LimbCatalogue::LimbCatalogue;
    void init(PartTables& curParts, PartTables& nextParts) const override;
    void setId(PartTables& parts, const Props& id) const override;
    [[nodiscard]] std::optional<ArmElement> getElement(std::string_view type) const;

  private:
    [[nodiscard]] bool knows(std::string_view type) const override;
    [[nodiscard]] std::string_view refusal() const override { return "ERROR: in arms/checkValidId, type is wrong:"; }
};

class LegsCatalogue : public LimbCatalogue {
  public:
    using LimbCatalogue::LimbCatalogue;
    void init(PartTables& curParts, PartTables& nextParts) const override;
    void setId(PartTables& parts, const Props& id) const override;
    [[nodiscard]] std::optional<LegElement> getElement(std::string_view type) const;

  private:
    [[nodiscard]] bool knows(std::string_view type) const override;
    [[nodiscard]] std::string_view refusal() const override { return "ERROR: in legs/checkValidId, type is wrong:"; }
};

// The clip tuning a creature's legs give its moves, read from the leg on slot 1. A creature whose
// slot 1 is empty (a row with "" in field 1 and a second pair) has no tuning: every value passes
// unchanged.
struct LegTuning {
    std::optional<double> legsHRatio;
    std::optional<PerClip> legsHRatioPerAnim;
    std::optional<PerClip> legsOffsetYPerAnim;
    std::optional<PerClip> shadowScRatio;
    bool isTiny = false;

    static LegTuning of(const std::optional<LegElement>& slot1);
    // The creature's y for a clip frame: the clip's offset when it has one, else a downward move
    // times the clip's or the legs' factor.
    [[nodiscard]] double creatureY(std::string_view clip, double y) const;
    // The body group's y for a clip frame: tiny legs cap a downward move at 15.
    [[nodiscard]] double bodyGroupY(double y) const;
    // The largest extra shadow width of a clip's range, after the clip's factor, never below `smallest`.
    [[nodiscard]] double shadowLargest(std::string_view clip, double largest, double smallest) const;
};

std::vector<std::string> armTypes();
std::vector<std::string> legTypes();
// The type whose thigh and shin pictures a leg type shows.
std::string legPictureType(std::string_view type);

}  // namespace characters
