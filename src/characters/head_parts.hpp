#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/part_catalogue.hpp"

namespace characters {

// The head has no catalogue of its own: its 11-field row (face type and colour, neck type and
// colour, nose type and colour, ears type, colour and scale, hair type and colour) is shared by
// the five head catalogues, always asked in this order.
inline constexpr std::string_view headSubParts[] = {"face", "neck", "nose", "ears", "hair"};

// The slice of a head row that one head part keeps; none for a name that is no head part.
std::optional<Props> getHeadSubId(const Props& headRow, std::string_view subPart);

struct NeckElement : ImageLayer {
    double headPosY = 0;  // the head group's y above the neck's anchor
    std::optional<double> wRatio;
    std::optional<std::string> pngColor;
};

struct NoseElement : ImageLayer {
    bool atBack = false;
};

struct EarElement : ImageLayer {};

struct HairElement : ImageLayer {
    std::vector<int> flips;  // one entry a tuft: 1 as painted, -1 mirrored
    std::optional<bool> aboveFace;
    std::optional<std::string> pngColor;
};

class NeckCatalogue : public PartCatalogue {
  public:
    using PartCatalogue::PartCatalogue;
    void init(PartTables& curParts, PartTables& nextParts) const override;
    [[nodiscard]] bool checkValidId(const Props& props) const override;
    void setId(PartTables& parts, const Props& id) const override;
    [[nodiscard]] std::optional<NeckElement> getElement(std::string_view type) const;
};

// No nose type exists: only the empty one passes, and no nose is drawn.
class NoseCatalogue : public PartCatalogue {
  public:
    using PartCatalogue::PartCatalogue;
    void init(PartTables& curParts, PartTables& nextParts) const override;
    [[nodiscard]] bool checkValidId(const Props& props) const override;
    void setId(PartTables& parts, const Props& id) const override;
    [[nodiscard]] std::optional<NoseElement> getElement(std::string_view type) const;
};

class EarsCatalogue : public PartCatalogue {
  public:
    using PartCatalogue::PartCatalogue;
    void init(PartTables& curParts, PartTables& nextParts) const override;
    [[nodiscard]] bool checkValidId(const Props& props) const override;
    void setId(PartTables& parts, const Props& id) const override;
    [[nodiscard]] bool isFlip(int slot) const override { return isEvenSlot(slot); }
    [[nodiscard]] std::optional<EarElement> getElement(std::string_view type) const;
};

class HairCatalogue : public PartCatalogue {
  public:
    using PartCatalogue::PartCatalogue;
    void init(PartTables& curParts, PartTables& nextParts) const override;
    [[nodiscard]] bool checkValidId(const Props& props) const override;
    void setId(PartTables& parts, const Props& id) const override;
    [[nodiscard]] std::optional<HairElement> getElement(std::string_view type) const;
};

// Every type a catalogue knows, in order, for the contact sheets and the art checks.
std::vector<std::string> neckTypes();
std::vector<std::string> earTypes();
std::vector<std::string> hairTypes();

// A number read from text the way a row's numeric fields are: none when it is not one.
std::optional<double> readNumber(std::string_view text);

}  // namespace characters
