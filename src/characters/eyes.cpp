/*
 * Holds the constant table of eye types and turns an eye row into stored state and drawable
 * descriptions. One lookup, findEye, backs both validation and getElement, so a type passes
 * checkValidId exactly when getElement can build it. setId derives the eye count and the five
 * colours from the id's fields but does not check the type, so validation is a separate step
 * before it. The state it sets lives in the PartTables passed in.
 */
#include "characters/eyes.hpp"

#include <array>
#include <cmath>

#include "characters/head_parts.hpp"
#include "characters/palette.hpp"
#include "common/geometry.hpp"

namespace characters {
namespace {

struct Layer {
    std::string_view name;
    double w, h;
    std::optional<double> anchorX, anchorY;
};

// The rows below fill this by position, so a field added or moved here shifts the values after it.
// Neighbouring doubles such as lashX and lashY would swap without a compile error.
struct EyeRow {
    std::string_view type;
    Layer back, white, iris;
    std::optional<double> irisMaxYOffset;
    Layer lash;  // empty name: no lash
    double lashX, lashY, lashRot;
    double mainY;
    std::optional<double> mainX_L, mainX_R;
    double maskSc, maskOpenY, maskCloseY;
    std::string_view category;
    bool backIsFront;
    std::string_view backPngColor;
};

constexpr std::optional<double> no{};

// Built on the first call and kept until the program ends, so the pointers findEye hands out stay
// valid.
const std::vector<EyeRow>& eyeRows() {
    static const std::vector<EyeRow> rows{
        {"T0",
         {"circle_25", 22, 22},
         {"circle_45", 45, 45},
         {"circle_25", 12, 12},
         no,
         {},
         0,
         0,
         0,
         0,
         no,
         no,
         0.9,
         -55,
         -26,
         "tiny",
         false,
         ""},
        {"T1",
         {"circle_150", 150, 150},
         {"circle_150", 135, 135},
         {"circle_60", 65, 65},
         no,
         {},
         0,
         0,
         0,
         0,
         no,
         no,
         1.2,
         -110,
         -30,
         "simpleL",
         false,
         ""},
        {"T2",
         {"back_3d", 126, 136},
         {"circle_100", 100, 100},
         {"iris_ellipse", 21, 49},
         no,
         {},
         0,
         0,
         0,
         -4,
         no,
         no,
         1,
         -82,
         -28,
         "simpleL",
         false,
         ""},
        {"T3",
         {"circle_120", 126, 126},
         {"circle_120", 115, 115},
         {"circle_45", 40, 40},
         no,
         {"lash_coral", 150, 72},
         -5,
         -62,
         0,
         -4,
         -4,
         4,
         1.2,
         -96,
         -33,
         "simpleL",
         false,
         ""},
        {"T4",
         {"circle_100", 105, 105},
         {"circle_80", 76, 76},
         {"circle_45", 52, 52},
         no,
         {},
         0,
         0,
         0,
         0,
         no,
         no,
         1.35,
         -86,
         -40,
         "simpleS",
         false,
         ""},
        {"T5",
         {"circle_100", 67, 67},
         {"circle_45", 45, 45},
         {"circle_25", 25, 25},
         no,
         {},
         0,
         0,
         0,
         0,
         no,
         no,
         0.9,
         -55,
         -26,
         "simpleS",
         false,
         ""},
        {"T6",
         {"back_offset", 123, 119},
         {"circle_60", 67, 67},
         {"circle_25", 17, 17},
         no,
         {},
         0,
         0,
         0,
         -8,
         -10,
         4,
         0.8,
         -62,
         -22,
         "simpleL",
         false,
         ""},
        {"T7",
         {"back_plokami_black", 112, 222, no, 0.9},
         {"circle_60", 73, 73},
         {"iris_double", 31, 31},
         no,
         {},
         0,
         0,
         0,
         -150,
         no,
         no,
         0.8,
         -65,
         -22,
         "plokami",
         false,
         "BLACK"},
        {"T8",
         {"back_plokami", 112, 222, no, 0.9},
         {"circle_60", 73, 73},
         {"iris_double", 31, 31},
         no,
         {},
         0,
         0,
         0,
         -150,
         no,
         no,
         0.8,
         -65,
         -22,
         "plokami",
         false,
         ""},
        {"T9",
         {"back_onTop", 106, 93, no, 0.4},
         {"circle_60", 73, 73},
         {"circle_25", 25, 25},
         -10,
         {},
         0,
         0,
         0,
         -50,
         no,
         no,
         0.6,
         -60,
         -15,
         "frog",
         true,
         ""},
        {"T10",
         {"circle_100", 95, 95},
         {"circle_100", 77, 77},
         {"circle_25", 25, 25},
         no,
         {"lash_curly", 130, 91, 0.98, 0.1},
         0,
         -42,
         0,
         -3,
         -3,
         3,
         0.8,
         -70,
         -21,
         "simpleL",
         false,
         ""},
        {"T11",
         {"circle_100", 67, 67},
         {"circle_60", 58, 58},
         {"circle_25", 33, 33},
         no,
         {"lash_3lines", 34, 48, no, 0.7},
         -5,
         -32,
         -35,
         0,
         4,
         -4,
         0.6,
         -51,
         -17,
         "simpleS",
         false,
         ""},
    };
    return rows;
}

// No row has an empty type, so an empty one gives null just as an unknown one does.
const EyeRow* findEye(std::string_view type) {
    for (const EyeRow& row : eyeRows())
        if (row.type == type) return &row;
    return nullptr;
}

// The name is the stem of a file that several layers share: circle_25 becomes
// characters/eyes/circle_25_eye.png, drawn at 22 by 22 for the back of T0 and at 12 by 12 for its
// iris. Anchors the row leaves out stay empty.
ImageLayer layerOf(const Layer& layer) {
    ImageLayer out;
    out.photo = "characters/eyes/" + std::string(layer.name) + "_eye.png";
    out.w = layer.w, out.h = layer.h, out.anchorX = layer.anchorX, out.anchorY = layer.anchorY;
    return out;
}

// Indexed like the pieces of the colour field: iris, lash, white, back, lid.
constexpr std::array<std::string_view, eyeColorCount> kColorDefaults{"NC", "NC", "WHITE", "face", "face"};

}  // namespace

std::vector<std::string> eyeColorTypes(std::optional<std::string_view> colors) {
    std::vector<std::string> pieces = common::extractSubstrings(colors.value_or(""), "+");
    // Grow first, so that the loop can index all five slots even for an absent field, and cut
    // afterwards. RED+BLUE becomes RED, BLUE, WHITE, face, face; pieces past the fifth are
    // dropped.
    pieces.resize(std::max<std::size_t>(pieces.size(), eyeColorCount));
    for (std::size_t i = 0; i < eyeColorCount; ++i)
        if (pieces[i].empty()) pieces[i] = kColorDefaults[i];
    pieces.resize(eyeColorCount);
    return pieces;
}

int eyeCount(std::optional<std::string_view> count) {
    const std::optional<double> number = count ? readNumber(*count) : std::nullopt;
    if (!number) return 1;
    // Counts are whole eyes from none to one per slot.
    const double whole = std::floor(*number);
    // The clamp comes before the cast because a finite double can be too large for int, and that
    // conversion is undefined. So 2.7 gives 2, -3 gives 0 and 1e20 gives the palette's maximum.
    return static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(palette::getMaxItems("eyes"))));
}

