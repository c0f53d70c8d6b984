#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/part_catalogue.hpp"

namespace characters {

struct IrisLayer : ImageLayer {
    // Added to the iris's travel bounds inside the white.
    std::optional<double> minXOffset, maxXOffset, minYOffset, maxYOffset;
};

struct LashLayer : ImageLayer {
    double x = 0;
    double y = 0;
    double rot = 0;
};

// One eye: a back layer (and lash) at the eye's origin, and a main group of white, iris and two
// lids at (mainX_L or mainX_R, mainY). The lids are copies of the white cut by a sliding mask.
struct EyeElement {
    ImageLayer back;
    ImageLayer white;
    IrisLayer iris;
    std::optional<LashLayer> lash;
    double mainY = 0;
    double mainX_L = 0;
    double mainX_R = 0;
    double maskSc = 1;
    double maskOpenY = 0;
    double maskCloseY = 0;
    std::string category;  // "tiny", "simpleL", "simpleS", "plokami" or "frog"
    bool backIsFront = false;
    std::optional<std::string> backPngColor, irisPngColor, whitePngColor, lidsPngColor, lashPngColor;

    // Eyes of these categories sit behind the face and take the face colour itself as "face".
    [[nodiscard]] bool behindFace() const { return category == "plokami" || category == "frog"; }
};

// The five eye colours in row order, after their defaults.
inline constexpr int eyeColorCount = 5;

class EyesCatalogue : public PartCatalogue {
  public:
    using PartCatalogue::PartCatalogue;
    [[nodiscard]] static std::string getMaskDir() { return "characters/eyes/"; }
    void init(PartTables& curParts, PartTables& nextParts) const override;
    [[nodiscard]] bool checkValidId(const Props& props) const override;
    void setId(PartTables& parts, const Props& id) const override;
    // The eyes give "" for a missing colour field.
    [[nodiscard]] std::string getColorType(const std::optional<Props>& id) const override;
    [[nodiscard]] std::optional<EyeElement> getElement(std::string_view type) const;
};

// The colour field cut at every "+" into its non-empty pieces, defaults for the missing ones:
// iris "NC", lash "NC", white "WHITE", back "face", lid "face".
std::vector<std::string> eyeColorTypes(std::optional<std::string_view> colors);
// The count field: absent or no number 1, at most 6, never below 0.
int eyeCount(std::optional<std::string_view> count);

std::vector<std::string> eyeTypes();

}  // namespace characters
