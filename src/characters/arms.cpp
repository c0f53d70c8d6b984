/*
 * Describes the arm types in one static table and turns a row into an element with picture paths,
 * sizes, pivots and joint offsets. armTypes, knows and getElement all use that table, so a type
 * listed by one is accepted by the others. setId fills the four arm slots from an id's type and
 * colour fields. The LimbCatalogue methods at the end hold no arm data and ask knows whether a
 * type exists.
 */
#include "characters/limbs.hpp"

#include <array>

#include "characters/palette.hpp"

namespace characters {
namespace {

// The rows fill this by position, so field order matters: size, pivot as a fraction of that size,
// then the offset of this segment's pivot from the pivot of the segment above it. In T1 the hand's
// 0, 196 counts from the lower arm's pivot.
struct Seg {
    double w = 0, h = 0;
    std::optional<double> anchorX, anchorY;
    double x = 0, y = 0;
};

struct ArmRow {
    std::string_view type;
    Seg top;
    double holeSc;
    std::optional<Seg> bot;
    std::optional<Seg> hand;
    bool topBlack;
    bool botBlack;
    bool isWing;
};

// Marks an anchor left unset, so that a row can give anchorY without anchorX.
constexpr std::optional<double> no{};

const std::vector<ArmRow>& armRows() {
    static const std::vector<ArmRow> rows = [] {
        // T18 to T20 repeat the measures of T7 to T9 and differ in the black flags, so a change to
        // one of these segments alters both types.
        const Seg t7{117, 284, 0.85, 0.06}, t7b{192, 305, 0.3, 0.07, -38, 245}, t7h{151, 158, 0.37, 0.13, 30, 225};
        const Seg t8{68, 270, 0.52, 0.08}, t8b{84, 274, 0.53, 0.07, 0, 235}, t8h{85, 77, 0.55, 0.2, 0, 240};
        const Seg t9{90, 277, 0.62, 0.1}, t9b{164, 296, no, 0.07, -20, 237}, t9h{153, 117, 0.4, 0.15, -10, 240};
        return std::vector<ArmRow>{
            {"T0", {35, 82, 0.43, 0.05}, 0.1, {}, {}, true, false, false},
            {"T1",
             {51, 213, 0.5, 0.1},
             0.8,
             Seg{50, 224, no, 0.08, -5, 170},
             Seg{104, 116, 0.45, 0.1, 0, 196},
             false,
             false,
             false},
            {"T2",
             {28, 141, no, 0.06},
             0.5,
             Seg{28, 141, 0.5, 0.07, 0, 115},
             Seg{92, 89, no, 0.1, 0, 124},
             false,
             false,
             false},
            {"T3",
             {39, 305, 0.3, 0.04},
             0.53,
             Seg{33, 208, no, 0.07, 8, 278},
             Seg{108, 83, 0.43, 0.12, -2, 188},
             false,
             false,
             false},
            {"T4", {81, 277, 0.6, 0.11}, 1.13, Seg{154, 328, 0.46, 0.05, -20, 225}, {}, false, false, false},
            {"T5",
             {45, 222, no, 0.1},
             0.84,
             Seg{45, 149, no, 0.1, -3, 182},
             Seg{145, 194, 0.7, 0.07, 0, 119},
             false,
             false,
             false},
            {"T6", {81, 277, 0.6, 0.11}, 1.13, Seg{171, 341, 0.4, 0.05, -21, 233}, {}, false, false, false},
            {"T7", t7, 0.7, t7b, t7h, false, false, false},
            {"T8", t8, 0.93, t8b, t8h, false, false, false},
            {"T9", t9, 1.08, t9b, t9h, false, false, false},
            {"T10",
             {76, 279, no, 0.1},
             1.15,
             Seg{73, 264, no, 0.07, 0, 245},
             Seg{111, 107, no, 0.1, 0, 238},
             false,
             false,
             false},
            {"T11", {82, 281, 0.33, 0.05}, 0.77, {}, {}, false, false, false},
            {"T12", {80, 280, 0.35, 0.05}, 0.72, {}, {}, false, false, false},
            {"T13", {68, 232, 0.8, 0.04}, 0.65, {}, {}, false, false, false},
            {"T14", {262, 330, 0.18, 0.09}, 1.1, {}, {}, false, false, false},
            {"T15", {189, 501, 0.71, 0.04}, 0.92, {}, {}, false, false, true},
            {"T16", {156, 427, 0.65, 0.03}, 0.92, {}, {}, false, false, true},
            {"T17", {159, 479, no, 0.07}, 0.92, {}, {}, false, false, true},
            {"T18", t7, 0.7, t7b, t7h, true, true, false},
            {"T19", t8, 0.93, t8b, t8h, true, true, false},
            {"T20", t9, 1.08, t9b, t9h, true, true, false},
            {"T21", {280, 486, 0.54, 0.05}, 0.92, {}, {}, false, false, true},
        };
    }();
    return rows;
}

// The pointer stays valid for the rest of the run, since the table is built once and not changed
// afterwards.
const ArmRow* findArm(std::string_view type) {
    for (const ArmRow& row : armRows())
        if (row.type == type) return &row;
    return nullptr;
}

LimbSegment segmentOf(const Seg& seg, std::string photo) {
    LimbSegment out;
    out.photo = std::move(photo);
    out.w = seg.w, out.h = seg.h, out.anchorX = seg.anchorX, out.anchorY = seg.anchorY;
    out.x = seg.x, out.y = seg.y;
    return out;
}

}  // namespace

std::vector<std::string> armTypes() {
    std::vector<std::string> types;
    for (const ArmRow& row : armRows()) types.emplace_back(row.type);
    return types;
}

void ArmsCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    // The current parts get ids that are present but hold empty strings; the next parts get a
    // default entry.
    curParts.arms = shownSlots();
    nextParts.arms = LimbsEntry{};
}

