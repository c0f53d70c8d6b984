/*
 * Holds the geometry and clip tuning of the leg types in one table and hands it out in three
 * forms: slot ids, drawable elements and movement factors. Every lookup by type goes through
 * findLeg, so a type exists exactly when it has a row. getElement turns a row into a LegElement,
 * LegTuning::of then copies the tuning out of that element, and the other LegTuning methods apply
 * it to a clip's frame values. Apart from that constant table no state is kept here: setId and
 * init write only to the part tables they are given.
 */
#include "characters/limbs.hpp"

#include <algorithm>

#include "characters/palette.hpp"

namespace characters {
namespace {

// Stands for an absent number in the table. It differs from 0: an absent anchor stays unset and an
// absent factor falls back to a default, while a 0 would be used as a value.
constexpr std::optional<double> no{};

// Filled by position: width, height, the two anchors, the joint in the segment above, then the
// rotation limit. {171, 105, no, 0.4, 0, 130, 40} is 171 by 105 with no anchorX, anchorY 0.4,
// joint at (0, 130) and maxRot 40.
struct Seg {
    double w = 0, h = 0;
    std::optional<double> anchorX, anchorY;
    double x = 0, y = 0;
    // Left out for thighs and shins, and set just for some feet; trailing members not given in a
    // row keep their defaults.
    std::optional<double> maxRot;
};

// One builder's geometry and tuning; the groups of three types that share a builder differ only
// in their foot pictures and painted colours.
struct LegRow {
    // The rows are filled by position, so a field added or moved here shifts the meaning of every
    // row below. Neighbours of the same type, such as perAnim and offsets, would swap without a
    // compile error. The views point at string literals, which live as long as the program.
    std::string_view type;
    double y, bodyGrOutY;
    Seg top;
    std::optional<Seg> bot;
    std::optional<Seg> foot;
    std::optional<double> legsHRatio;
    // Factors that replace legsHRatio for the named clips; they are not multiplied with it.
    PerClip perAnim;
    // Amounts added to the creature's y. A clip listed here skips both kinds of factor.
    PerClip offsets;
    std::optional<double> shadow;  // the same factor for "sleep", "snore" and "wakeUp"
    std::optional<double> xOffset;
    std::string_view topColor, botColor, footColor;
};

// Copied into the rows when legRows first runs, so that first call has to come after these maps
// are constructed.
const PerClip kSleepSnore06{{"sleep", 0.6}, {"snore", 0.6}};
const PerClip kSleepSnore08{{"sleep", 0.8}, {"snore", 0.8}};

// Builds an offsets table from values given by position, one for each clip name listed inside. A
// clip passed as `no` gets no entry, so creatureY goes on to the height factors for it.
PerClip skate(std::optional<double> idle, std::optional<double> jump, std::optional<double> jumpOn,
              std::optional<double> roll, std::optional<double> trick1, std::optional<double> trick2,
              std::optional<double> ballet) {
    PerClip out;
    const std::pair<const char*, std::optional<double>> entries[] = {
        {"skate_idle", idle},     {"skate_jump", jump},     {"skate_jumpOn", jumpOn}, {"skate_roll", roll},
        {"skate_trick1", trick1}, {"skate_trick2", trick2}, {"danceBallet", ballet}};
    // The test is for presence, not for a nonzero value, so an offset of 0 is stored. T14 has 0
    // for skate_jumpOn: a y of 100 stays 100 there, whereas without the entry its factor 0.12
    // would make it 12.
    for (const auto& [name, value] : entries)
        if (value) out.emplace(name, *value);
    return out;
}

// The table is built once, on the first call, and never changes afterwards, so the row pointers
// findLeg returns stay valid for the rest of the run.
const std::vector<LegRow>& legRows() {
    static const std::vector<LegRow> rows = [] {
        // Segments used by more than one row are named here, so an edit reaches all their users:
        // t1Top serves T1, T12 and T19, and t2Foot serves T2 to T7.
        const Seg t1Top{75, 279, no, 0.14};
        const Seg t2Top{97, 219, no, 0.1}, t2Bot{146, 181, no, 0.15, 0, 170}, t2Foot{171, 105, no, 0.4, 0, 130, 40};
        const Seg t5Top{96, 219, 0.5, 0.1}, t5Bot{146, 181, 0.5, 0.15, 0, 170};
        const Seg t21Top{152, 252, 0.53, 0.08}, t21Bot{191, 174, no, 0.15, 0, 192};
        const Seg t21Foot{215, 128, no, 0.2, 0, 125, 40};
        // T2 to T7 share these offsets. None is given for danceBallet, so that clip falls back to
        // their factor 0.7.
        const PerClip skate2to7 = skate(-27, -30, -15, -35, -25, -20, no);
        const PerClip skate24 = skate(no, -15, no, -15, no, no, no);
        // In the places of the lower segment and the foot, `{}` means that the leg has no such
        // segment, not one of zero size. In the two clip tables it means no entries, and an empty
        // colour name means none. Legs such as T10 and T11 have two segments, T0 and T15 a single
        // one.
        std::vector<LegRow> r{
            {"T0", -120, -70, {90, 140, 0.71, 0.08}, {}, {}, 0.07, {}, {}, no, no, "", "", ""},
            {"T1",
             -530,
             -530,
             t1Top,
             Seg{73, 264, no, 0.1, 0, 230},
             Seg{164, 86, 0.53, 0.2, 0, 230},
             no,
             {},
             {},
             no,
             no,
             "",
             "",
             ""},
            {"T2", -350, -340, t2Top, t2Bot, t2Foot, 0.7, kSleepSnore06, skate2to7, no, no, "BLACK", "BLACK", "BLACK"},
            {"T3", -350, -340, t2Top, t2Bot, t2Foot, 0.7, kSleepSnore06, skate2to7, no, no, "BLACK", "BLACK", "BLACK"},
            {"T4", -350, -340, t2Top, t2Bot, t2Foot, 0.7, kSleepSnore06, skate2to7, no, no, "BLACK", "BLACK", "BLACK"},
            {"T5", -350, -340, t5Top, t5Bot, t2Foot, 0.7, kSleepSnore06, skate2to7, no, no, "WHITE", "WHITE", "YELLOW"},
            {"T6", -350, -340, t5Top, t5Bot, t2Foot, 0.7, kSleepSnore06, skate2to7, no, no, "WHITE", "WHITE", "FUXIA"},
            {"T7", -350, -340, t5Top, t5Bot, t2Foot, 0.7, kSleepSnore06, skate2to7, no, no, "", "", ""},
            {"T8",
             -285,
             -270,
             {62, 177, no, 0.1},
             Seg{62, 162, no, 0.15, 0, 132},
             Seg{184, 63, no, 0.3, 0, 110},
             0.62,
             {},
             skate(-15, -15, -8, -25, -15, -15, no),
             0.9,
             no,
             "",
             "",
             ""},
            {"T9",
             -380,
             -380,
             {152, 252, 0.53, 0.08},
             Seg{192, 174, no, 0.15, 0, 192},
             Seg{196, 83, no, 0.2, 0, 125, 40},
             0.85,
             kSleepSnore06,
             skate(-8, -8, -4, -15, -8, -8, no),
             0.9,
             no,
             "",
             "",
             ""},
            {"T10",
             -520,
             -500,
             {166, 153, 0.9, 0.13},
             Seg{234, 456, 0.37, 0.07, -114, 94},
             {},
             0.9,
             {{"pullUp", 2.4}, {"pushDown", 2.4}, {"jumpBackLeft", 1.9}, {"jumpBackRight", 1.9}, {"danceHindi", 2}},
             skate(80, 65, 25, 80, 80, -50, 30),
             1.4,
             22,
             "",
             "",
             ""},
            {"T11",
             -384,
             -378,
             {94, 135, 0.21, 0.1},
             Seg{117, 304, 0.7, 0.07, 51, 102},
             {},
             0.3,
             {{"sleep", 1.4}, {"snore", 1.4}, {"danceFlamenco", 1}},
             skate(-52, -70, -10, -70, -55, 40, 35),
             no,
             -25,
             "",
             "",
             ""},
            {"T12",
             -565,
             -565,
             t1Top,
             Seg{73, 264, no, 0.01, 0, 230},
             Seg{164, 86, 0.53, 0.1, 0, 260},
             no,
             {},
             {},
             no,
             no,
             "",
             "",
             ""},
            {"T13",
             -316,
             -316,
             {61, 169, no, 0.1},
             Seg{82, 217, no, 0.12, 0, 125},
             {},
             0.58,
             kSleepSnore08,
             skate(no, -20, 10, -20, -5, no, 30),
             0.83,
             no,
             "",
             "",
             ""},
            {"T14",
             -190,
             -200,
             {48, 68, 0.21, 0.1},
             Seg{59, 152, 0.7, 0.08, 26, 50},
             {},
             0.12,
             {{"sleep", 0.8}, {"snore", 0.8}, {"danceFlamenco", 0.4}},
             skate(-15, -40, 0, -20, -35, -15, 30),
             0.7,
             no,
             "",
             "",
             ""},
            {"T15",
             -248,
             -228,
             {193, 277, no, 0.1},
             {},
             {},
             0.1,
             {{"danceFlamenco", 0.42}},
             skate(-25, -30, -10, -20, -15, -25, 30),
             0.65,
             no,
             "",
             "",
             ""},
            {"T16",
             -250,
             -250,
             {22, 155, no, 0.06},
             Seg{22, 122, no, 0.08, 0, 137},
             Seg{107, 28, no, no, 0, 105},
             0.61,
             {},
             skate(-15, -30, no, -25, -15, -15, no),
             0.75,
             no,
             "",
             "",
             ""},
            {"T17",
             -475,
             -475,
             {41, 259, no, 0.06},
             Seg{26, 254, no, 0.04, 0, 225},
             Seg{128, 41, 0.52, no, 0, 230},
             no,
             {},
             skate(10, 10, 18, 10, 10, 10, no),
             1.05,
             no,
             "",
             "",
             ""},
            {"T18",
             -323,
             -308,
             {22, 160, no, 0.08},
             Seg{22, 194, no, 0.05, 0, 135},
             Seg{146, 70, 0.9, 0.85, -3, 178},
             0.65,
             kSleepSnore08,
             skate(-10, -20, no, -20, -15, -10, no),
             no,
             no,
             "",
             "",
             ""},
            {"T19",
             -520,
             -520,
             t1Top,
             Seg{73, 264, no, 0.01, 0, 231},
             Seg{146, 70, 0.53, 0.15, 0, 230, 35},
             no,
             {},
             {},
             no,
             no,
             "",
             "",
             ""},
            {"T20",
             -365,
             -335,
             {118, 233, no, 0.07},
             Seg{61, 159, no, 0.2, 3, 205},
             Seg{73, 40, no, 0.2, 0, 130},
             0.85,
             {{"sleep", 0.7}, {"snore", 0.7}},
             skate(-15, -20, no, -20, -15, -15, 25),
             0.75,
             no,
             "",
             "",
             ""},
            {"T21", -420, -420, t21Top, t21Bot, t21Foot, 0.85, kSleepSnore06, {}, no, no, "WHITE", "WHITE", "YELLOW"},
            {"T22", -420, -420, t21Top, t21Bot, t21Foot, 0.85, kSleepSnore06, {}, no, no, "WHITE", "WHITE", "VERAMAN"},
            {"T23", -420, -420, t21Top, t21Bot, t21Foot, 0.85, kSleepSnore06, {}, no, no, "", "", ""},
            {"T24", -420, -420, t21Top, t21Bot, t21Foot, 0.85, kSleepSnore06, skate24, no, no, "BLACK", "BLACK",
             "BLACK"},
            {"T25", -420, -420, t21Top, t21Bot, t21Foot, 0.85, kSleepSnore06, skate24, no, no, "BLACK", "BLACK",
             "BLACK"},
            {"T26", -420, -420, t21Top, t21Bot, t21Foot, 0.85, kSleepSnore06, skate24, no, no, "BLACK", "BLACK",
             "BLACK"},
        };
        return r;
    }();
    return rows;
}

// Compares the whole name, case included, and gives null when no row matches, which includes an
// empty type.
const LegRow* findLeg(std::string_view type) {
    for (const LegRow& row : legRows())
        if (row.type == type) return &row;
    return nullptr;
}

// Anchors and maxRot are passed on as they are, so an absent one is still absent in the result and
// the choice of a default is left to whoever draws the segment.
LimbSegment segmentOf(const Seg& seg, std::string photo) {
    LimbSegment out;
    out.photo = std::move(photo);
    out.w = seg.w, out.h = seg.h, out.anchorX = seg.anchorX, out.anchorY = seg.anchorY;
    out.x = seg.x, out.y = seg.y, out.maxRot = seg.maxRot;
    return out;
}

// Turns the table's empty colour name into an absent value, so users of the element can test for
// presence alone.
std::optional<std::string> nameOrNone(std::string_view name) {
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

// A missing table and a table without the clip give the same answer, none, so callers need a
// single fallback. The find takes a string_view directly because PerClip compares with
// std::less<>.
std::optional<double> lookUp(const std::optional<PerClip>& table, std::string_view clip) {
    if (!table) return std::nullopt;
    const auto it = table->find(clip);
    if (it == table->end()) return std::nullopt;
    return it->second;
}

// Tiny legs hold the body group's downward clip move at this.
constexpr double kTinyMaxBodyGrY = 15;

}  // namespace

std::vector<std::string> legTypes() {
    std::vector<std::string> types;
    for (const LegRow& row : legRows()) types.emplace_back(row.type);
    return types;
}

// Groups of types share thigh and shin pictures: T3 gives T2, T6 gives T5, T22 gives T21 and T25
// gives T24, while T9 gives itself. T21 and T24 have the same geometry but separate pictures.
// After a leading T the text must start with a number, because std::stoi throws otherwise;
// getElement calls this only for types found in the table.
std::string legPictureType(std::string_view type) {
    // Kept as a lambda so that nothing is parsed until the length and the leading T have been
    // checked; substr(1) would throw on an empty type.
    const auto number = [&] { return std::stoi(std::string(type.substr(1))); };
    if (type.size() < 2 || type[0] != 'T') return std::string(type);
    const int n = number();
    if (n >= 2 && n <= 4) return "T2";
    if (n >= 5 && n <= 7) return "T5";
    if (n >= 21 && n <= 23) return "T21";
    if (n >= 24 && n <= 26) return "T24";
    return std::string(type);
}

// The current table starts with the slots the rig shows, the next one with an entry whose slots
// are still at their defaults.
void LegsCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    curParts.legs = shownSlots();
    nextParts.legs = LimbsEntry{};
}

bool LegsCatalogue::knows(std::string_view type) const {
    return findLeg(type) != nullptr;
}

// Writes one id for each pair and copies it to the pair's other slot, so the source slot must be
// filled before each copyID.
void LegsCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.legs) parts.legs.emplace();
    auto& slots = parts.legs->slots;
    const std::string type(typeField(id, 1));
    slots[0].id = Props{type, std::string(typeField(id, 2))};
    palette::copyID(slots[0], slots[1]);
    if (typeField(id, 3).empty()) {
        // Written even when there is no second pair, so an id left from an earlier row doesn't
        // survive in slots 2 and 3.
        slots[2].id = Props{"", "NC"};
    } else {
        slots[2].id = Props{type, palette::getDarkColorType(field(id, 2))};
    }
    palette::copyID(slots[2], slots[3]);
}

