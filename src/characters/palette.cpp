/*
 * Looks up and shades colour names over one constant table, and applies the colours to display
 * objects. The palette functions keep no changing state. Tinter::setColor turns a name into a
 * colour with getColor, cancels what runs in the object's colour slot, then either starts a fade
 * or sets the fill at once.
 */
#include "characters/palette.hpp"

#include <array>
#include <vector>

#include "common/animators.hpp"
#include "common/geometry.hpp"
#include "common/log.hpp"
#include "common/transition_slots.hpp"
#include "platform/display/group.hpp"
#include "platform/system/random.hpp"

namespace characters {
namespace {

// One base colour with its two shades. The name carries no suffix; "_M" and "_D" are handled by
// the lookups.
struct Shades {
    std::string_view name;
    std::string_view code;
    platform::Color base;
    platform::Color medium;
    platform::Color dark;
};

// "PINK" is a blue-green, the shades of "BLACK" are lighter than "BLACK", and "WHITE" is the
// untinted look: these are the colours the creatures have always worn.
constexpr std::array<Shades, 15> kPalette{{
    {"CYAN", "CN", {0, 0.75, 0.75}, {0, 0.67, 0.67}, {0, 0.6, 0.6}},
    {"LIGHT_BLUE", "LIBL", {0.14, 0.73, 0.8}, {0.11, 0.67, 0.72}, {0.11, 0.62, 0.67}},
    {"PURPLE_BLUE", "PUBL", {0.4, 0.4, 0.6}, {0.36, 0.36, 0.55}, {0.33, 0.33, 0.5}},
    {"PURPLE", "PU", {0.49, 0.28, 0.49}, {0.42, 0.24, 0.42}, {0.36, 0.2, 0.36}},
    {"PINK", "PI", {0, 0.64, 0.467}, {0, 0.6, 0.436}, {0, 0.538, 0.393}},
    {"FUXIA", "FU", {0.82, 0.28, 0.46}, {0.76, 0.26, 0.43}, {0.7, 0.23, 0.38}},
    {"PINKPURPLE", "PIPU", {0.8, 0.4, 0.6}, {0.73, 0.35, 0.54}, {0.64, 0.32, 0.48}},
    {"RED", "RE", {0.8, 0.27, 0.32}, {0.72, 0.23, 0.28}, {0.64, 0.21, 0.25}},
    {"YELLOW", "YE", {1, 0.8, 0}, {0.91, 0.72, 0}, {0.83, 0.67, 0}},
    {"ORANGE", "OR", {1, 0.6, 0.2}, {0.91, 0.54, 0.18}, {0.84, 0.5, 0.16}},
    {"VERAMAN", "VE", {0.4, 0.8, 0.6}, {0.35, 0.72, 0.54}, {0.31, 0.63, 0.47}},
    {"BLACK", "BL", {0, 0, 0}, {0.08, 0.08, 0.08}, {0.14, 0.14, 0.14}},
    {"GREY", "GR", {0.23, 0.23, 0.23}, {0.18, 0.18, 0.18}, {0.14, 0.14, 0.14}},
    {"BROWN", "BR", {0.47, 0.31, 0.29}, {0.43, 0.28, 0.26}, {0.38, 0.25, 0.23}},
    {"WHITE", "WH", {1, 1, 1}, {0.94, 0.94, 0.94}, {0.88, 0.88, 0.88}},
}};
// The shades of an untinted part: "NC" itself has no colour.
constexpr platform::Color kUntintedMedium{0.94, 0.94, 0.94};
// Both equal the shades of "WHITE", so an untinted part and a white one darken alike.
constexpr platform::Color kUntintedDark{0.88, 0.88, 0.88};

// How far up the parents the owner of a colour slot is looked for.
constexpr int kMaxOwnerSteps = 7;

// Finds base names only: "CYAN_D" gives null. The pointer leads into the constant table, so it
// stays valid and is not to be freed.
const Shades* findBase(std::string_view name) {
    for (const Shades& s : kPalette)
        if (s.name == name) return &s;
    return nullptr;
}

// Shading twice changes nothing more: "CYAN" becomes "CYAN_D", which is no base name and so comes
// back as it is.
std::string shadeOne(std::string_view name, std::string_view suffix) {
    if (name.empty() || name == "NC") return "NC" + std::string(suffix);
    if (findBase(name) != nullptr) return std::string(name) + std::string(suffix);
    return std::string(name);
}

}  // namespace

namespace palette {

std::optional<platform::Color> getColor(std::string_view colorType) {
    if (colorType == "NC_M") return kUntintedMedium;
    if (colorType == "NC_D") return kUntintedDark;
    for (const Shades& s : kPalette) {
        if (colorType == s.name) return s.base;
        // The length test leaves exactly two characters for the suffix. "PINKPURPLE_M" also starts
        // with "PINK", but 12 is not 4 + 2, so the search goes on to its own row.
        if (colorType.size() == s.name.size() + 2 && colorType.starts_with(s.name)) {
            const std::string_view suffix = colorType.substr(s.name.size());
            if (suffix == "_M") return s.medium;
            if (suffix == "_D") return s.dark;
        }
    }
    return std::nullopt;
}

std::string getDarkColorType(std::optional<std::string_view> colorType, bool medium) {
    const std::string_view suffix = medium ? "_M" : "_D";
    if (!colorType) return shadeOne("", suffix);
    const std::vector<std::string> pieces = common::extractSubstrings(*colorType, "+");
    // "CYAN+NC" becomes "CYAN_D+NC_D": each piece is shaded by its own rule, and pieces after the
    // second are dropped.
    if (pieces.size() >= 2) return shadeOne(pieces[0], suffix) + "+" + shadeOne(pieces[1], suffix);
    return shadeOne(*colorType, suffix);
}

// The list is built on the first call and then shared, so the reference stays valid afterwards.
const std::vector<std::string>& baseNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        all.reserve(kPalette.size());
        for (const Shades& s : kPalette) all.emplace_back(s.name);
        return all;
    }();
    return names;
}

