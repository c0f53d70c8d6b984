/*
 * Keeps a fixed row of creature slots in memory, each backed by a JSON data file and a JPEG
 * picture, plus one order file for the gallery. loadFiles fills the slots first and then reads the
 * order, which is checked against them. Part changes mark a slot as needing a save, and
 * saveDataFile writes it and clears the mark. A slot is embryonic while all its indexes are 0 and
 * stored once one is not. A held slot is one whose data file could not be read at start: it stays
 * out of the gallery but keeps its files and its place in the order file.
 */
#include "creature/creature_store.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iostream>

#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"
#include "platform/files/json.hpp"
#include "platform/render/offscreen.hpp"

namespace creature {

using platform::Folder;
using platform::Json;

namespace {

// Index 0 stands for an unsolved part, so this is the test for a slot with no creature in it.
bool allEmbryonic(const PerPart<int>& indexes) {
    return std::all_of(indexes.begin(), indexes.end(), [](int i) { return i == 0; });
}

}  // namespace

namespace {

// A data file's value checked part by part in build order; none when it is bad. An index that does
// not select its stored row is moved to the first index that does, and an embryonic row goes back
// to index 0.
std::optional<std::pair<CreatureProps, bool>> checkDataFile(const Json& value) {
    if (!value.isObject()) return std::nullopt;
    CreatureProps props;
    bool repaired = false;
    for (const BodyPart part : dna::validParts) {
        const Json& entry = value[dna::partName(part)];
        // An entry is a row of strings with the index last: ["a", "b", 5] gives the row a, b and
        // index 5. At least one string is required.
        if (!entry.isArray() || entry.size() < 2) return std::nullopt;
        Props row;
        for (std::size_t i = 0; i + 1 < entry.size(); ++i) {
            if (!entry[i].isString()) return std::nullopt;
            row.push_back(entry[i].asString());
        }
        const Json& last = entry[entry.size() - 1];
        if (!last.isNumber()) return std::nullopt;
        const double number = last.asNumber();
        // Checked before the cast to int: -1, 2.5 or a number above the part's code count rejects
        // the whole file.
        if (number < 0 || number != std::floor(number) || number > dna::codeCount(part)) return std::nullopt;
        int index = static_cast<int>(number);

        switch (dna::isPropertiesValid(part, row)) {
            case dna::Validity::notValid:
                return std::nullopt;
            case dna::Validity::valid:
                // The stored row wins over the index, since the row can be turned back into an
                // index that selects it.
                if (dna::getPropertiesFromDna({.bodyPart = part, .dnaIndex = index}) != row) {
                    index = dna::getDnaIndexesFromProperties(part, row).front();
                    repaired = true;
                }
                break;
            case dna::Validity::embryonic:
                if (index != 0) {
                    index = 0;
                    repaired = true;
                }
                break;
        }
        ofPart(props.dnaProperties, part) = std::move(row);
        ofPart(props.dnaIndexes, part) = index;
    }
    // A file with no solved part describes an empty slot, so it counts as bad and loadSlot deletes
    // it.
    if (allEmbryonic(props.dnaIndexes)) return std::nullopt;
    return std::pair{std::move(props), repaired};
}

// Writes the layout that checkDataFile reads, strings first and index last; the two must change
// together.
std::string encodeDataFile(const CreatureSlot& slot) {
    Json object = Json::object();
    for (const BodyPart part : dna::validParts) {
        Json entry = Json::array();
        for (const auto& field : ofPart(slot.dnaProperties, part)) entry.push(field);
        entry.push(ofPart(slot.dnaIndexes, part));
        object.set(dna::partName(part), std::move(entry));
    }
    return platform::writeJson(object) + "\n";
}

}  // namespace

// A negative count gives no slots. The slot at position i has id i + 1, and slot() relies on that
// when it looks one up.
CreatureStore::CreatureStore(platform::Files& files, int maxCreatures, TakePicture takePicture)
    : files_(files), takePicture_(std::move(takePicture)) {
    slots_.resize(static_cast<std::size_t>(std::max(0, maxCreatures)));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        CreatureSlot& slot = slots_[i];
        slot.id = static_cast<int>(i) + 1;
        // These names are the only link between a slot and its files, so a changed pattern would
        // leave stored creatures behind.
        slot.fileName = "creature_" + std::to_string(slot.id) + "_props.json";
        slot.imageName = "creature_" + std::to_string(slot.id) + "_pic.jpg";
        resetSlot(slot);
    }
}

