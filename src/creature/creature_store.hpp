#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "creature/dna_tables.hpp"

namespace platform {
class DisplayObject;
class Files;
class Group;
class Image;
class Stage;
}  // namespace platform

namespace creature {

using dna::BodyPart;
using dna::Props;

// One value per global part, indexed by BodyPart.
template <typename T>
using PerPart = std::array<T, dna::validParts.size()>;

template <typename T>
[[nodiscard]] T& ofPart(PerPart<T>& values, BodyPart part) {
    return values[static_cast<std::size_t>(part)];
}
template <typename T>
[[nodiscard]] const T& ofPart(const PerPart<T>& values, BodyPart part) {
    return values[static_cast<std::size_t>(part)];
}

struct CreatureSlot {
    int id = 0;
    std::string fileName;   // "creature_<id>_props.json", the data file
    std::string imageName;  // "creature_<id>_pic.jpg", the picture
    PerPart<Props> dnaProperties;
    PerPart<int> dnaIndexes{};  // 0: the part is embryonic
    bool isEmbryonic = true;    // every index is 0: the slot is free
    bool isSaveRequired = false;
    std::optional<int> selectPosition;  // 1-based place in the gallery order
    // Its files are there but could not be read at start-up: they are left alone, and the slot is
    // neither free for a new creature nor shown, so that nothing overwrites them before the next start.
    // Its `selectPosition` is then its place in the order file, which keeps it.
    bool isHeld = false;
};

struct CreatureProps {
    PerPart<Props> dnaProperties;
    PerPart<int> dnaIndexes{};
};

struct PartProps {
    Props dnaProperties;
    int dnaIndex = 0;
};

struct ResetRequest {
    std::optional<int> id;  // none: the active creature
    bool keepDataFile = false;
    bool keepImageFile = false;
    bool keepPosition = false;
};

struct SelectionRequest {
    std::optional<std::vector<int>> positions;  // slot ids in gallery order; wins over setDefault
    bool setDefault = false;                    // ascending ids
    bool noSave = false;
};

struct PartChange {
    std::optional<int> creatureID;
    BodyPart bodyPart = BodyPart::torso;
    Props props;
    int dnaIndex = 0;
    bool noPositionSave = false;
};

struct CreatureChange {
    std::optional<int> creatureID;
    PerPart<Props> props;
    PerPart<int> dnaIndexes{};
    bool noPositionSave = false;
};

// The creature slots of the run, their data files and pictures in the documents folder, and the
// gallery order with its order file. Every write is whole or absent: a failed save or delete
// leaves the old files as they were, keeps the state that says what is still to be written, and
// answers false. At start-up, files that are there but cannot be read are never deleted.
class CreatureStore {
  public:
    // Turns a display group into JPEG bytes on white; empty when it cannot.
    using TakePicture = std::function<std::string(const platform::DisplayObject&)>;

    static constexpr const char* orderFileName = "select_pos.json";
    // A data file takes some 450 bytes and the order file of 42 creatures some 300: larger ones are bad data.
    static constexpr std::size_t maxDataFileBytes = 8192;
    static constexpr std::size_t maxOrderFileBytes = 4096;

    // Builds the free slots; reads nothing.
    CreatureStore(platform::Files& files, int maxCreatures, TakePicture takePicture = {});

    // Reads, checks and repairs every data file, picture and the order file.
    void loadFiles();

    void setActiveCreatureID(int id) { activeCreatureID_ = id; }
    [[nodiscard]] std::optional<int> getActiveCreatureID() const { return activeCreatureID_; }
    [[nodiscard]] static const std::array<BodyPart, 6>& getValidParts() { return dna::validParts; }

    // Back to the default rows; deletes the data file (and the picture) unless kept, and takes the
    // slot out of the gallery order unless its place is kept. False when a delete or the order
    // file's write failed; when the data file cannot be deleted the creature stays as it was.
    bool resetCreature(const ResetRequest& request = {});

    // False when the order file could not be written (the order in memory is set all the same).
    bool setSelectionPositions(const SelectionRequest& request);
    [[nodiscard]] const std::vector<int>& getSelectionPositions() const { return order_; }
    // The gallery order rebuilt from the places; written when it changed, or when its last write failed.
    std::vector<int> checkSelectionPositions();

    // Writes the data file when the save flag is set. False when nothing was written; a failed
    // write keeps the flag.
    bool saveDataFile(std::optional<int> id = {});
    [[nodiscard]] bool getIsSaveRequired(std::optional<int> id = {}) const;

    // The picture of a stored creature as a new image at the size of its file, decoded when first drawn unless
    // it is decoded ahead (`Image::late`); none when the file is missing or no image.
    platform::Image* loadScreenshot(int id, platform::Stage& stage, platform::Group* parent) const;
    // Writes the picture of a stored creature; false for a free slot or a failed write.
    bool saveScreenshot(std::optional<int> id, const platform::DisplayObject& displayGroup);
    // The save on leaving the play scene: the picture first, then the data file, so that a data file
    // is never left without its picture. False when either was not written.
    bool saveCreature(std::optional<int> id, const platform::DisplayObject& displayGroup);

    void setProperties(const PartChange& change);
    void setProperties(const CreatureChange& change);
    [[nodiscard]] CreatureProps getProperties(std::optional<int> id = {}) const;
    [[nodiscard]] PartProps getProperties(BodyPart part, std::optional<int> id = {}) const;

    // The copy that a discarded visit of the play scene goes back to.
    void setInitialProperties();
    // Puts the copy back and clears the save flag; a creature that was new is free again.
    void restoreInitialProperties();

    // Empty for an embryonic part.
    [[nodiscard]] PerPart<dna::DnaCode> getDnaCodes(std::optional<int> id = {}) const;
    [[nodiscard]] std::optional<int> getFirstEmbryonicID() const;

    [[nodiscard]] int maxCreatures() const { return static_cast<int>(slots_.size()); }
    // Slot ids run from 1 to maxCreatures(); any other id is logged and answered by a free slot
    // without files, as is a call for the active creature while none is.
    [[nodiscard]] const CreatureSlot& slot(int id) const;

  private:
    CreatureSlot& slotOf(std::optional<int> id);
    [[nodiscard]] const CreatureSlot& slotOf(std::optional<int> id) const;
    [[nodiscard]] const CreatureSlot& noSlot() const;
    static void resetSlot(CreatureSlot& slot);
    void becomeStoredWhenSolved(CreatureSlot& slot, bool noPositionSave);
    [[nodiscard]] int storedCount() const;
    [[nodiscard]] std::vector<int> storedIds() const;
    void loadSlot(CreatureSlot& slot);
    void loadOrderFile();
    // The gallery order with the held creatures in their places: what the order file holds.
    [[nodiscard]] std::vector<int> fileOrder() const;
    // Gives each held creature its place in that list.
    void placeHeld(const std::vector<int>& inFile);
    bool writeOrderFile();
    bool removeFile(const std::string& name);

    platform::Files& files_;
    TakePicture takePicture_;
    std::vector<CreatureSlot> slots_;
    mutable CreatureSlot none_;  // stands in for a slot that is not there
    std::vector<int> order_;
    bool orderSaveRequired_ = false;  // the order file is behind the order in memory
    std::optional<int> activeCreatureID_;
    struct InitialCopy {
        int id = 0;
        CreatureProps props;
    };
    std::optional<InitialCopy> initial_;
};

// The picture taker of a real run: the group drawn by the stage's painter, as JPEG on white.
CreatureStore::TakePicture stagePicture(platform::Stage& stage);

}  // namespace creature
