/*
 * Serves the neck, nose, ears and hair of a head, and splits the head row they share with the
 * face. Its fields count from 1: face 1-2, neck 3-4, nose 5-6, ears 7-9, hair 10-11. headType
 * reads a part's type for checkValidId and getHeadSubId cuts the slice that setId stores, so the
 * two must agree on these numbers. The neck must name a known type, ears and hair may be empty,
 * and the nose accepts nothing but empty. No setId here checks the type, so validation is a
 * separate step before it.
 */
#include "characters/head_parts.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

#include "common/log.hpp"

namespace characters {
namespace {

struct NeckRow {
    std::string_view type;
    double w, h, anchorY, headPosY;
    std::optional<double> wRatio;
    std::string_view pngColor;
};

// T8 and T9 share their geometry but not their picture, since the file name comes from the type.
constexpr std::array<NeckRow, 10> kNecks{{
    {"T0", 39, 73, 0.95, 0, {}, "BLACK"},
    {"T1", 116, 198, 0.92, -105, 0.6, ""},
    {"T2", 60, 246, 0.92, -160, {}, ""},
    {"T3", 60, 147, 0.92, -110, {}, ""},
    {"T4", 66, 163, 0.92, -130, {}, ""},
    {"T5", 117, 230, 0.92, -135, 0.6, ""},
    {"T6", 18, 136, 0.92, -100, {}, ""},
    {"T7", 35, 106, 0.92, -70, {}, ""},
    {"T8", 74, 399, 0.92, -340, {}, "SKIN"},
    {"T9", 74, 399, 0.92, -340, {}, "SKIN"},
}};

struct EarRow {
    std::string_view type;
    double w, h, anchorX, anchorY;
};

constexpr std::array<EarRow, 8> kEars{{
    {"T1", 230, 235, 0.9, 0.1},
    {"T2", 261, 228, 0.8, 0.45},
    {"T3", 181, 218, 0.83, 0.4},
    {"T4", 109, 280, 0.87, 0.07},
    {"T5", 186, 139, 0.92, 0.78},
    {"T6", 148, 240, 0.85, 0.08},
    {"T7", 215, 111, 0.92, 0.18},
    {"T8", 83, 92, 0.92, 0.5},
}};

struct HairRow {
    std::string_view type;
    std::string_view picture;  // the type whose picture it shows
    double w, h;
    std::optional<double> anchorX, anchorY;
    // getElement copies the non-zero values in order, so {1, -1} gives a list of two. Slots a row
    // leaves out are filled with 0 by the language, and four is the most a row can hold.
    std::array<int, 4> flips;  // 0 ends the list
    bool aboveFace;
    std::string_view pngColor;
};

// T15 borrows the picture and size of T8 but has flips of its own. The size is written out twice,
// so a change to T8 has to be repeated there.
constexpr std::array<HairRow, 15> kHair{{
    {"T1", "T1", 20, 59, {}, 0.95, {1, 1, 1, 1}, false, ""},
    {"T2", "T2", 63, 154, {}, 0.95, {1}, false, ""},
    {"T3", "T3", 253, 88, 0.97, 0.4, {1, -1}, false, ""},
    {"T4", "T4", 99, 124, 0.96, 0.96, {1, -1}, false, ""},
    {"T5", "T5", 168, 146, 0.3, 0.96, {1}, false, ""},
    {"T6", "T6", 288, 149, {}, 0.96, {1}, false, ""},
    {"T7", "T7", 232, 229, 0.94, 0.85, {1, -1}, false, ""},
    {"T8", "T8", 77, 242, 0.63, 0.95, {-1}, false, ""},
    {"T9", "T9", 173, 179, {}, 0.9, {1}, true, "FUXIA"},
    {"T10", "T10", 173, 179, {}, 0.9, {1}, true, "CYAN"},
    {"T11", "T11", 134, 89, 0.9, {}, {1, -1}, true, "CYAN"},
    {"T12", "T12", 184, 307, 0.9, 0.94, {1, -1}, false, ""},
    {"T13", "T13", 132, 173, 0.93, 0.9, {1, -1}, false, ""},
    {"T14", "T14", 65, 140, {}, 0.93, {1, 1}, false, ""},
    {"T15", "T8", 77, 242, 0.63, 0.95, {1, -1}, false, ""},
}};

// Works for any table whose rows have a type. The table is taken by reference, so the returned
// pointer leads into the constant table and stays valid after the call.
template <typename Rows>
const auto* findRow(const Rows& rows, std::string_view type) {
    for (const auto& row : rows)
        if (row.type == type) return &row;
    // The cast is needed because the return type is deduced: a bare nullptr has a type of its own
    // that conflicts with the row pointer returned above.
    return static_cast<const typename Rows::value_type*>(nullptr);
}

template <typename Rows>
std::vector<std::string> typesOf(const Rows& rows) {
    std::vector<std::string> types;
    types.reserve(rows.size());
    for (const auto& row : rows) types.emplace_back(row.type);
    return types;
}

std::optional<std::string> nameOrNone(std::string_view name) {
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

// The head row's type field of a sub-part: "" when the row stops before it.
std::string_view headType(const Props& row, std::string_view subPart) {
    // A name other than neck, nose or ears falls through to field 10, the hair's type.
    const std::size_t n = subPart == "neck" ? 3 : subPart == "nose" ? 5 : subPart == "ears" ? 7 : 10;
    return typeField(row, n);
}

}  // namespace

std::optional<double> readNumber(std::string_view text) {
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    const char* begin = copy.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n') ++begin;
    if (*begin == '\0') return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t' || *end == '\n')) ++end;
    // The whole text has to be a number: 1.5 with spaces around it is read, 12px stops at the p
    // and is refused, and abc leaves end at begin. The finite test drops nan, inf and overflows
    // such as 1e999, so callers can round and clamp the result.
    if (end == begin || end == nullptr || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Props> getHeadSubId(const Props& headRow, std::string_view subPart) {
    std::size_t first = 0, count = 2;
    if (subPart == "face") {
        first = 1;
    } else if (subPart == "neck") {
        first = 3;
    } else if (subPart == "nose") {
        first = 5;
    } else if (subPart == "ears") {
        first = 7, count = 3;
    } else if (subPart == "hair") {
        first = 10;
    } else {
        return std::nullopt;
    }
    Props slice;
    // A short row yields a short slice: with 8 fields, the ears get fields 7 and 8 and the hair an
    // empty slice. That still counts as a value; only an unknown part name gives none.
    for (std::size_t n = first; n < first + count && n <= headRow.size(); ++n) slice.push_back(headRow[n - 1]);
    return slice;
}

std::vector<std::string> neckTypes() {
    return typesOf(kNecks);
}
std::vector<std::string> earTypes() {
    return typesOf(kEars);
}
std::vector<std::string> hairTypes() {
    return typesOf(kHair);
}

// Neck.

void NeckCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    curParts.neck = SingleEntry{.id = Props{"", ""}};
    nextParts.neck = SingleEntry{};
}

bool NeckCatalogue::checkValidId(const Props& props) const {
    const std::string_view type = headType(props, "neck");
    // Unlike ears and hair, a neck is required, so an empty type is refused.
    if (!type.empty() && findRow(kNecks, type) != nullptr) return true;
    reportRefusal("ERROR: in neck/checkValidId, type is wrong:", {type});
    return false;
}

void NeckCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.neck) parts.neck.emplace();
    // id is the whole head row here, not the neck's own two fields; the same holds for the other
    // parts below.
    parts.neck->id = getHeadSubId(id, "neck");
}

std::optional<NeckElement> NeckCatalogue::getElement(std::string_view type) const {
    const NeckRow* row = findRow(kNecks, type);
    if (row == nullptr) {
        reportNotFound("Neck", type);
        return std::nullopt;
    }
    NeckElement e;
    e.photo = "characters/neck/" + std::string(type) + "_neck.png";
    e.w = row->w, e.h = row->h, e.anchorY = row->anchorY;
    e.headPosY = row->headPosY;
    e.wRatio = row->wRatio;
    e.pngColor = nameOrNone(row->pngColor);
    return e;
}

// Nose.

void NoseCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    curParts.nose = SingleEntry{.id = Props{"", ""}};
    nextParts.nose = SingleEntry{};
}

