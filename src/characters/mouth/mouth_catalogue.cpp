/*
 * Builds the mouth sprite for a type and expression and moves the mouth on screen from cue to cue.
 * animateMouth is the entry for a cue: it finds the current mouth group through a callback, then
 * either adjusts the sprite there or has switchMouthSP build another from the offsets, the
 * sequences and the picture sheet. expr_ and seq_ record what was last shown and also serve as
 * defaults for a new sprite. Sheets are cached for one type and image suffix at a time, sequences
 * for each pair of expression and type. firstTimeInit has to supply the callbacks before cues have
 * an effect.
 */
#include "characters/mouth/mouth_catalogue.hpp"

#include <algorithm>
#include <array>

#include "characters/mouth/mouth_sequences.hpp"
#include "characters/mouth/mouth_sheets.hpp"
#include "common/log.hpp"
#include "platform/display/group.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"

namespace characters {
namespace {

struct Offset {
    double x, y;
};

// Per type, in the order of the expressions: smile_laugh, silly_tongue, sad_cry, snore, sneeze, chew.
struct OffsetRow {
    // Column i of the offsets belongs to mouthExprs[i], so a change to that list's order or length
    // has to be made here too.
    std::string_view type;
    std::array<Offset, 6> offsets;
};

// The size must equal the number of rows. With fewer rows the rest would be filled with an empty
// type, which findType would then match and mouthTypes would list.
constexpr std::array<OffsetRow, 10> kOffsets{{
    {"T1", {{{10, 70}, {-33, 30}, {98, 150}, {45, 60}, {10, 55}, {10, 80}}}},
    {"T2", {{{0, 52}, {-37, 52}, {88, 132}, {35, 52}, {0, 52}, {0, 75}}}},
    {"T3", {{{0, 60}, {-42, 45}, {85, 140}, {35, 52}, {0, 60}, {0, 75}}}},
    {"T4", {{{0, 62}, {-60, 55}, {80, 142}, {35, 52}, {0, 62}, {0, 62}}}},
    {"T5", {{{8, 60}, {-22, 15}, {95, 135}, {35, 52}, {0, 58}, {6, 65}}}},
    {"T6", {{{0, 60}, {-42, 33}, {90, 140}, {35, 52}, {0, 60}, {0, 85}}}},
    {"T7", {{{0, 60}, {-120, 97}, {88, 137}, {35, 52}, {0, 60}, {0, 70}}}},
    {"T8", {{{0, 47}, {-50, 14}, {85, 125}, {40, 47}, {0, 47}, {0, 72}}}},
    {"T9", {{{0, 62}, {-72, 67}, {80, 130}, {35, 52}, {0, 50}, {0, 55}}}},
    {"T10", {{{-5, 52}, {-28, 26}, {90, 130}, {35, 52}, {0, 50}, {0, 65}}}},
}};

// Half-size sheets are drawn twice as large, so the mouth keeps its size in content units.
constexpr std::string_view kHalfSizeSuffix = "-x05";
constexpr double kHalfSizeScale = 2;

// Gives null for an empty type as well, which is why checkValidId lets that one through by a
// separate test.
const OffsetRow* findType(std::string_view type) {
    for (const OffsetRow& row : kOffsets)
        if (row.type == type) return &row;
    return nullptr;
}

bool hasSequence(const std::vector<MouthSeq>& set, std::string_view name) {
    return std::ranges::any_of(set, [&](const MouthSeq& s) { return s.name == name; });
}

}  // namespace

std::vector<std::string> mouthTypes() {
    std::vector<std::string> types;
    types.reserve(kOffsets.size());
    for (const OffsetRow& row : kOffsets) types.emplace_back(row.type);
    return types;
}

// These are the values last shown, not fixed ones: animateMouth updates both.
MouthCue MouthCatalogue::getDefMouthValues() const {
    return {.expr = expr_, .seq = seq_};
}

// Until getCurPart is set, animateMouth returns at once, without voice; a missing playVoiceSound
// merely leaves cues silent.
void MouthCatalogue::firstTimeInit(MouthInitParams params) {
    getCurPart_ = std::move(params.getCurPart);
    playVoiceSound_ = std::move(params.playVoiceSound);
}

void MouthCatalogue::init(PartTables& curParts, PartTables& nextParts) const {
    curParts.mouth = SingleEntry{.id = Props{""}};
    nextParts.mouth = SingleEntry{};
}

// A missing or empty type counts as valid and means no mouth; only a nonempty type without a row
// is refused and logged.
bool MouthCatalogue::checkValidId(const Props& row) const {
    const std::string_view type = row.empty() ? std::string_view{} : std::string_view(row[0]);
    if (type.empty() || findType(type) != nullptr) return true;
    log_.out("ERROR: in mouth/checkValidId, type is wrong:, " + std::string(type));
    return false;
}

// Keeps the whole row as the id; getType later reads the type from its first field.
void MouthCatalogue::setId(PartTables& parts, const Props& id) const {
    if (!parts.mouth) parts.mouth.emplace();
    parts.mouth->id = id;
}

// Absent and empty ids both give an empty type, so the first field is read only when it exists.
std::string MouthCatalogue::getType(const std::optional<Props>& id) const {
    if (!id || id->empty()) return "";
    return (*id)[0];
}

// Only an unknown type gives none. A known type with an unknown expression gives an element
// without offsets, which switchMouthSP places at 0, 0.
std::optional<MouthElement> MouthCatalogue::getElement(std::string_view type, std::string_view expr) const {
    const OffsetRow* row = findType(type);
    if (row == nullptr) {
        log_.out("*******ERROR! Mouth with type:" + std::string(type) + " was not found!*******");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < mouthExprs.size(); ++i)
        if (mouthExprs[i] == expr) return MouthElement{row->offsets[i].x, row->offsets[i].y};
    return MouthElement{};
}

// A change of type or suffix empties the whole cache before the lookup, so sheets of two types or
// sizes are never mixed. Callers get a shared pointer, so a sheet they hold outlives that
// clearing. When no sheet data is found, the image is loaded with a default description.
std::shared_ptr<const platform::ImageSheet> MouthCatalogue::sheet(std::string_view type, std::string_view expr) {
    const std::string& suffix = stage_.imageSuffix();
    if (type != sheetsType_ || suffix != sheetsSuffix_) {
        sheetsType_ = type;
        sheetsSuffix_ = suffix;
        sheets_.clear();
    }
    if (auto it = sheets_.find(expr); it != sheets_.end()) return it->second;
    platform::SheetDescription description;
    if (std::optional<MouthSheetData> data = loadMouthSheet(stage_.textures(), mouthSheetModule(type, expr, suffix)))
        description = data->getSheet();
    const std::string image = mouthSheetImage(type, expr);
    auto loaded = platform::ImageSheet::load(stage_.textures(), stage_.textures().withSuffix(image, suffix),
                                             std::move(description));
    sheets_.emplace(std::string(expr), loaded);
    return loaded;
}

// Loads at most one sheet a call, the first in mouthExprs order not yet cached, so repeated calls
// spread the work. It does nothing until sheet has been asked for a type.
void MouthCatalogue::loadNextSheet() {
    if (sheetsType_.empty()) return;
    for (std::string_view expr : mouthExprs) {
        if (sheets_.contains(expr)) continue;
        sheet(sheetsType_, expr);
        return;
    }
}

// Each set is worked out once and kept under a key such as "sad_cry/T1". The result refers to the
// cached set, not to a copy.
const std::vector<MouthSeq>& MouthCatalogue::sequences(std::string_view expr, std::string_view type) {
    std::string key = std::string(expr) + "/" + std::string(type);
    auto it = sequences_.find(key);
    if (it == sequences_.end()) it = sequences_.emplace(std::move(key), mouthSequences(expr, type)).first;
    return it->second;
}

// Only builds the sprite: inserting it into the group and recording expr_ and seq_ are left to
// animateMouth. Values missing from the parameters are taken from what was last shown.
platform::Sprite* MouthCatalogue::switchMouthSP(const SwitchMouthParams& p) {
    const std::string type = getType(p.id);
    std::string expr = p.expr.value_or(expr_);
    const std::string seq = p.seq.value_or(seq_);
    // Replaced before anything is looked up, so that offsets, sequences and sheet all belong to
    // the same expression.
    if (!isMouthExpr(expr)) {
        log_.out("Error: wrong expression is passed in a_mouth/switchMouthSP!!!");
        expr = "smile_laugh";
    }
    const MouthElement offsets = getElement(type, expr).value_or(MouthElement{});
    const bool halfSize = stage_.imageSuffix() == kHalfSizeSuffix;

    const std::vector<MouthSeq>& set = sequences(expr, type);
    std::vector<platform::SpriteSequence> sprites;
    sprites.reserve(set.size() + 1);
    const auto add = [&](const MouthSeq& s) {
        sprites.push_back({.name = s.name,
                           .start = s.frames.front(),
                           .count = static_cast<int>(s.frames.size()),
                           .frames = s.frames,
                           .time = s.time.value_or(0),
                           .loopCount = s.loopCount});
    };
    for (const MouthSeq& s : set) add(s);
    // A sequence the expression lacks shows its first picture, held.
    if (!hasSequence(set, seq)) add({seq, {1}});
    auto* sprite = stage_.create<platform::Sprite>(nullptr, sheet(type, expr), std::move(sprites));
    sprite->setPosition(offsets.xOffset.value_or(0), offsets.yOffset.value_or(0));
    // Must come before setFrame, since a frame is a position within the selected sequence.
    sprite->setSequence(seq);
    // A position carried over from a longer sequence is held at the last entry.
    if (p.fr) sprite->setFrame(*p.fr);
    if (halfSize) sprite->setScale(kHalfSizeScale);
    return sprite;
}

void MouthCatalogue::animateMouth(const MouthCue& cue) {
    const SingleEntry* slot = getCurPart_ ? getCurPart_("mouth") : nullptr;
    auto* group = slot != nullptr ? dynamic_cast<platform::Group*>(slot->obj.get()) : nullptr;
    if (group == nullptr) return;  // no mouth: nothing shows, nothing speaks
    // A cue without both an expression and a sequence leaves the picture alone and only passes on
    // its voice.
    if (cue.expr && cue.seq) {
        auto& held = group->attached<MouthGroupSprite>();
        platform::Sprite* sprite = held.sprite.get();
        const Props id = slot->id.value_or(Props{});
        const bool known = hasSequence(sequences(*cue.expr, getType(id)), *cue.seq);
        // A sprite knows only the sequences it was built with, so a new one is needed for another
        // expression, for a missing sprite, or for a different sequence that the expression lacks.
        // A different sequence from its set is just selected, and the same one starts over.
        if (*cue.expr != expr_ || sprite == nullptr || (*cue.seq != seq_ && !known)) {
            if (sprite != nullptr) sprite->removeSelf();
            sprite = switchMouthSP({.id = id, .expr = cue.expr, .seq = cue.seq, .fr = cue.fr});
            group->insert(*sprite);
            held.sprite = sprite;
            // Stores what switchMouthSP really shows for a wrong expression. Repeating the wrong
            // cue therefore differs from expr_ and builds the sprite again.
            expr_ = isMouthExpr(*cue.expr) ? *cue.expr : "smile_laugh";
            seq_ = *cue.seq;
        } else if (*cue.seq != seq_) {
            sprite->setSequence(*cue.seq);
            seq_ = *cue.seq;
        } else {
            // Same picture set and sequence: it jumps to the cue's frame, or back to frame 1
            // without one, and play below resumes it.
            sprite->pause();
            sprite->setFrame(cue.fr.value_or(1));
        }
        sprite->play();
    }
    if (playVoiceSound_) playVoiceSound_(cue.voice);
}

}  // namespace characters