const CreatureSlot& CreatureStore::slot(int id) const {
    if (id >= 1 && id <= maxCreatures()) return slots_[static_cast<std::size_t>(id - 1)];
    std::cerr << "creature store: no slot " << id << ", a free one without files stands in\n";
    return noSlot();
}

// An id given by the caller wins over the active creature.
const CreatureSlot& CreatureStore::slotOf(std::optional<int> id) const {
    if (id || activeCreatureID_) return slot(id ? *id : *activeCreatureID_);
    std::cerr << "creature store: no creature is active, a free one without files stands in\n";
    return noSlot();
}

const CreatureSlot& CreatureStore::noSlot() const {
    none_ = CreatureSlot{};
    resetSlot(none_);
    return none_;
}

// Shares the lookup of the const version; the cast is valid because this store is not const here.
CreatureSlot& CreatureStore::slotOf(std::optional<int> id) {
    return const_cast<CreatureSlot&>(std::as_const(*this).slotOf(id));
}

// Leaves the id, the file names and isHeld as they are.
void CreatureStore::resetSlot(CreatureSlot& slot) {
    for (const BodyPart part : dna::validParts) {
        ofPart(slot.dnaProperties, part) = dna::getDefaultProperties(part);
        ofPart(slot.dnaIndexes, part) = 0;
    }
    slot.isEmbryonic = true;
    slot.isSaveRequired = false;
    slot.selectPosition.reset();
}

// Held slots are still embryonic, so they are not counted.
int CreatureStore::storedCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const CreatureSlot& s) { return !s.isEmbryonic; }));
}

std::vector<int> CreatureStore::storedIds() const {
    std::vector<int> ids;
    for (const auto& s : slots_)
        if (!s.isEmbryonic) ids.push_back(s.id);
    return ids;
}