bool NoseCatalogue::checkValidId(const Props& props) const {
    const std::string_view type = headType(props, "nose");
    // There is no nose table, so a head without a nose is the one accepted case, and getElement
    // below finds nothing for any type.
    if (type.empty()) return true;
    // The message keeps its historical spelling: log readers search for it.
    reportRefusal("ERROR: in mose/checkValidId, type is wrong:", {type});
    return false;
}

void NoseCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.nose) parts.nose.emplace();
    parts.nose->id = getHeadSubId(id, "nose");
}

std::optional<NoseElement> NoseCatalogue::getElement(std::string_view type) const {
    reportNotFound("Nose", type);
    return std::nullopt;
}

// Ears.

void EarsCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    curParts.ears = EarsEntry{.id = Props{"", ""}, .sc = 1};
    nextParts.ears = EarsEntry{};
}

bool EarsCatalogue::checkValidId(const Props& props) const {
    const std::string_view type = headType(props, "ears");
    if (type.empty() || findRow(kEars, type) != nullptr) return true;
    reportRefusal("ERROR: in ears/checkValidId, type is wrong:", {type});
    return false;
}

void EarsCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.ears) parts.ears.emplace();
    parts.ears->id = getHeadSubId(id, "ears");
    const std::optional<std::string_view> scale = field(id, 9);
    // The scale is field 9 of the whole row, the third of the ears' slice. A missing or unreadable
    // one gives 1, the value init also sets.
    parts.ears->sc = scale ? readNumber(*scale).value_or(1) : 1;
}