// An unknown type is reported and gives none; a known one gives a fresh element that owns its
// strings and tables.
std::optional<LegElement> LegsCatalogue::getElement(std::string_view type) const {
    const LegRow* row = findLeg(type);
    if (row == nullptr) {
        reportNotFound("Leg", type);
        return std::nullopt;
    }
    const std::string pictures = "characters/legs/" + legPictureType(type);
    LegElement e;
    e.y = row->y;
    e.bodyGrOutY = row->bodyGrOutY;
    e.top = segmentOf(row->top, pictures + "_top_leg.png");
    if (row->bot) e.bot = segmentOf(*row->bot, pictures + "_bot_leg.png");
    // The foot picture goes by the type itself, not by the picture type: T3 shows T2_top_leg.png
    // and T2_bot_leg.png, but T3_foot_leg.png.
    if (row->foot) e.foot = segmentOf(*row->foot, "characters/legs/" + std::string(type) + "_foot_leg.png");
    e.topPngColor = nameOrNone(row->topColor);
    e.botPngColor = nameOrNone(row->botColor);
    e.footPngColor = nameOrNone(row->footColor);
    e.legsHRatio = row->legsHRatio;
    // Empty tables are left absent in the element; lookUp treats both alike.
    if (!row->perAnim.empty()) e.legsHRatioPerAnim = row->perAnim;
    if (!row->offsets.empty()) e.legsOffsetYPerAnim = row->offsets;
    if (row->shadow)
        e.shadowScRatio = PerClip{{"sleep", *row->shadow}, {"snore", *row->shadow}, {"wakeUp", *row->shadow}};
    e.xOffset = row->xOffset;
    // The comma keeps both assignments under the condition. This maxRot belongs to the whole leg
    // and is separate from the foot segment's.
    if (type == "T0") e.maxRot = 0, e.isTiny = true;
    return e;
}

