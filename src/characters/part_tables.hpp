#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/display/object.hpp"

namespace characters {

// A property row, or the slice of one that a part keeps as its id: strings, the type first. A
// missing field is simply absent, so a list may be shorter than its slice.
using Props = std::vector<std::string>;

// Field n (1-based) of a row, or none past its end.
inline std::optional<std::string_view> field(const Props& row, std::size_t n) {
    if (n == 0 || n > row.size()) return std::nullopt;
    return std::string_view(row[n - 1]);
}

// One display object of a part, with the id it shows (multi-object parts keep the id per slot
// only for arms and legs).
struct PartSlot {
    platform::Ref<platform::DisplayObject> obj;
    std::optional<Props> id;
};

// A part drawn as one object: neck, nose, torso, mouth.
struct SingleEntry {
    platform::Ref<platform::DisplayObject> obj;
    std::optional<Props> id;
};

struct FaceEntry {
    platform::Ref<platform::DisplayObject> obj;
    std::optional<Props> id;
    std::optional<std::string> colorType;
};

struct EarsEntry {
    std::optional<Props> id;
    std::optional<double> sc;
    std::array<PartSlot, 2> slots;
};

struct HairEntry {
    std::optional<Props> id;
    std::optional<int> total;
    std::array<PartSlot, 6> slots;
};

struct EyesEntry {
    std::optional<Props> id;
    std::optional<int> total;
    std::optional<std::vector<std::string>> colorTypeTb;
    std::array<PartSlot, 6> slots;
    // Written by the rig from the shown eye type.
    std::optional<std::string> category;
    std::optional<double> mainX_L, mainX_R, maskOpenY, maskCloseY;
    std::optional<double> irisMinX, irisMaxX, irisMinY, irisMaxY;
};

// Arms and legs: four slots, pair 1 on slots 1 and 2, pair 2 on slots 3 and 4.
struct LimbsEntry {
    std::array<PartSlot, 4> slots;
};

// One of the rig's two part tables: what the creature shows (`curParts`) or what the last
// `setId` staged (`nextParts`). Each catalogue's `init` creates its own entry.
struct PartTables {
    std::optional<FaceEntry> face;
    std::optional<SingleEntry> neck;
    std::optional<SingleEntry> nose;
    std::optional<EarsEntry> ears;
    std::optional<HairEntry> hair;
    std::optional<EyesEntry> eyes;
    std::optional<SingleEntry> mouth;
    std::optional<SingleEntry> torso;
    std::optional<LimbsEntry> arms;
    std::optional<LimbsEntry> legs;
};

// The image fields every picture of a descriptor carries. Anchors are fractions, 0.5 when absent.
struct ImageLayer {
    std::string photo;
    double w = 0;
    double h = 0;
    std::optional<double> anchorX;
    std::optional<double> anchorY;

    [[nodiscard]] double pivotX() const { return anchorX.value_or(0.5); }
    [[nodiscard]] double pivotY() const { return anchorY.value_or(0.5); }
};

// A place in a part's frame: x may be absent in a hair position (then 0), rot absent is 0, and sc
// absent takes the list's own scale (eyes) or 1.
struct PosEntry {
    std::optional<double> x;
    double y = 0;
    std::optional<double> rot;
    std::optional<double> sc;
    friend bool operator==(const PosEntry&, const PosEntry&) = default;
};

}  // namespace characters