std::vector<std::string> eyeTypes() {
    std::vector<std::string> types;
    for (const EyeRow& row : eyeRows()) types.emplace_back(row.type);
    return types;
}

void EyesCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    curParts.eyes = EyesEntry{.id = Props{"", ""}, .total = 0, .colorTypeTb = std::vector<std::string>{}};
    nextParts.eyes = EyesEntry{};
}

bool EyesCatalogue::checkValidId(const Props& props) const {
    const std::string_view type = typeField(props, 1);
    if (findEye(type) != nullptr) return true;
    reportRefusal("ERROR: in eyes/checkValidId, type is wrong:", {type});
    return false;
}

void EyesCatalogue::setId(PartTables& parts, const Props& id) const {
    // Writing through an empty optional is undefined, so the entry is created first. All three
    // members are then rewritten, so none keeps a value from the former id.
    if (!parts.eyes) parts.eyes.emplace();
    parts.eyes->id = id;
    parts.eyes->total = eyeCount(field(id, 3));
    parts.eyes->colorTypeTb = eyeColorTypes(field(id, 2));
}

std::string EyesCatalogue::getColorType(const std::optional<Props>& id) const {
    // The size test keeps the index below in range for an id without a colour field.
    if (!id || id->size() < 2) return "";
    return (*id)[1];
}

std::optional<EyeElement> EyesCatalogue::getElement(std::string_view type) const {
    const EyeRow* row = findEye(type);
    if (row == nullptr) {
        reportNotFound("Eye", type);
        return std::nullopt;
    }
    EyeElement e;
    e.back = layerOf(row->back);
    e.white = layerOf(row->white);
    // Assigning through the base copies just the shared picture fields. Of the iris's own travel
    // offsets the row supplies maxYOffset alone; the other three stay empty.
    static_cast<ImageLayer&>(e.iris) = layerOf(row->iris);
    e.iris.maxYOffset = row->irisMaxYOffset;
    // An empty lash name leaves e.lash unset, and the row's lashX, lashY and lashRot go unused.
    if (!row->lash.name.empty()) {
        LashLayer lash;
        static_cast<ImageLayer&>(lash) = layerOf(row->lash);
        lash.x = row->lashX, lash.y = row->lashY, lash.rot = row->lashRot;
        e.lash = lash;
    }
    e.mainY = row->mainY;
    e.mainX_L = row->mainX_L.value_or(0);
    // Falls back to the left value resolved just above, so the order matters. T3 gives -4 and 4,
    // T0 gives neither and gets 0 and 0, and a row with a left value alone would use it on both
    // sides.
    e.mainX_R = row->mainX_R.value_or(e.mainX_L);
    e.maskSc = row->maskSc, e.maskOpenY = row->maskOpenY, e.maskCloseY = row->maskCloseY;
    e.category = std::string(row->category);
    e.backIsFront = row->backIsFront;
    // Left unset, not set to an empty string, when the row names no colour.
    if (!row->backPngColor.empty()) e.backPngColor = std::string(row->backPngColor);
    return e;
}

}  // namespace characters