bool ArmsCatalogue::knows(std::string_view type) const {
    return findArm(type) != nullptr;
}

void ArmsCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.arms) parts.arms.emplace();
    auto& slots = parts.arms->slots;
    // The id holds type, colour, type, colour, counted from 1: fields 1 and 2 go to slot 0, fields
    // 3 and 4 to slot 2. copyID pairs slot 0 with 1 and slot 2 with 3, so it must run after each
    // assignment.
    slots[0].id = Props{std::string(typeField(id, 1)), palette::getDarkColorType(field(id, 2), true)};
    palette::copyID(slots[0], slots[1]);
    slots[2].id = Props{std::string(typeField(id, 3)), palette::getDarkColorType(field(id, 4))};
    palette::copyID(slots[2], slots[3]);
}

std::optional<ArmElement> ArmsCatalogue::getElement(std::string_view type) const {
    const ArmRow* row = findArm(type);
    if (row == nullptr) {
        reportNotFound("Arm", type);
        return std::nullopt;
    }
    // File names come from the requested type, so T18 has its own pictures, such as
    // characters/arms/T18_top_arm.png, although it shares T7's measures.
    const std::string base = "characters/arms/" + std::string(type);
    ArmElement e;
    e.top = segmentOf(row->top, base + "_top_arm.png");
    if (row->bot) e.bot = segmentOf(*row->bot, base + "_bot_arm.png");
    if (row->hand) e.hand = segmentOf(*row->hand, base + "_hand_arm.png");
    e.holeSc = row->holeSc;
    if (row->topBlack) e.topPngColor = "BLACK";
    if (row->botBlack) e.botPngColor = "BLACK";
    e.isWing = row->isWing;
    return e;
}

LimbsEntry LimbCatalogue::shownSlots() {
    LimbsEntry shown;
    for (PartSlot& slot : shown.slots) slot.id = Props{"", ""};
    return shown;
}

bool LimbCatalogue::checkValidId(const Props& props) const {
    const std::optional<std::string_view> a = field(props, 1), b = field(props, 3);
    const auto known = [this](std::optional<std::string_view> t) { return t && (t->empty() || knows(*t)); };
    // Both types must be present, each empty or known, and not both empty: T3 with an empty second
    // type passes, two empty types are refused. Testing known first also guards the dereferences
    // of a and b.
    if (known(a) && known(b) && !(a->empty() && b->empty())) return true;
    reportRefusal(refusal(), {a.value_or(""), b.value_or("")});
    return false;
}

}  // namespace characters