bool CreatureStore::removeFile(const std::string& name) {
    return files_.remove(Folder::documents, name);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void CreatureStore::loadFiles() {
    // The slots go first because the order file is compared with their isEmbryonic and isHeld
    // flags.
    for (auto& s : slots_) loadSlot(s);
    loadOrderFile();
}

void CreatureStore::loadSlot(CreatureSlot& slot) {
    const platform::FileRead data = files_.read(Folder::documents, slot.fileName, maxDataFileBytes);
    if (data.status == platform::FileRead::Status::missing) {
        removeFile(slot.imageName);  // a picture without its data
        return;
    }
    // Nothing is deleted here, as the file may be readable at the next start. isHeld also keeps
    // getFirstEmbryonicID from giving the slot to a new creature.
    if (data.status == platform::FileRead::Status::unreadable) {
        slot.isHeld = true;
        return;
    }
    const auto value = data ? platform::parseJson(data.data) : std::nullopt;
    const auto checked = value ? checkDataFile(*value) : std::nullopt;
    // Data that was read but fails the check is removed with its picture, and the slot stays free.
    if (!checked) {
        removeFile(slot.fileName);
        removeFile(slot.imageName);
        return;
    }
    // Only a picture that is really absent condemns the creature; one that cannot be opened now
    // may open at the next start.
    const int fd = files_.ops().openRead(files_.path(Folder::documents, slot.imageName));
    if (fd == -ENOENT || fd == -ENOTDIR) {
        removeFile(slot.fileName);
        removeFile(slot.imageName);
        return;
    }
    // The file is opened only to learn whether it exists; its content is not looked at.
    if (fd >= 0) files_.ops().close(fd);

    // No place is given yet, because loadOrderFile sets the places once all slots are loaded.
    setProperties(CreatureChange{.creatureID = slot.id,
                                 .props = checked->first.dnaProperties,
                                 .dnaIndexes = checked->first.dnaIndexes,
                                 .noPositionSave = true});
    // The call above leaves the mark alone, so it is set here only for repaired data, and the save
    // below writes nothing otherwise.
    slot.isSaveRequired = checked->second;
    saveDataFile(slot.id);
}

// The order file lists the held creatures too, in their places, so that a creature whose data
// file could not be read at this start is back in its place at the start where it can.
void CreatureStore::loadOrderFile() {
    const platform::FileRead read = files_.read(Folder::documents, orderFileName, maxOrderFileBytes);
    const auto value = read ? platform::parseJson(read.data) : std::nullopt;
    bool good = value && value->isArray();
    std::vector<double> listed;
    if (good) {
        for (const auto& item : value->items()) {
            if (!item.isNumber()) good = false;
            listed.push_back(item.asNumber());
        }
    }
    // Collected in ascending id order, so it can be compared directly with the sorted list from
    // the file.
    std::vector<double> known;
    for (const auto& s : slots_)
        if (!s.isEmbryonic || s.isHeld) known.push_back(s.id);
    std::vector<double> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    // The file must name each known id exactly once. With 1, 2 and 4 known, [4, 1, 2] passes,
    // while [4, 1] and [4, 1, 1] fall back to [1, 2, 4]. A missing file ends here too.
    if (!good || sorted != known) {
        listed = known;
        good = false;
    }
    // The cast loses nothing, since by now each number equals a slot id; a 1.5 would have failed
    // the comparison.
    std::vector<int> inFile(listed.begin(), listed.end());
    // Held places are taken from the full list, before the held ids are filtered out for the
    // gallery.
    placeHeld(inFile);
    std::vector<int> shown;
    for (const int id : inFile)
        if (!slot(id).isHeld) shown.push_back(id);
    if (good)
        setSelectionPositions({.positions = std::move(shown), .noSave = true});
    else
        setSelectionPositions({.setDefault = true});
}

// ---------------------------------------------------------------------------------------------
// Gallery order

bool CreatureStore::setSelectionPositions(const SelectionRequest& request) {
    // A list that does not fit the stored creatures leaves the order as it was. The result tells
    // only whether the order file was written, and is true when noSave skips that.
    if (request.positions) {
        const auto& positions = *request.positions;
        const bool fits = static_cast<int>(positions.size()) == storedCount() &&
                          std::all_of(positions.begin(), positions.end(), [this](int id) {
                              return id >= 1 && id <= maxCreatures() && !slot(id).isEmbryonic;
                          });
        if (fits) {
            order_ = positions;
            for (std::size_t p = 0; p < order_.size(); ++p) slotOf(order_[p]).selectPosition = static_cast<int>(p) + 1;
        }
    } else if (request.setDefault) {
        order_ = storedIds();
        for (std::size_t p = 0; p < order_.size(); ++p) slotOf(order_[p]).selectPosition = static_cast<int>(p) + 1;
    }
    return request.noSave || writeOrderFile();
}

// A held creature's place counts within the whole file, a shown one's only among the shown. With
// [3, 5, 1] and 5 held, 5 gets place 2, while 3 and 1 have places 1 and 2.
void CreatureStore::placeHeld(const std::vector<int>& inFile) {
    for (std::size_t p = 0; p < inFile.size(); ++p) {
        CreatureSlot& s = slotOf(inFile[p]);
        if (s.isHeld) s.selectPosition = static_cast<int>(p) + 1;
    }
}

// Puts the held creatures back among the shown ones: order [3, 1] with 5 held at place 2 gives [3,
// 5, 1].
std::vector<int> CreatureStore::fileOrder() const {
    std::vector<const CreatureSlot*> held;
    for (const auto& s : slots_)
        if (s.isHeld && s.selectPosition) held.push_back(&s);
    // Inserting by ascending place means the earlier inserts have already shifted the list to
    // where the next place counts from.
    std::sort(held.begin(), held.end(),
              [](const CreatureSlot* a, const CreatureSlot* b) { return *a->selectPosition < *b->selectPosition; });
    std::vector<int> ids = order_;
    for (const CreatureSlot* s : held) {
        // A place beyond the end of a list that has become shorter goes to the end.
        const auto at = std::min(static_cast<std::size_t>(*s->selectPosition - 1), ids.size());
        ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), s->id);
    }
    return ids;
}

bool CreatureStore::writeOrderFile() {
    Json list = Json::array();
    for (const int id : fileOrder()) list.push(id);
    // A failed write is remembered, and checkSelectionPositions tries again.
    orderSaveRequired_ = !files_.write(Folder::documents, orderFileName, platform::writeJson(list) + "\n");
    return !orderSaveRequired_;
}