std::optional<EarElement> EarsCatalogue::getElement(std::string_view type) const {
    const EarRow* row = findRow(kEars, type);
    // An empty type ends here too and is reported, whereas the hair's getElement returns quietly
    // for it.
    if (row == nullptr) {
        reportNotFound("Ear", type, true);
        return std::nullopt;
    }
    EarElement e;
    e.photo = "characters/ears/" + std::string(type) + "_ear.png";
    e.w = row->w, e.h = row->h, e.anchorX = row->anchorX, e.anchorY = row->anchorY;
    return e;
}

// Hair.

void HairCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    curParts.hair = HairEntry{.id = Props{"", ""}, .total = 0};
    nextParts.hair = HairEntry{};
}

bool HairCatalogue::checkValidId(const Props& props) const {
    const std::string_view type = headType(props, "hair");
    if (type.empty() || findRow(kHair, type) != nullptr) return true;
    reportRefusal("ERROR: in hair/checkValidId, type is wrong:", {type});
    return false;
}

void HairCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.hair) parts.hair.emplace();
    // Writes the id alone. total is not derived here: it keeps its earlier value, or the default
    // in an entry just created.
    parts.hair->id = getHeadSubId(id, "hair");
}

std::optional<HairElement> HairCatalogue::getElement(std::string_view type) const {
    if (type.empty()) return std::nullopt;  // no hair: nothing to report
    const HairRow* row = findRow(kHair, type);
    if (row == nullptr) {
        reportNotFound("Hair", type, true);
        return std::nullopt;
    }
    HairElement e;
    // The file follows picture, not type, so T15 shows characters/hair/T8_hair.png.
    e.photo = "characters/hair/" + std::string(row->picture) + "_hair.png";
    e.w = row->w, e.h = row->h, e.anchorX = row->anchorX, e.anchorY = row->anchorY;
    for (int flip : row->flips)
        if (flip != 0) e.flips.push_back(flip);
    // Assigned only for rows drawn above the face; otherwise the element keeps its own default.
    if (row->aboveFace) e.aboveFace = true;
    e.pngColor = nameOrNone(row->pngColor);
    return e;
}

}  // namespace characters
