/*
 * Feeds arbitrary bytes to four readers of app files and answers with the first broken rule as
 * text, or with an empty string. The creature, order and settings readers put the bytes into a
 * folder held in a map, while the catalogue reader hands them straight to the decoder. Creature
 * and order data then go through checkStarts, which loads one folder twice and compares the
 * results; settings are read twice in the same way. The table at the end ties each function to its
 * name, and readers() hands out a view of it.
 */
#include "readers.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "app/settings.hpp"
#include "app/settings_file.hpp"
#include "creature/creature_store.hpp"
#include "memory_file_ops.hpp"
#include "moreApps/code/catalogue.hpp"
#include "platform/files/files.hpp"

namespace fuzz {
namespace {

using creature::CreatureStore;
using Folders = std::map<std::string, std::string>;

// Ids run from 1 to this number, so per-slot lists are read at id - 1.
constexpr int slotCount = 4;

platform::Files filesOver(Folders folder) {
    return platform::Files({"/resources", "/documents", "/temporary", "/photos"},
                           std::make_unique<MemoryFileOps>(std::move(folder)));
}

// The root has to match the second one given to Files above, since the map is keyed by full path.
std::string documents(std::string_view name) {
    return "/documents/" + std::string(name);
}

struct Seen {
    std::vector<std::pair<bool, creature::PerPart<int>>> slots;
    std::vector<creature::PerPart<creature::Props>> rows;
    std::vector<int> order;
    bool operator==(const Seen&) const = default;
};

// The store lives only for this call, so a second call on the same files has nothing but the
// folder to go on, including whatever the first load changed in it.
Seen start(platform::Files& files) {
    CreatureStore store(files, slotCount);
    store.loadFiles();
    Seen seen;
    for (int id = 1; id <= slotCount; ++id) {
        seen.slots.emplace_back(store.slot(id).isEmbryonic, store.slot(id).dnaIndexes);
        seen.rows.push_back(store.slot(id).dnaProperties);
        // The codes are not compared; the call only has to get through with whatever indexes were
        // loaded.
        static_cast<void>(store.getDnaCodes(id));
    }
    seen.order = store.getSelectionPositions();
    return seen;
}

// What every start must leave: an order of exactly the stored creatures, each at its place, every index within its
// table, no data file of a free slot; and a second start finds the same again.
std::string checkStarts(platform::Files& files) {
    const Seen first = start(files);
    std::vector<int> stored;
    for (int id = 1; id <= slotCount; ++id) {
        const auto& [free, indexes] = first.slots[id - 1];
        // Both ends are allowed: a table of 10 codes lets 0 to 10 through and refuses -1 and 11.
        for (std::size_t p = 0; p < indexes.size(); ++p)
            if (indexes[p] < 0 || indexes[p] > creature::dna::codeCount(creature::dna::validParts[p]))
                return "an index outside its table";
        if (!free) stored.push_back(id);
        if (free && files.exists(platform::Folder::documents, "creature_" + std::to_string(id) + "_props.json"))
            return "a bad data file is left for the next start";
    }
    // Ids were stored in rising order, so the sorted copy shows gaps and repeats alike: with 1 and
    // 3 stored, [3, 1] passes while [1] and [3, 3, 1] fail.
    std::vector<int> sorted = first.order;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != stored) return "the order is not the stored creatures";
    if (start(files) != first) return "a second start reads another folder";
    return {};
}

// Only the data file varies; the picture and the order already name creature 2. If the load leaves
// slot 2 free, its data file must be gone and the order empty.
std::string readCreatureFile(std::string_view data) {
    platform::Files files = filesOver({{documents("creature_2_props.json"), std::string(data)},
                                       {documents("creature_2_pic.jpg"), "a picture"},
                                       {documents(CreatureStore::orderFileName), "[2]"}});
    return checkStarts(files);
}

// Three creatures that the order file may list.
const Folders& threeCreatures() {
    // Built on the first call and shared by later ones, so a caller copies it before changing
    // anything.
    static const Folders folder = [] {
        platform::Files files = filesOver({});
        CreatureStore store(files, slotCount);
        for (int id = 1; id <= 3; ++id) {
            using creature::dna::BodyPart;
            // The row and the index come from the same number: creatures 1, 2 and 3 get head
            // indexes 2, 3 and 4.
            store.setProperties(creature::PartChange{
                .creatureID = id,
                .bodyPart = BodyPart::head,
                .props = creature::dna::getPropertiesFromIndex(BodyPart::head, id + 1),
                .dnaIndex = id + 1,
            });
            store.saveDataFile(id);
            files.write(platform::Folder::documents, "creature_" + std::to_string(id) + "_pic.jpg", "a picture");
        }
        // The lambda returns by value, so the map is copied out before the local files are
        // destroyed.
        return dynamic_cast<MemoryFileOps&>(files.ops()).files();
    }();
    return folder;
}

std::string readOrderFile(std::string_view data) {
    Folders folder = threeCreatures();
    folder[documents(CreatureStore::orderFileName)] = std::string(data);
    platform::Files files = filesOver(std::move(folder));
    return checkStarts(files);
}

// Only these five values are compared; another setting goes unchecked until it is added here and
// the size raised.
std::array<bool, 5> values(const app::Settings& s) {
    return {s.getSavePhotos(), s.getMusicEnabled(), s.getVegetarian(), s.getHelpEnabled(), s.getAutoSaveEnabled()};
}

// Whatever the file held, the next start reads the values this one ended with.
std::string readSettings(std::string_view data) {
    platform::Files files = filesOver({{documents(app::settingsFileName), std::string(data)}});
    app::Settings first(false, {});
    app::readSettingsFile(files, first);
    app::Settings second(false, {});
    second.setMusicEnabled(!first.getMusicEnabled());  // so that values not read show
    app::readSettingsFile(files, second);
    return values(first) == values(second) ? std::string{} : "the next start reads other settings";
}

// A catalogue as a publisher's server sends it: decoded, then listed for every store, each list holding only apps
// of the catalogue, each once.
std::string readCatalogue(std::string_view data) {
    const std::string text(data);
    // Only the first question mark counts: "a?b" must become "a?action=write-review&b", and a text
    // without one must come back unchanged.
    const std::size_t query = text.find('?');
    const std::string review = moreApps::withReviewAction(text);
    if (review != (query == std::string::npos
                       ? text
                       : text.substr(0, query + 1) + "action=write-review&" + text.substr(query + 1)))
        return "the review link is not the link with its action";
    static_cast<void>(moreApps::isVideoFile(text));
    const auto catalogue = moreApps::decodeCatalogue(data);
    // Bytes that do not decode are no fault.
    if (!catalogue) return {};
    if (!catalogue->isObject()) return "a catalogue that is no object was decoded";
    std::vector<std::string> selves{"", "quillomer"};
    // This makes one of the selves an app the catalogue really holds; front() needs the check for
    // an empty object.
    if (!catalogue->members().empty()) selves.push_back(catalogue->members().front().first);
    for (const char* store : {"apple", "google", "amazon", "none"}) {
        const std::string key = moreApps::storeKeyOf(store);
        static_cast<void>(moreApps::storeSuffixOf(key));
        for (const auto& self : selves) {
            std::vector<std::string> listed = moreApps::buildAppList(*catalogue, key, self);
            for (const auto& name : listed) {
                const platform::Json* app = catalogue->find(name);
                if (app == nullptr) return "a listed app is not in the catalogue";
                for (const auto& [field, value] : app->members()) static_cast<void>(moreApps::setString(*app, field));
            }
            // Sorting makes equal names neighbours, which is all adjacent_find sees: "a", "b", "a"
            // would pass unsorted.
            std::sort(listed.begin(), listed.end());
            if (std::adjacent_find(listed.begin(), listed.end()) != listed.end()) return "an app listed twice";
        }
    }
    return {};
}

constexpr std::array<Reader, 4> all{{
    {"creature", readCreatureFile},
    {"order", readOrderFile},
    {"settings", readSettings},
    {"catalogue", readCatalogue},
}};

}  // namespace

std::span<const Reader> readers() {
    return all;
}

}  // namespace fuzz