// Rebuilds the order from the places in the slots, which picks up creatures solved since the last
// write. With order [2, 1] and creature 3 newly at place 3, the result is [2, 1, 3] and is saved.
std::vector<int> CreatureStore::checkSelectionPositions() {
    const int n = storedCount();
    std::vector<int> rebuilt;
    for (int p = 1; p <= n; ++p) {
        const auto found = std::find_if(slots_.begin(), slots_.end(),
                                        [p](const CreatureSlot& s) { return !s.isEmbryonic && s.selectPosition == p; });
        if (found != slots_.end()) rebuilt.push_back(found->id);
    }
    if (rebuilt != order_ || orderSaveRequired_) {
        order_ = rebuilt;
        writeOrderFile();
    }
    return rebuilt;
}

// ---------------------------------------------------------------------------------------------
// Changes

bool CreatureStore::resetCreature(const ResetRequest& request) {
    CreatureSlot& s = slotOf(request.id);
    // The data file goes first: without it the creature is gone at the next start, whatever else
    // fails, and while it cannot be deleted the creature stays.
    if (!request.keepDataFile && !removeFile(s.fileName)) return false;
    bool ok = true;
    // A picture that cannot be deleted only turns the result false; the reset still goes on.
    if (!request.keepImageFile) ok = removeFile(s.imageName);
    // The place and the file order are read before resetSlot, which clears the slot's place.
    const std::optional<int> place = s.selectPosition;
    std::vector<int> inFile = fileOrder();
    resetSlot(s);
    if (!request.keepPosition && place && *place >= 1 && *place <= static_cast<int>(order_.size())) {
        // Renumbers the held creatures behind the gap: [3, 5, 1] without 3 becomes [5, 1], so a
        // held 5 moves from place 2 to 1.
        std::erase(inFile, s.id);
        placeHeld(inFile);
        std::vector<int> shorter = order_;
        shorter.erase(shorter.begin() + (*place - 1));
        // The slot is already embryonic, so the shorter list matches storedCount. The call stands
        // before ok so that the order is written even after a failed picture delete.
        ok = setSelectionPositions({.positions = std::move(shorter)}) && ok;
    }
    return ok;
}

// Goes one way only, from embryonic to stored, at the first index that is not 0.
void CreatureStore::becomeStoredWhenSolved(CreatureSlot& s, bool noPositionSave) {
    if (!s.isEmbryonic || allEmbryonic(s.dnaIndexes)) return;
    s.isEmbryonic = false;
    s.isHeld = false;
    // The slot already counts as stored here, so with two others it gets place 3, the end of the
    // gallery. order_ itself is not changed.
    if (!noPositionSave) s.selectPosition = storedCount();
}

// Marks the slot for saving only on a real difference, so setting the same values again causes no
// write.
void CreatureStore::setProperties(const PartChange& change) {
    CreatureSlot& s = slotOf(change.creatureID);
    Props& row = ofPart(s.dnaProperties, change.bodyPart);
    if (row != change.props) {
        row = change.props;
        s.isSaveRequired = true;
    }
    int& index = ofPart(s.dnaIndexes, change.bodyPart);
    if (index != change.dnaIndex) {
        index = change.dnaIndex;
        s.isSaveRequired = true;
    }
    becomeStoredWhenSolved(s, change.noPositionSave);
}

// Unlike the change of a single part, this does not touch isSaveRequired; loadSlot and
// restoreInitialProperties set it afterwards.
void CreatureStore::setProperties(const CreatureChange& change) {
    CreatureSlot& s = slotOf(change.creatureID);
    s.dnaProperties = change.props;
    s.dnaIndexes = change.dnaIndexes;
    becomeStoredWhenSolved(s, change.noPositionSave);
}

CreatureProps CreatureStore::getProperties(std::optional<int> id) const {
    const CreatureSlot& s = slotOf(id);
    return {.dnaProperties = s.dnaProperties, .dnaIndexes = s.dnaIndexes};
}

PartProps CreatureStore::getProperties(BodyPart part, std::optional<int> id) const {
    const CreatureSlot& s = slotOf(id);
    return {.dnaProperties = ofPart(s.dnaProperties, part), .dnaIndex = ofPart(s.dnaIndexes, part)};
}