// Copies the values, so the tuning may outlive the element. The braces fill LegTuning by position
// and three members have the same type, so their order must match the struct.
LegTuning LegTuning::of(const std::optional<LegElement>& slot1) {
    if (!slot1) return {};
    return {slot1->legsHRatio, slot1->legsHRatioPerAnim, slot1->legsOffsetYPerAnim, slot1->shadowScRatio,
            slot1->isTiny};
}

// The order of the tests matters: an offset applies whatever the sign of y, and only then are rest
// and upward moves let through unscaled. For T2, skate_idle turns 100 into 73, sleep turns it into
// 60 and a clip with no entry into 70. For T1, which has no tuning, it stays 100.
double LegTuning::creatureY(std::string_view clip, double y) const {
    if (const std::optional<double> offset = lookUp(legsOffsetYPerAnim, clip)) return y + *offset;
    if (y <= 0) return y;
    return y * lookUp(legsHRatioPerAnim, clip).value_or(legsHRatio.value_or(1));
}

// With tiny legs 40 becomes 15, while 10 and -20 stay as they are.
double LegTuning::bodyGroupY(double y) const {
    if (isTiny && y > 0) return std::min(y, kTinyMaxBodyGrY);
    return y;
}

// For T13 a largest of 100 becomes 83 in sleep; with a smallest of 90 the result is 90, so the
// range never turns upside down.
double LegTuning::shadowLargest(std::string_view clip, double largest, double smallest) const {
    return std::max(smallest, largest * lookUp(shadowScRatio, clip).value_or(1));
}

}  // namespace characters
