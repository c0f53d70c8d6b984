/*
 * Describes each face type and works out where eyes and hair sit on it, from constant tables.
 * getElement copies a row into a FaceElement, which later searches the eye and hair lists by its
 * own type. Those lists may give just the left half of a symmetric layout: getEyePos and
 * getHairPos pick a list, then the autoComplete functions mirror it and log the sources they had
 * to invent. setId takes the whole head row and stores the face's slice of it without checking the
 * type, which is the work of checkValidId.
 */
#include "characters/face.hpp"

#include <string>

#include "characters/head_parts.hpp"
#include "common/log.hpp"

namespace characters {
namespace {

// Filled by position in the table below. The four PosEntry values read x, y, rot, sc, so {no, -50,
// no, 0.8} sets y and scale and leaves x and rotation empty. hair is the point used when no row of
// hairRows fits.
struct FaceRow {
    std::string_view type;
    double w, h, anchorY;
    std::string_view size;
    std::string_view pngColor;
    std::optional<double> maxHeadRot, maxNeckRot, botRatioX, botRatioY;
    bool circleEyesAtBack;
    PosEntry mouth, nose, ear, hair;
};

using O = std::optional<double>;
constexpr O no{};

// Built once on first use and never changed, so the pointers from findFace stay valid. faceTypes
// lists the types in this order.
const std::vector<FaceRow>& faceRows() {
    static const std::vector<FaceRow> rows{
        {"T0",
         148,
         148,
         0.95,
         "small",
         "BLACK",
         5,
         12,
         no,
         no,
         false,
         {no, -20},
         {no, -50, no, 0.8},
         {0, 0},
         {-250, -140}},
        {"T1",
         539,
         242,
         0.95,
         "large",
         "",
         no,
         no,
         no,
         no,
         false,
         {no, -65, no, 0.75},
         {no, -130, no, 0.8},
         {-250, -120},
         {-250, -140}},
        {"T2",
         300,
         319,
         0.95,
         "medium",
         "",
         no,
         no,
         no,
         no,
         false,
         {no, -50, no, 0.65},
         {no, -150},
         {-140, -150},
         {-250, -140}},
        {"T3",
         411,
         408,
         0.95,
         "medium",
         "",
         no,
         no,
         no,
         no,
         false,
         {no, -80, no, 0.95},
         {no, -150},
         {-185, -220},
         {-250, -140}},
        {"T4",
         300,
         352,
         0.95,
         "medium",
         "",
         no,
         no,
         no,
         no,
         false,
         {2, -60, no, 0.58},
         {no, -150},
         {-100, -250},
         {-250, -140}},
        {"T5",
         415,
         297,
         0.95,
         "medium",
         "",
         no,
         no,
         0.8,
         no,
         false,
         {no, -60, no, 0.8},
         {no, -150},
         {-130, -150},
         {-250, -140}},
        {"T6",
         217,
         815,
         0.95,
         "small",
         "",
         no,
         no,
         0.7,
         no,
         false,
         {no, -100, no, 0.35},
         {no, -370},
         {-80, -400},
         {-250, -140}},
        {"T7",
         426,
         433,
         0.95,
         "medium",
         "",
         no,
         no,
         no,
         no,
         false,
         {5, -90, no, 0.83},
         {no, -150, no, 0.8},
         {-168, -200},
         {-250, -140}},
        {"T8",
         232,
         414,
         0.95,
         "small",
         "",
         no,
         no,
         0.6,
         no,
         false,
         {no, -75, no, 0.45},
         {no, -150, no, 0.7},
         {-52, -350},
         {-250, -140}},
        {"T9",
         232,
         277,
         0.95,
         "small",
         "",
         no,
         no,
         no,
         0.7,
         false,
         {no, -75, no, 0.6},
         {no, -150},
         {-65, -185},
         {-250, -140}},
        {"T10",
         233,
         206,
         0.95,
         "small",
         "",
         no,
         no,
         no,
         no,
         true,
         {no, -60, no, 0.6},
         {no, -150},
         {-90, -128},
         {-250, -140}},
        {"T11",
         490,
         284,
         0.95,
         "large",
         "",
         no,
         no,
         no,
         no,
         true,
         {no, -78},
         {no, -150, no, 0.75},
         {-240, -150},
         {-250, -140}},
        {"T12",
         166,
         383,
         0.95,
         "medium",
         "BLACK",
         no,
         no,
         no,
         no,
         false,
         {no, -65, no, 0.46},
         {no, -150, no, 0.7},
         {-80, -160},
         {-250, -140}},
        {"T13",
         166,
         383,
         0.95,
         "medium",
         "",
         no,
         no,
         no,
         no,
         false,
         {no, -65, no, 0.46},
         {no, -150, no, 0.7},
         {-80, -160},
         {-250, -140}},
        {"T14", 731, 543, 0.95, "large", "", no, no, no, no, false, {no, -100}, {no, -220}, {-310, -300}, {-450, -140}},
        {"T15", 675, 531, 0.95, "large", "", no, no, no, no, false, {no, -100}, {no, -220}, {-240, -300}, {-250, -140}},
        {"T16",
         843,
         323,
         0.82,
         "large",
         "",
         no,
         no,
         no,
         no,
         false,
         {no, -60, no, 0.6},
         {no, -130, no, 0.8},
         {-250, -150},
         {-350, -140}},
        {"T17",
         572,
         495,
         0.57,
         "large",
         "BLACK",
         no,
         no,
         no,
         no,
         false,
         {no, -50, no, 0.6},
         {no, -130, no, 0.8},
         {-250, -150},
         {-250, -140}},
        {"T18",
         417,
         234,
         0.95,
         "large",
         "BLACK",
         no,
         no,
         no,
         no,
         false,
         {no, -63, no, 0.65},
         {no, -130, no, 0.8},
         {-200, -150},
         {-250, -140}},
        {"T19",
         320,
         546,
         0.92,
         "large",
         "",
         no,
         no,
         no,
         no,
         false,
         {-2, -60, no, 0.8},
         {no, -130, no, 0.8},
         {-58, -350},
         {-250, -140}},
    };
    return rows;
}

// The hair lists that replace a face's default one for a hair type. "T12|T13" share theirs.
struct HairListRow {
    std::string_view faces;
    std::string_view hairType;
    std::vector<PosEntry> positions;
};

// Holds the exceptions: a face and hair type without a row here use the face's default point. A
// list may be shorter than the tuft count, as for face T1 with hair T1, where two points become
// four by mirroring.
const std::vector<HairListRow>& hairRows() {
    static const std::vector<HairListRow> rows{
        {"T1", "T1", {{-200, -177, -30}, {-80, -195, -15}}},
        {"T1", "T3", {{-250, -140}}},
        {"T1", "T12", {{-100, -180}}},
        {"T1", "T13", {{-250, -100}}},
        {"T2", "T2", {{-5, -305}}},
        {"T2", "T4", {{-70, -260}}},
        {"T2", "T5", {{no, -293}}},
        {"T3", "T5", {{no, -378}}},
        {"T3", "T12", {{-50, -360}}},
        {"T4", "T5", {{15, -320}}},
        {"T4", "T6", {{-7, -260}}},
        {"T4", "T7", {{-90, -250}}},
        {"T5", "T2", {{0, -283}}},
        {"T6", "T7", {{-90, -630}}},
        {"T6", "T13", {{-102, -610}}},
        {"T8", "T13", {{-80, -235}}},
        {"T9", "T4", {{-39, -230}}},
        {"T9", "T15", {{-43, -230, -30}}},
        {"T10", "T3", {{-90, -140}}},
        {"T11", "T14", {{-170, -150, -38}}},
        {"T12|T13", "T3", {{-86, -290}}},
        {"T12|T13", "T7", {{-80, -210}}},
        {"T14", "T13", {{-320, -310}, {300, -310}}},
        {"T14", "T15", {{-190, -430, -25}, {175, -430, 25}}},
        {"T15", "T7", {{-130, -350}}},
        {"T17", "T9", {{0, -250}}},
        {"T17", "T10", {{0, -250}}},
        {"T18", "T11", {{-195, -105}}},
        {"T19", "T5", {{9, -490}}},
        {"T19", "T8", {{-9, -480}}},
    };
    return rows;
}

// Whether a '|'-joined list names the word.
bool names(std::string_view list, std::string_view word) {
    // Compares whole pieces, so T1 is not found in T12|T13. Looking for T13 there, the first pass
    // compares T12 and drops it with its bar, and the second pass matches.
    while (true) {
        const std::size_t bar = list.find('|');
        // With no bar left, bar is npos and substr returns the whole rest, so the last piece is
        // still compared before the loop gives up.
        if (list.substr(0, bar) == word) return true;
        if (bar == std::string_view::npos) return false;
        list.remove_prefix(bar + 1);
    }
}

const FaceRow* findFace(std::string_view type) {
    for (const FaceRow& row : faceRows())
        if (row.type == type) return &row;
    return nullptr;
}

// Reflects a point across the line x = 0 of the head frame; y and scale stay. An absent x or
// rotation counts as 0, so the result has both set even where the source leaves them empty.
PosEntry mirrored(const PosEntry& source) {
    const double x = source.x.value_or(0);
    const double rot = source.rot.value_or(0);
    // Zero is handled apart because negating 0.0 gives -0.0. {-200, -177, -30} becomes {200, -177,
    // 30}.
    return {x == 0 ? 0 : -x, source.y, rot == 0 ? 0 : -rot, source.sc};
}

// The pairs mirrored for n entries: source -> target, 1-based.
std::vector<std::pair<int, int>> mirrorPairs(int n) {
    std::vector<std::pair<int, int>> pairs;
    // Integer division leaves out the middle of an odd count: 5 gives (1, 5) and (2, 4), and entry
    // 3 has no partner. A source stands before its target, so writing targets never spoils a
    // source still to be read.
    for (int k = 1; k <= n / 2; ++k) pairs.emplace_back(k, n + 1 - k);
    return pairs;
}

}  // namespace

// The included file supplies the rows as a list of EyeListRow initialisers.
const std::vector<EyeListRow>& eyeListRows() {
    static const std::vector<EyeListRow> rows{
#include "characters/face_eye_positions.inc"
    };
    return rows;
}

EyePosTable& autoCompleteEyePosTable(EyePosTable& pos, const common::Log& log) {
    // A single eye has nothing to mirror, so the list for one is left as found, even when empty.
    for (int n = 2; n <= 6; ++n) {
        auto& list = pos.at(n).entries;
        const auto given = static_cast<int>(list.size());
        if (given >= n) continue;
        // Resize before taking references into the list: growing it inside the loop could move the
        // entries and leave from dangling.
        list.resize(static_cast<std::size_t>(n));
        for (auto [source, target] : mirrorPairs(n)) {
            PosEntry& from = list[static_cast<std::size_t>(source - 1)];
            // Past the given entries a source is just a default made by the resize. For n = 4 with
            // one entry given, pair (1, 4) mirrors it, while entry 2 becomes {0, -400} with two
            // log lines and entry 3 its mirror, on the same spot.
            if (source > given) {
                from = {0, -400};
                log.out("ERROR: In a_face/autoCompleteEyePosTable pos has not enough elements");
                log.out("Go to face and add table elements in getEyePos for total eyes " + std::to_string(n));
            }
            // This overwrites a target even if it was given: with three of four entries present,
            // the third is replaced by the mirror of the second. So a list should hold the left
            // half, plus the middle for an odd count, or be complete.
            list[static_cast<std::size_t>(target - 1)] = mirrored(from);
        }
        // The middle has no mirror source. For 5 eyes it is index 2, present only if at least (5 +
        // 1) / 2 = 3 entries were given.
        if (n % 2 == 1 && given < (n + 1) / 2) {
            // The middle eye must be given; without it the eye stands where a missing one would.
            list[static_cast<std::size_t>(n / 2)] = {0, -400};
            log.out("ERROR: In a_face/autoCompleteEyePosTable pos has not enough elements");
            log.out("Go to face and add table elements in getEyePos for total eyes " + std::to_string(n));
        }
    }
    return pos;
}

HairPosList& autoCompleteHairPosTable(HairPosList& pos, int total, const common::Log& log) {
    // With no tuft or one there is nothing to mirror, so the list comes back unchanged and may be
    // longer than total.
    if (total < 2 || total > 6) return pos;
    const auto given = static_cast<int>(pos.size());
    if (given >= total) return pos;
    pos.resize(static_cast<std::size_t>(total));
    // For four tufts with two given, {-80, -195, -15} as entry 2 yields {80, -195, 15} as entry 3,
    // and entry 1 yields entry 4.
    for (auto [source, target] : mirrorPairs(total)) {
        PosEntry& from = pos[static_cast<std::size_t>(source - 1)];
        if (source > given) {
            // The mirror of this point is {300, 0}, so an invented pair stands apart on both
            // sides.
            from = {-300, 0};
            log.out("ERROR: In a_face/autoCompleteHairPosTable pos has not enough elements");
            log.out("Go to face and add table elements in getHairPos");
        }
        pos[static_cast<std::size_t>(target - 1)] = mirrored(from);
    }
    return pos;
}

EyePosTable FaceElement::getEyePos(std::optional<std::string_view> category, const common::Log& log) const {
    const std::string_view wanted = category.value_or("simpleL");
    // The first pass finds out whether the face has a row for the wanted category. If so, that
    // category alone is used: eye counts it lacks go to the completion step and are reported
    // there, not filled from the default set.
    bool named = false;
    for (const EyeListRow& row : eyeListRows())
        if (names(row.faces, type) && names(row.categories, wanted)) named = true;
    const std::string_view set = named ? wanted : "default";
    EyePosTable table;
    for (const EyeListRow& row : eyeListRows()) {
        if (!names(row.faces, type) || !names(row.categories, set)) continue;
        // EyePosTable::at throws for a count outside 1 to 6, so such a row is passed over.
        if (row.count < 1 || row.count > 6) continue;
        // Copies the row, because completion edits the table and the shared rows must stay as they
        // are. If two rows fit the same count, the later one stands.
        table.at(row.count) = {row.positions, row.sc};
    }
    return autoCompleteEyePosTable(table, log);
}

HairPosList FaceElement::getHairPos(const HairPosRequest& request, const common::Log& log) const {
    HairPosList list;
    // Starts from the face's own single point; a fitting row then replaces the list as a whole.
    // Face T14 with hair T15 gets the two points of its row, while with hair T3 it keeps {-450,
    // -140}. An unknown face starts with an empty list.
    if (const FaceRow* row = findFace(type)) list = {row->hair};
    for (const HairListRow& row : hairRows())
        if (names(row.faces, type) && row.hairType == request.type) list = row.positions;
    return autoCompleteHairPosTable(list, request.total, log);
}

std::vector<std::string> faceTypes() {
    std::vector<std::string> types;
    for (const FaceRow& row : faceRows()) types.emplace_back(row.type);
    return types;
}

void FaceCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    curParts.face = FaceEntry{.id = Props{"", ""}, .colorType = ""};
    nextParts.face = FaceEntry{};
}