// The id is kept with the copy, so a restore reaches the same creature even if another has become
// active.
void CreatureStore::setInitialProperties() {
    const CreatureSlot& s = slotOf(std::nullopt);
    initial_ = InitialCopy{.id = s.id, .props = getProperties(s.id)};
}

void CreatureStore::restoreInitialProperties() {
    if (!initial_) return;
    CreatureSlot& s = slotOf(initial_->id);
    setProperties(CreatureChange{
        .creatureID = s.id, .props = initial_->props.dnaProperties, .dnaIndexes = initial_->props.dnaIndexes});
    // Set after the restore, so a following saveDataFile writes nothing until a part changes
    // again.
    s.isSaveRequired = false;
    // setProperties never turns a stored slot back, so a copy taken before the first solved part
    // has to free the slot here.
    if (allEmbryonic(s.dnaIndexes)) {
        s.isEmbryonic = true;
        s.selectPosition.reset();
    }
}

PerPart<dna::DnaCode> CreatureStore::getDnaCodes(std::optional<int> id) const {
    const CreatureSlot& s = slotOf(id);
    PerPart<dna::DnaCode> codes;
    for (const BodyPart part : dna::validParts)
        ofPart(codes, part) = dna::getDnaCodeFromIndex(part, ofPart(s.dnaIndexes, part));
    return codes;
}

// Held slots are passed over because their files may still contain a creature that a new one would
// overwrite.
std::optional<int> CreatureStore::getFirstEmbryonicID() const {
    for (const auto& s : slots_)
        if (s.isEmbryonic && !s.isHeld) return s.id;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Files of one creature

bool CreatureStore::saveDataFile(std::optional<int> id) {
    CreatureSlot& s = slotOf(id);
    // False means either nothing to save or a failed write, which is why saveCreature looks at the
    // mark first.
    if (!s.isSaveRequired) return false;
    if (!files_.write(Folder::documents, s.fileName, encodeDataFile(s))) return false;
    // Cleared only after a successful write, so a failed save can be tried again.
    s.isSaveRequired = false;
    return true;
}

bool CreatureStore::getIsSaveRequired(std::optional<int> id) const {
    return slotOf(id).isSaveRequired;
}

bool CreatureStore::saveScreenshot(std::optional<int> id, const platform::DisplayObject& displayGroup) {
    const CreatureSlot& s = slotOf(id);
    if (s.isEmbryonic || !takePicture_) return false;
    const std::string jpeg = takePicture_(displayGroup);
    // An empty result means no picture was made, and the existing file is then left untouched.
    return !jpeg.empty() && files_.write(Folder::documents, s.imageName, jpeg);
}

bool CreatureStore::saveCreature(std::optional<int> id, const platform::DisplayObject& displayGroup) {
    // The picture goes first: loadSlot deletes a data file whose picture is absent, so new data
    // saved without one would be lost at the next start.
    if (!saveScreenshot(id, displayGroup)) return false;
    return !slotOf(id).isSaveRequired || saveDataFile(id);
}

platform::Image* CreatureStore::loadScreenshot(int id, platform::Stage& stage, platform::Group* parent) const {
    const CreatureSlot& s = slot(id);
    if (s.isEmbryonic) return nullptr;
    const std::filesystem::path file = files_.path(Folder::documents, s.imageName);
    // Only the size is read here, for creating the image; the texture itself is left to
    // LateTexture.
    const std::optional<platform::ImageSize> size = platform::readImageSize(file);
    if (!size) {
        stage.textures().noteMissing(file);
        return nullptr;
    }
    return stage.create<platform::Image>(parent, std::make_unique<platform::LateTexture>(stage.textures(), file),
                                         size->width, size->height);
}

CreatureStore::TakePicture stagePicture(platform::Stage& stage) {
    // The stage is captured by reference and must outlive the returned function.
    return [&stage](const platform::DisplayObject& group) {
        constexpr int quality = 90;
        const platform::TextureRef shot = stage.captureObject(group);
        // A failed capture gives an empty string, which saveScreenshot takes as a failure.
        return shot ? platform::encodeJpeg(*shot, quality) : std::string{};
    };
}

}  // namespace creature