// Leaving out a base name gives 14 candidates; a name that isn't in the palette leaves out nothing
// and gives 15. The list is thus never empty.
std::string getRandomColorType(platform::Random& random, std::optional<std::string_view> leaveOut) {
    std::vector<std::string_view> candidates;
    for (const Shades& s : kPalette)
        if (!leaveOut || s.name != *leaveOut) candidates.push_back(s.name);
    // The draw counts from 1 to the number of candidates, hence the step back by one for the
    // index.
    const long pick = random.between(1, static_cast<long>(candidates.size()));
    return std::string(candidates[static_cast<std::size_t>(pick - 1)]);
}

// An empty name has its own code, apart from "NC". Shaded names and "+" pairs are no base names
// and give "NC".
std::string getColorShortcut(std::string_view name) {
    if (name.empty()) return "EM";
    if (const Shades* s = findBase(name)) return std::string(s->code);
    return "NC";
}

int getMaxItems(std::string_view part) {
    if (part == "arms" || part == "legs") return 4;
    if (part == "eyes" || part == "hair") return 6;
    if (part == "ears") return 2;
    return 0;
}

void copyID(const PartSlot& source, PartSlot& target) {
    if (source.id) {
        target.id = Props(source.id->begin(), source.id->end());
    } else {
        target.id.reset();
    }
}

}  // namespace palette

// The object is checked first, then the slot is cleared, then the colour is applied. When obj is
// null or pre-painted the call ends early, and neither start nor func runs.
void Tinter::setColor(SetColorParams p) const {
    platform::DisplayObject* owner = p.objWithTrans != nullptr ? p.objWithTrans : p.obj;
    // Only the fade uses the delay. With a start callback, a delay that is absent or 0 becomes 1
    // ms; the immediate path calls start without waiting.
    if (p.start && p.del.value_or(0) == 0) p.del = 1;
    if (p.obj == nullptr) {
        log_.out("ERROR! In commonElemnts/setColor obj is nil");
        return;
    }
    if (p.obj->findAttached<PngColor>() != nullptr) return;  // pre-painted: left as it is
    // Names without a colour, such as "NC", an unknown name or an unsplit "+" pair, tint to white.
    const platform::Color target = palette::getColor(p.colorType).value_or(platform::Color{1, 1, 1});

    // Counts the steps from obj up to the slot's owner: 1 for its parent, 2 for the parent above.
    // It stays empty when obj owns the slot itself or the owner isn't met within kMaxOwnerSteps.
    std::optional<int> parentLvl;
    if (owner != p.obj) {
        platform::DisplayObject* up = p.obj->parent();
        for (int steps = 1; steps <= kMaxOwnerSteps && up != nullptr; ++steps, up = up->parent()) {
            if (up == owner) {
                parentLvl = steps;
                break;
            }
        }
    }
    // Done for both paths, so that an earlier fade doesn't go on changing the colour set here. The
    // fade below is given the same slot and level, which lets a later call find and cancel it.
    slots_.cancelTrans(p.obj, common::Slot::color, parentLvl);
    if (p.anim) {
        animators_.gradualColor({.obj = p.obj,
                                 .color = std::vector<double>{target.r, target.g, target.b},
                                 .dur = p.dur.value_or(250),
                                 .del = p.del,
                                 .start = p.start,
                                 .func = p.func,
                                 .transIndex = common::Slot::color,
                                 .parentLvl = parentLvl});
        return;
    }
    if (p.start) p.start();
    // Only red, green and blue are replaced in the current fill, so anything else it holds is
    // kept.
    platform::Color fill = p.obj->fill();
    fill.r = target.r, fill.g = target.g, fill.b = target.b;
    p.obj->setFill(fill);
    if (p.func) p.func();
}

}  // namespace characters
