#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/part_catalogue.hpp"

namespace characters {

// The eyes of one count: one entry an eye, left to right, and the scale of every eye whose entry
// gives none.
struct EyePosList {
    std::vector<PosEntry> entries;
    std::optional<double> sc;
    friend bool operator==(const EyePosList&, const EyePosList&) = default;
};

// Where one to six eyes sit: `at(n)` is the list for n eyes.
struct EyePosTable {
    std::array<EyePosList, 6> lists;
    [[nodiscard]] EyePosList& at(int count) { return lists.at(static_cast<std::size_t>(count - 1)); }
    [[nodiscard]] const EyePosList& at(int count) const { return lists.at(static_cast<std::size_t>(count - 1)); }
    friend bool operator==(const EyePosTable&, const EyePosTable&) = default;
};

using HairPosList = std::vector<PosEntry>;

struct HairPosRequest {
    std::string type;  // the hair type, "" without hair
    int total = 0;     // its tuft count
};

// A face's picture and the geometry of the whole head, in the head frame: origin at the picture's
// anchor point, y downward. The two position operations read only constant tables, so a kept
// descriptor answers them whether or not a catalogue still exists.
struct FaceElement {
    std::string type;
    std::string photo;
    double w = 0;
    double h = 0;
    double anchorY = 0.95;
    std::string size;  // "small", "medium" or "large": the creature's voice
    std::optional<std::string> pngColor;
    std::optional<double> maxHeadRot, maxNeckRot;
    std::optional<double> botRatioX, botRatioY;
    PosEntry mouthPos;
    PosEntry nosePos;
    PosEntry earPos;
    bool circleEyesAtBack = false;

    // The eye positions of an eye category ("simpleL" when none), completed by mirroring; a new
    // table on every call.
    [[nodiscard]] EyePosTable getEyePos(std::optional<std::string_view> category, const common::Log& log) const;
    // The hair tuft positions of a hair type, completed for its tuft count; a new list every call.
    [[nodiscard]] HairPosList getHairPos(const HairPosRequest& request, const common::Log& log) const;
};

class FaceCatalogue : public PartCatalogue {
  public:
    using PartCatalogue::PartCatalogue;
    void init(PartTables& curParts, PartTables& nextParts) const override;
    [[nodiscard]] bool checkValidId(const Props& props) const override;
    void setId(PartTables& parts, const Props& id) const override;
    [[nodiscard]] std::optional<FaceElement> getElement(std::string_view type) const;
};

// Completion by mirroring the left half into the right: for n eyes, entry k goes to entry
// n + 1 - k with x and rotation negated. A list of n entries stays as it is; a missing source is
// reported and takes a fallback point.
EyePosTable& autoCompleteEyePosTable(EyePosTable& pos, const common::Log& log);
HairPosList& autoCompleteHairPosTable(HairPosList& pos, int total, const common::Log& log);

std::vector<std::string> faceTypes();

// One eye list as the face pictures were fitted: the faces ("T12|T13" share), the categories of its
// set joined by '|' ("default" for the rest), the eye count, the list's scale and its given entries.
struct EyeListRow {
    std::string_view faces;
    std::string_view categories;
    int count;
    std::optional<double> sc;
    std::vector<PosEntry> positions;
};
const std::vector<EyeListRow>& eyeListRows();

}  // namespace characters
