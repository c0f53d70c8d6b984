/*
 * Turns a torso type into its picture and the points where arms, legs, neck and wings attach.
 * `findType` looks the type up in one constant table, which `checkValidId` uses to accept or
 * refuse a row and `getElement` uses to compute positions. The table measures heights from the
 * picture's centre, and `getElement` converts them to the body frame, whose zero is the hip line.
 * `init` has to create the current entry, while `setId` can create the staged one itself and
 * leaves validation to its caller.
 */
#include "characters/torso.hpp"

#include <array>

namespace characters {
namespace {

// One layout: sizes, how far the picture reaches below the hip line (K), sockets by row with the
// row's rise above the picture's centre, wing shifts, leg x and the neck point's rise.
struct Layout {
    std::string_view types;  // first type, then the black twin that shares it ("" when none)
    std::string_view twin;
    double w, h, k;
    double upperL, upperR, upperRise;
    double lowerL, lowerR, lowerRise;
    std::optional<double> wingTop, wingBot;
    double legA, legB, legC;
    double headRise;
    // One-pair sockets for the layouts whose single pair sits elsewhere.
    std::optional<double> onePairL, onePairR, onePairRise;
};

constexpr std::optional<double> no{};

// Rows are filled by position, so reordering the members of `Layout` changes what the numbers
// mean. The array size must match the rows: a spare element would have an empty type, which
// `findType` would match to an empty string.
constexpr std::array<Layout, 15> kLayouts{{
    {"T0", "", 70, 200, 0, -17, 21, 20, -10, 10, 0, no, no, 0, 30, 37, 75, no, no, no},
    {"T1", "T20", 696, 735, 160, -160, 160, 170, -230, 230, 60, -65, -32, 100, 53, 130, 330, -175, 175, 170},
    {"T2", "", 540, 665, 80, -55, 67, 170, -82, 94, 30, -30, -30, 62, 45, 110, 290, no, no, no},
    {"T3", "", 812, 884, 145, -193, 193, 250, -263, 263, 60, -40, -38, 110, 74, 190, 410, no, no, no},
    {"T4", "T18", 639, 704, 100, -150, 160, 225, -205, 215, 70, -50, -40, 90, 60, 150, 320, no, no, no},
    {"T5", "T15", 874, 938, 95, -200, 200, 250, -280, 280, 80, -35, -42, 100, 60, 140, 430, no, no, no},
    {"T6", "", 500, 715, 80, -65, 77, 235, -93, 105, 40, no, no, 50, 50, 110, 330, -75, 87, 235},
    {"T7", "T17", 749, 738, 90, -200, 212, 180, -270, 282, 50, -75, -55, 85, 45, 125, 330, no, no, no},
    {"T8", "", 551, 708, 80, -78, 74, 160, -143, 143, -3, -15, -15, 80, 50, 110, 310, no, no, no},
    {"T9", "", 455, 650, 80, -110, 110, 185, -160, 160, 85, -50, -10, 70, 40, 118, 290, -140, 140, 170},
    {"T10", "", 1087, 937, 95, -220, 192, 235, -405, 405, 30, -55, -50, 120, 53, 160, 435, no, no, no},
    {"T11", "T16", 1052, 937, 120, -192, 185, 235, -332, 332, 90, -60, -60, 120, 60, 175, 430, no, no, no},
    {"T12", "", 804, 591, 120, -200, 190, 95, -270, 260, -10, -100, -60, 80, 60, 140, 250, no, no, no},
    {"T13", "", 942, 784, 100, -220, 220, 180, -320, 320, 40, -60, -60, 130, 60, 160, 360, no, no, no},
    {"T14", "T19", 614, 754, 100, -160, 160, 195, -210, 210, 50, -65, -50, 50, 43, 110, 340, no, no, no},
}};

// T0's limits on how far a clip may move and turn the body group.
constexpr double kT0MaxBodyGrY = 40;
constexpr double kT0MaxBodyGrRot = 3;

// `layout` points into the constant table, so it stays valid for the whole run; null means no
// match.
struct Found {
    const Layout* layout = nullptr;
    bool twin = false;
};

Found findType(std::string_view type) {
    for (const Layout& layout : kLayouts) {
        if (layout.types == type) return {&layout, false};
        // The emptiness test keeps an empty type from matching the rows that have no twin.
        if (!layout.twin.empty() && layout.twin == type) return {&layout, true};
    }
    return {};
}

}  // namespace

std::vector<std::string> torsoTypes() {
    std::vector<std::string> types;
    // This list is built apart from the table: 15 first types plus the six twins T15 to T20 give
    // the 21 names, so a new layout needs a change here too.
    for (int n = 0; n <= 20; ++n) types.push_back("T" + std::to_string(n));
    return types;
}

void TorsoCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    // The shown torso starts with an id of two empty fields, the staged one with no id at all.
    curParts.torso = SingleEntry{.id = Props{"", ""}};
    nextParts.torso = SingleEntry{};
}