bool FaceCatalogue::checkValidId(const Props& props) const {
    const std::string_view type = typeField(props, 1);
    // A face is required, so an empty type is refused, where ears and hair accept one.
    if (!type.empty() && findFace(type) != nullptr) return true;
    reportRefusal("ERROR: in face/checkValidId, type is wrong:", {type});
    return false;
}

void FaceCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.face) parts.face.emplace();
    // id is the whole head row, and the slice holds its fields 1 and 2. The colour is read from
    // the slice just stored, so these two lines must keep their order.
    parts.face->id = getHeadSubId(id, "face");
    parts.face->colorType = getColorType(parts.face->id);
}

std::optional<FaceElement> FaceCatalogue::getElement(std::string_view type) const {
    const FaceRow* row = findFace(type);
    if (row == nullptr) {
        reportNotFound("Face", type);
        return std::nullopt;
    }
    FaceElement e;
    // getEyePos and getHairPos search the tables by this type, so it must be kept with the
    // element.
    e.type = std::string(type);
    e.photo = "characters/face/" + e.type + "_face.png";
    e.w = row->w, e.h = row->h, e.anchorY = row->anchorY;
    e.size = std::string(row->size);
    if (!row->pngColor.empty()) e.pngColor = std::string(row->pngColor);
    e.maxHeadRot = row->maxHeadRot, e.maxNeckRot = row->maxNeckRot;
    e.botRatioX = row->botRatioX, e.botRatioY = row->botRatioY;
    // The row's hair point is not copied: getHairPos looks it up again by type.
    e.mouthPos = row->mouth, e.nosePos = row->nose, e.earPos = row->ear;
    e.circleEyesAtBack = row->circleEyesAtBack;
    return e;
}

}  // namespace characters