bool TorsoCatalogue::checkValidId(const Props& props) const {
    const std::string_view type = typeField(props, 1);
    if (!type.empty() && findType(type).layout != nullptr) return true;
    // Only the type is tested; the remaining fields of the row pass unchecked.
    reportRefusal("ERROR: in torso/checkValidId, type is wrong:", {type});
    return false;
}

void TorsoCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.torso) parts.torso.emplace();
    // Only the id is replaced, so a display object already in the entry stays.
    parts.torso->id = id;
}

std::optional<TorsoElement> TorsoCatalogue::getElement(std::string_view type) const {
    const Found found = findType(type);
    if (found.layout == nullptr) {
        reportNotFound("Torso", type);
        return std::nullopt;
    }
    const Layout& l = *found.layout;
    TorsoElement e;
    // The picture follows the requested type, not the row's first one: T20 loads its own file but
    // takes all of T1's measures.
    e.photo = "characters/torso/" + std::string(type) + "_torso.png";
    e.w = l.w, e.h = l.h;
    // This puts the picture's lower edge at y = k. For T1, -367.5 + 160 gives a centre of -207.5,
    // and half the height below that is 160.
    e.y = -(l.h / 2) + l.k;
    // Up is negative, so a rise is subtracted: T1's upper sockets lie at -207.5 - 170 = -377.5.
    // T8's lower rise of -3 puts its sockets just below the centre.
    std::vector<platform::Point> sockets{{l.upperL, e.y - l.upperRise},
                                         {l.upperR, e.y - l.upperRise},
                                         {l.lowerL, e.y - l.lowerRise},
                                         {l.lowerR, e.y - l.lowerRise}};
    // Either `armPos` alone is filled or both of the other lists are; `TorsoElement::sockets`
    // dereferences on that basis. A row that gives `onePairL` must also give `onePairR` and
    // `onePairRise`, which are read here without a test.
    if (l.onePairL) {
        e.armPos1Pair =
            std::vector<platform::Point>{{*l.onePairL, e.y - *l.onePairRise}, {*l.onePairR, e.y - *l.onePairRise}};
        e.armPos2Pairs = std::move(sockets);
    } else {
        e.armPos = std::move(sockets);
    }
    e.wingTopOffsetX = l.wingTop, e.wingBotOffsetX = l.wingBot;
    e.legPos1Pair = {{-l.legA, 0}, {l.legA, 0}};
    // With four legs, slots 1 and 2 take the inner places and 3 and 4 the outer ones, at ±53 and
    // ±130 for T1.
    e.legPos2Pairs = {{-l.legB, 0}, {l.legB, 0}, {-l.legC, 0}, {l.legC, 0}};
    e.headNeckPos = {0, e.y - l.headRise};
    if (found.twin || type == "T0") e.pngColor = "BLACK";
    if (type == "T0") e.maxBodyGrY = kT0MaxBodyGrY, e.maxBodyGrRot = kT0MaxBodyGrRot;
    return e;
}

}  // namespace characters
