/*
 * Runs a creature store over a real temporary folder and checks both the slots in memory and the
 * files left on disk. A test typically puts data, picture and order files in place, starts a store
 * over them and then changes, saves or deletes creatures. The store's file operations pass through
 * a counting switch that can make a chosen call fail while the others reach the disk. Starting
 * again builds a new store over the same folder, so only what was written survives. The helpers
 * use standard streams outside the switch, so the checks are neither counted nor made to fail.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "creature/creature_store.hpp"
#include "platform/display/font_library.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"
#include "platform/files/json.hpp"

namespace creature {
namespace {

namespace fs = std::filesystem;
using dna::getDefaultProperties;
using dna::getPropertiesFromIndex;

// The real file system behind a switch: `failing` decides, call by call, which one fails.
class SwitchedOps final : public platform::FileOps {
  public:
    // Both rename operations report the same kind, so a predicate cannot tell them apart; it is
    // given the target path, not the source.
    enum class Call {
        openRead,
        createNew,
        read,
        write,
        sync,
        close,
        rename,
        remove,
        stat,
        list,
        makeFolder,
        syncFolder
    };
    // Left empty, it lets every call through. The path is null for read, write, sync and close, so
    // a predicate must check the kind of call before it looks at the path.
    std::function<bool(Call, const fs::path*)> failing;
    // Counts failed calls as well as passed ones. A call is counted before `failing` is asked, so
    // a predicate already sees the number of its own call: the first sees 1.
    int calls = 0;

    int openRead(const fs::path& p) override { return fails(Call::openRead, &p) ? -EIO : real_->openRead(p); }
    int createNew(const fs::path& p) override { return fails(Call::createNew, &p) ? -ENOSPC : real_->createNew(p); }
    long read(int fd, char* b, std::size_t n) override { return fails(Call::read) ? -EIO : real_->read(fd, b, n); }
    long write(int fd, const char* d, std::size_t n) override {
        if (!fails(Call::write)) return real_->write(fd, d, n);
        // The half really lands in the file, so a caller that ignored the error would leave cut
        // data behind. A single byte has no half to write.
        if (n > 1) real_->write(fd, d, n / 2);  // a full disk takes half
        return -ENOSPC;
    }
    int sync(int fd) override { return fails(Call::sync) ? -EIO : real_->sync(fd); }
    int close(int fd) override {
        // The descriptor is closed even when a failure is then reported, so simulated failures do
        // not use up descriptors.
        const int rc = real_->close(fd);
        return fails(Call::close) ? -EIO : rc;
    }
    int rename(const fs::path& a, const fs::path& b) override {
        return fails(Call::rename, &b) ? -EIO : real_->rename(a, b);
    }
    int renameNoReplace(const fs::path& a, const fs::path& b) override {
        return fails(Call::rename, &b) ? -EIO : real_->renameNoReplace(a, b);
    }
    int remove(const fs::path& p) override { return fails(Call::remove, &p) ? -EIO : real_->remove(p); }
    int stat(const fs::path& p, Info& i) override { return fails(Call::stat, &p) ? -EIO : real_->stat(p, i); }
    int list(const fs::path& p, std::vector<std::string>& n) override {
        return fails(Call::list, &p) ? -EIO : real_->list(p, n);
    }
    int makeFolder(const fs::path& p) override { return fails(Call::makeFolder, &p) ? -EIO : real_->makeFolder(p); }
    int syncFolder(const fs::path& p) override { return fails(Call::syncFolder, &p) ? -EIO : real_->syncFolder(p); }

  private:
    bool fails(Call call, const fs::path* path = nullptr) {
        ++calls;
        return failing && failing(call, path);
    }
    std::unique_ptr<platform::FileOps> real_ = platform::makePosixFileOps();
};

constexpr int slotCount = 42;
const std::string newPicture = "a new picture";

// A file that cannot be opened reads as an empty string, so tests that ask whether a file is there
// use fs::exists or folderFiles().
std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// The folder's files by name (without the leftovers of cut writes).
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
    // The map sorts by name, so two snapshots compare equal whatever order the directory is walked
    // in.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (!e.path().filename().string().starts_with(".")) files[e.path().filename()] = contents(e.path());
    return files;
}

// A data file of whole rows: each part at the given index of its table (0: embryonic).
std::string dataFile(const std::map<BodyPart, int>& indexes) {
    platform::Json object = platform::Json::object();
    // Every valid part is written in this order, and tests rely on it to reach parts by position:
    // member 0 is the torso, member 1 the head. An entry is the row's fields with the index last,
    // so {head: 3} gives head row 3 followed by 3, and the other parts their default row followed
    // by 0.
    for (const BodyPart part : dna::validParts) {
        const int index = indexes.contains(part) ? indexes.at(part) : 0;
        const Props& row =
            index > 0 ? dna::getPropertiesFromDna({.bodyPart = part, .dnaIndex = index}) : getDefaultProperties(part);
        platform::Json entry = platform::Json::array();
        for (const auto& field : row) entry.push(field);
        entry.push(index);
        object.set(dna::partName(part), std::move(entry));
    }
    return platform::writeJson(object);
}

struct StoreTest : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("store-test-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path documents = root / "documents";
    // Owned by `files`. Each start() makes a new switch, so a predicate or call count from before
    // a start does not carry over.
    SwitchedOps* ops = nullptr;
    std::unique_ptr<platform::Files> files;
    std::unique_ptr<CreatureStore> store;
    // The creature's root group is only handed on to the picture taker, which the tests replace.
    platform::TextureCache textures{{}, {documents}};
    platform::FontLibrary fonts;
    // Built from the two members above it, as `group` is from the stage, so the order of these
    // declarations must stay.
    platform::Stage stage{textures, fonts};
    platform::Group& group = *stage.create<platform::Group>(nullptr);

    StoreTest() {
        fs::remove_all(root);
        fs::create_directories(documents);
    }
    ~StoreTest() override {
        store.reset();
        files.reset();
        fs::remove_all(root);
    }

    void copyFixture() {
        const char* fixtures = std::getenv("QUILLOMER_FIXTURES");
        // A failed ASSERT leaves only this function, so the caller wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NE(fixtures, nullptr) << "QUILLOMER_FIXTURES is not set: run the tests through ctest";
        fs::copy(fs::path(fixtures) / "documents", documents, fs::copy_options::recursive);
    }
    // A new store over the folder, as at a start of the app.
    CreatureStore& start() {
        // The old store goes first, because the Files object it was built over is replaced below.
        store.reset();
        auto switched = std::make_unique<SwitchedOps>();
        ops = switched.get();
        files = std::make_unique<platform::Files>(
            platform::FolderPaths{root / "resources", documents, root / "temporary", root / "photos"},
            std::move(switched));
        store = std::make_unique<CreatureStore>(*files, slotCount,
                                                [](const platform::DisplayObject&) { return newPicture; });
        // Loading already makes calls through the switch, so a test that numbers later calls must
        // note `ops->calls` after start() returns. The new switch has no predicate yet, so nothing
        // is made to fail here.
        store->loadFiles();
        return *store;
    }
    void creature(int id, const std::map<BodyPart, int>& indexes, bool picture = true) {
        put(documents / ("creature_" + std::to_string(id) + "_props.json"), dataFile(indexes));
        if (picture) put(documents / ("creature_" + std::to_string(id) + "_pic.jpg"), "picture " + std::to_string(id));
    }
    [[nodiscard]] std::string order() const { return contents(documents / "select_pos.json"); }
    // The parentheses of this call keep the commas inside the braces from splitting the arguments
    // of the EXPECT macros.
    static std::vector<int> list(std::initializer_list<int> ids) { return ids; }
};

TEST_F(StoreTest, TheFixtureFolderLoadsUnchanged) {
    ASSERT_NO_FATAL_FAILURE(copyFixture());
    const auto before = folderFiles(documents);
    auto& s = start();
    EXPECT_EQ(folderFiles(documents), before);
    EXPECT_EQ(s.getSelectionPositions(), list({3, 1, 7, 4, 2, 6, 5}));
    EXPECT_EQ(s.checkSelectionPositions(), s.getSelectionPositions());
    for (int id = 1; id <= 7; ++id) {
        EXPECT_FALSE(s.slot(id).isEmbryonic) << id;
        EXPECT_FALSE(s.getIsSaveRequired(id)) << id;
    }
    EXPECT_EQ(s.getFirstEmbryonicID(), 8);
    const platform::Image* picture = s.loadScreenshot(4, stage, &group);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->width(), 0);
    EXPECT_EQ(s.loadScreenshot(8, stage, &group), nullptr);
    // Creature 2 has solved only its torso and head.
    EXPECT_EQ(s.getProperties(BodyPart::eyes, 2).dnaIndex, 0);
    EXPECT_EQ(s.getDnaCodes(2)[static_cast<std::size_t>(BodyPart::eyes)], "");
    EXPECT_EQ(s.getDnaCodes(2)[static_cast<std::size_t>(BodyPart::head)].size(), dna::codeLength);
    EXPECT_EQ(folderFiles(documents), before);
}

TEST_F(StoreTest, AFirstStartWritesAnEmptyOrder) {
    auto& s = start();
    EXPECT_TRUE(s.getSelectionPositions().empty());
    EXPECT_EQ(s.getFirstEmbryonicID(), 1);
    EXPECT_EQ(platform::parseJson(order()), platform::Json::array());
}

TEST_F(StoreTest, AnIndexThatSelectsAnotherRowIsRepairedAndTheFileRewritten) {
    const int rows = dna::getPropertiesLength(BodyPart::head);
    // Head row 5 stored with the index of row 6; the torso's default row with index 3.
    auto value = *platform::parseJson(dataFile({{BodyPart::head, 5}, {BodyPart::legs, 2 + rows / 2}}));
    // The row decides and the index follows it. The head's fields are those of row 5, so 6 is
    // corrected to 5; the torso's fields are the default row, which belongs to index 0, so 3
    // becomes 0.
    value.members()[1].second.items().back() = 6;
    value.members()[0].second.items().back() = 3;
    put(documents / "creature_4_props.json", platform::writeJson(value));
    put(documents / "creature_4_pic.jpg", "picture");
    auto& s = start();
    EXPECT_EQ(s.getProperties(BodyPart::head, 4).dnaIndex, 5);
    EXPECT_EQ(s.getProperties(BodyPart::torso, 4).dnaIndex, 0);
    EXPECT_EQ(s.getProperties(BodyPart::legs, 4).dnaIndex, 2 + rows / 2) << "a right index stays";
    EXPECT_FALSE(s.getIsSaveRequired(4));
    const auto written = *platform::parseJson(contents(documents / "creature_4_props.json"));
    // The index comes after the row's fields, so position 11 follows eleven head fields and
    // position 2 follows two torso fields.
    EXPECT_EQ(written["head"][11].asNumber(), 5);
    EXPECT_EQ(written["torso"][2].asNumber(), 0);
}

TEST_F(StoreTest, BadDataFilesGoWithTheirPictures) {
    const std::string good = dataFile({{BodyPart::head, 3}});
    const auto changed = [&](const std::function<void(platform::Json&)>& change) {
        auto value = *platform::parseJson(good);
        change(value);
        return platform::writeJson(value);
    };
    const auto headIndex = [&](platform::Json index) {
        return changed([&](platform::Json& v) { v.members()[1].second.items().back() = std::move(index); });
    };
    // Data with every index 0 is well formed but has no solved part, and it is dropped like the
    // broken texts. The last four cases keep a good head row and spoil only its index, which must
    // be a whole number within the range of the codes.
    const std::vector<std::pair<const char*, std::string>> bad{
        {"no JSON", "{\"torso\": ["},
        {"not an object", "[1, 2]"},
        {"every index 0", dataFile({})},
        {"a part missing", changed([](platform::Json& v) { v.erase("arms"); })},
        {"a row of no table", changed([](platform::Json& v) { v.members()[1].second.items()[0] = "T99"; })},
        {"a field not a string", changed([](platform::Json& v) { v.members()[1].second.items()[0] = 1; })},
        {"a single element", changed([](platform::Json& v) { v.set("mouth", platform::Json::Array{0}); })},
        {"a negative index", headIndex(-1)},
        {"a fractional index", headIndex(2.5)},
        {"an index above the code count", headIndex(181)},
        {"an index that is no number", headIndex("3")},
    };
    // The eleven bad files take ids 1 to 11, so the creature without a picture that follows them
    // gets 12.
    int id = 1;
    for (const auto& [why, text] : bad) {
        put(documents / ("creature_" + std::to_string(id) + "_props.json"), text);
        put(documents / ("creature_" + std::to_string(id) + "_pic.jpg"), why);
        ++id;
    }
    creature(id, {{BodyPart::head, 3}}, false);  // good data without its picture
    put(documents / "creature_30_pic.jpg", "a picture without its data");
    auto& s = start();
    // The order file's own text serves as the expected one, so this line checks which files
    // remain; that the order is empty is checked below.
    EXPECT_EQ(folderFiles(documents), (std::map<std::string, std::string>{{"select_pos.json", order()}}));
    EXPECT_EQ(s.getFirstEmbryonicID(), 1);
    EXPECT_TRUE(s.getSelectionPositions().empty());
}

// Only a file that is really absent counts as missing. A creature that cannot be read keeps its
// place in the order file, through other changes, for the start at which it can be read.
TEST_F(StoreTest, FilesThatCannotBeReadAreLeftAlone) {
    creature(1, {{BodyPart::torso, 2}});
    creature(2, {{BodyPart::torso, 3}});
    creature(3, {{BodyPart::torso, 4}});
    put(documents / "select_pos.json", "[3, 1, 2]");
    store.reset();
    // Built by hand and not through start(), because the switch must already fail while the files
    // are loading.
    auto switched = std::make_unique<SwitchedOps>();
    switched->failing = [](SwitchedOps::Call call, const fs::path* p) {
        if (call != SwitchedOps::Call::openRead) return false;
        return p->filename() == "creature_1_props.json" || p->filename() == "creature_2_pic.jpg";
    };
    files = std::make_unique<platform::Files>(platform::FolderPaths{.documents = documents}, std::move(switched));
    const auto before = folderFiles(documents);
    store = std::make_unique<CreatureStore>(*files, slotCount);
    store->loadFiles();
    for (const auto& [name, text] : before) EXPECT_EQ(folderFiles(documents)[name], text) << name;
    // Creature 1 has unreadable data, so its slot is held: it is not selectable, yet it is not
    // free either. Creature 2 lacks only a readable picture and stays selectable, so the stored
    // order 3, 1, 2 is seen as 3, 2.
    EXPECT_TRUE(store->slot(1).isHeld);
    EXPECT_FALSE(store->slot(2).isEmbryonic) << "good data keeps its creature";
    EXPECT_EQ(store->getSelectionPositions(), list({3, 2}));
    EXPECT_EQ(store->getFirstEmbryonicID(), 4) << "slot 1 is not handed to a new creature";

    ASSERT_TRUE(store->resetCreature({.id = 3, .keepImageFile = true}));
    // Taking 3 out of 3, 1, 2 leaves 1 ahead of 2 in the file, although the selection itself does
    // not show 1.
    EXPECT_EQ(platform::parseJson(order()), platform::Json(platform::Json::Array{1, 2}));
    store->setActiveCreatureID(4);
    store->setProperties(
        PartChange{.bodyPart = BodyPart::torso, .props = getPropertiesFromIndex(BodyPart::torso, 5), .dnaIndex = 5});
    store->checkSelectionPositions();
    EXPECT_EQ(platform::parseJson(order()), platform::Json(platform::Json::Array{1, 2, 4}));
    // The store changed creature 4 only in memory, so its files are put in place for the restart.
    // That start uses a switch without failures, and creature 1 is back at its kept place.
    creature(4, {{BodyPart::torso, 5}});
    EXPECT_EQ(start().getSelectionPositions(), list({1, 2, 4}));
}

// Nothing is waited on or read past what a file of its kind can be: a device is unreadable, and a
// file too large is bad data.
TEST_F(StoreTest, DevicesAndOversizedFiles) {
    creature(1, {{BodyPart::torso, 2}});
    fs::remove(documents / "creature_1_props.json");
    // This device never reaches an end, so a store that tried to read it whole would hang the
    // test.
    fs::create_symlink("/dev/zero", documents / "creature_1_props.json");
    creature(2, {{BodyPart::torso, 3}});
    creature(3, {{BodyPart::torso, 4}});
    // Good data but for the blanks after it, which would still parse.
    std::ofstream(documents / "creature_3_props.json", std::ios::app) << std::string(std::size_t{64} << 10, ' ');
    creature(4, {{BodyPart::torso, 5}});
    fs::create_symlink("/dev/urandom", documents / "select_pos.json");
    auto& s = start();
    EXPECT_TRUE(s.slot(1).isHeld);
    EXPECT_TRUE(fs::is_symlink(documents / "creature_1_props.json"));
    EXPECT_TRUE(s.slot(3).isEmbryonic);
    EXPECT_FALSE(fs::exists(documents / "creature_3_props.json"));
    EXPECT_FALSE(fs::exists(documents / "creature_3_pic.jpg"));
    // With no readable order the selection is ascending. The held creature 1 is missing from it
    // but is still written to the new order file, which takes the place of the link.
    EXPECT_EQ(s.getSelectionPositions(), list({2, 4}));
    EXPECT_EQ(platform::parseJson(order()), platform::Json(platform::Json::Array{1, 2, 4}));
}

TEST_F(StoreTest, AnOrderOfOtherCreaturesGivesTheAscendingOrder) {
    // In turn: creature 2 is missing, 9 does not exist, 1 is repeated so that only the count is
    // right, an entry is a string, the value is an object, and the text is cut off.
    const std::vector<std::string> bad{"[3, 1]", "[3, 1, 2, 9]", "[3, 1, 1]", "[3, 1, \"2\"]", "{}", "[3, 1,"};
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        for (const int id : {1, 2, 3}) creature(id, {{BodyPart::torso, id}});
        put(documents / "select_pos.json", text);
        auto& s = start();
        EXPECT_EQ(s.getSelectionPositions(), list({1, 2, 3}));
        EXPECT_EQ(platform::parseJson(order()), platform::Json(platform::Json::Array{1, 2, 3}));
        EXPECT_EQ(s.slot(3).selectPosition, 3);
    }
    put(documents / "select_pos.json", "[2, 3, 1]");
    EXPECT_EQ(start().getSelectionPositions(), list({2, 3, 1}));
    EXPECT_EQ(store->slot(1).selectPosition, 3);
}

TEST_F(StoreTest, DeletingACreatureClosesTheGapInTheOrder) {
    for (const int id : {1, 2, 3, 4}) creature(id, {{BodyPart::arms, id}});
    put(documents / "select_pos.json", "[4, 2, 1, 3]");
    auto& s = start();
    EXPECT_TRUE(s.resetCreature({.id = 2, .keepImageFile = true}));
    EXPECT_EQ(s.getSelectionPositions(), list({4, 1, 3}));
    EXPECT_EQ(platform::parseJson(order()), platform::Json(platform::Json::Array{4, 1, 3}));
    EXPECT_EQ(s.slot(3).selectPosition, 3);
    EXPECT_FALSE(fs::exists(documents / "creature_2_props.json"));
    EXPECT_TRUE(fs::exists(documents / "creature_2_pic.jpg")) << "until the next start";
    EXPECT_EQ(s.getFirstEmbryonicID(), 2);
    // A picture without a data file is removed while loading, so the kept picture lasts only until
    // here.
    start();
    EXPECT_FALSE(fs::exists(documents / "creature_2_pic.jpg"));
}

TEST_F(StoreTest, ANewCreatureTakesTheLastPlaceOrIsFreedWhenDiscarded) {
    creature(1, {{BodyPart::eyes, 1}});
    auto& s = start();
    // Fills the first free slot by setting one part. The initial properties are noted before the
    // change, so restoreInitialProperties() has the free state to go back to. A free slot must
    // exist, as the id is dereferenced unchecked.
    const auto firstPuzzle = [&] {
        s.setActiveCreatureID(*s.getFirstEmbryonicID());
        s.setInitialProperties();
        // The row fetched with index 9 is stored with index 70, which is 61 higher. The restart at
        // the end reads 70 back, so loading accepts it as an index of this row and does not repair
        // it to 9.
        s.setProperties(PartChange{
            .bodyPart = BodyPart::torso, .props = getPropertiesFromIndex(BodyPart::torso, 9), .dnaIndex = 9 + 61});
    };
    firstPuzzle();
    EXPECT_EQ(s.slot(2).selectPosition, 2);
    EXPECT_TRUE(s.getIsSaveRequired());
    s.restoreInitialProperties();
    EXPECT_TRUE(s.slot(2).isEmbryonic);
    EXPECT_FALSE(s.getIsSaveRequired());
    EXPECT_EQ(s.checkSelectionPositions(), list({1}));
    EXPECT_EQ(s.getFirstEmbryonicID(), 2);

    firstPuzzle();
    EXPECT_EQ(s.checkSelectionPositions(), list({1, 2}));
    EXPECT_EQ(platform::parseJson(order()), platform::Json(platform::Json::Array{1, 2}));
    // Without an id the active creature is saved, here 2, as the name of the picture file below
    // shows.
    EXPECT_TRUE(s.saveCreature(std::nullopt, group));
    EXPECT_FALSE(s.getIsSaveRequired());
    EXPECT_FALSE(s.saveDataFile()) << "nothing left to write";
    EXPECT_EQ(contents(documents / "creature_2_pic.jpg"), newPicture);

    start();
    EXPECT_EQ(store->getProperties(BodyPart::torso, 2).dnaIndex, 9 + 61);
    EXPECT_EQ(store->getSelectionPositions(), list({1, 2}));
}

// A slot that is not there, or no active creature, is logged and answered by a free slot that
// writes nothing and changes no real slot.
TEST_F(StoreTest, NoSuchSlotIsAFreeOneWithoutFiles) {
    creature(1, {{BodyPart::torso, 2}});
    auto& s = start();
    const auto before = folderFiles(documents);
    ::testing::internal::CaptureStderr();
    for (const int id : {0, slotCount + 1}) {
        EXPECT_EQ(s.slot(id).id, 0);
        EXPECT_TRUE(s.slot(id).isEmbryonic);
    }
    // No creature has been made active since the start, so the calls without an id have no real
    // slot to work on.
    EXPECT_EQ(s.getProperties().dnaIndexes, PerPart<int>{});
    s.setProperties(
        PartChange{.bodyPart = BodyPart::torso, .props = getPropertiesFromIndex(BodyPart::torso, 5), .dnaIndex = 5});
    EXPECT_FALSE(s.saveDataFile());
    EXPECT_FALSE(s.saveCreature(std::nullopt, group));
    EXPECT_FALSE(s.resetCreature({.id = 99}));
    EXPECT_EQ(s.getProperties(BodyPart::torso).dnaIndex, 0) << "nothing is kept of a change to no slot";
    // Fetching the captured text also ends the capture, so stderr works normally again for later
    // tests.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("creature store: no slot 99"), std::string::npos);
    EXPECT_EQ(folderFiles(documents), before);
    EXPECT_EQ(s.getSelectionPositions(), list({1}));
}

TEST_F(StoreTest, ThePictureOfARealGroupLoadsBack) {
    creature(5, {{BodyPart::torso, 1}});
    start();
    stage.create<platform::Rect>(&group, 60, 40)->setFill({0.8, 0.27, 0.32, 1});
    const std::string jpeg = stagePicture(stage)(group);
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    // The taker that start() installs returns plain text, which could not be loaded as an image.
    // The store is therefore built again over the same Files with the real picture taker.
    store = std::make_unique<CreatureStore>(*files, slotCount, stagePicture(stage));
    store->loadFiles();
    ASSERT_TRUE(store->saveScreenshot(5, group));
    const platform::Image* picture = store->loadScreenshot(5, stage, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->width(), 0);
    EXPECT_GT(picture->height(), 0);
}

TEST_F(StoreTest, EverySlotTaken) {
    auto& s = start();
    // Each slot is addressed by its id, without an active creature. Nothing is saved, and the
    // change in memory is enough to take all 42 slots.
    for (int id = 1; id <= slotCount; ++id)
        s.setProperties(PartChange{.creatureID = id, .bodyPart = BodyPart::mouth, .props = {"T1"}, .dnaIndex = 1});
    EXPECT_EQ(s.getFirstEmbryonicID(), std::nullopt);
    EXPECT_EQ(s.checkSelectionPositions().size(), static_cast<std::size_t>(slotCount));
}

// Each file operation of a save fails in turn. A failed save leaves the data file as it was and
// still asks for the save; the picture is either the old one or the new one, never a part.
TEST_F(StoreTest, ASaveThatFailsAnywhereLeavesTheOldFilesWhole) {
    creature(1, {{BodyPart::head, 2}});
    const std::string oldData = contents(documents / "creature_1_props.json");
    const std::string oldPicture = contents(documents / "creature_1_pic.jpg");
    // The loop needs no upper bound: if a save makes k calls, rounds 1 to k fail one call each,
    // and round k + 1 fails none and ends it.
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        put(documents / "creature_1_props.json", oldData);
        put(documents / "creature_1_pic.jpg", oldPicture);
        auto& s = start();
        s.setActiveCreatureID(1);
        s.setProperties(
            PartChange{.bodyPart = BodyPart::head, .props = getPropertiesFromIndex(BodyPart::head, 7), .dnaIndex = 7});
        // Counting begins after loading and the change. If `from` were 20, round 3 would fail the
        // call that brings the count to 23.
        const int from = ops->calls;
        ops->failing = [&](SwitchedOps::Call, const fs::path*) { return ops->calls == from + failAt; };
        const bool saved = s.saveCreature(1, group);
        // Tells whether the chosen call was reached. A save may report success even so, if it can
        // do without that call, so only the reverse is checked: a save that reports failure must
        // have met one.
        const bool failed = ops->calls >= from + failAt;
        const std::string data = contents(documents / "creature_1_props.json");
        const std::string picture = contents(documents / "creature_1_pic.jpg");
        EXPECT_TRUE(picture == oldPicture || picture == newPicture);
        if (!saved) {
            EXPECT_TRUE(failed);
            EXPECT_EQ(data, oldData);
            EXPECT_TRUE(s.getIsSaveRequired());
        } else {
            EXPECT_EQ(picture, newPicture);
            EXPECT_EQ(platform::parseJson(data), platform::parseJson(dataFile({{BodyPart::head, 7}})));
            EXPECT_FALSE(s.getIsSaveRequired());
        }
        if (!failed) break;
    }
}

// Each file operation of a delete fails in turn: until the data file is gone the creature stays.
TEST_F(StoreTest, ADeleteThatFailsAnywhereLeavesTheOldFilesWhole) {
    for (const int id : {1, 2}) creature(id, {{BodyPart::legs, id}});
    // Taken before the order file exists, so `before` holds only data files and pictures. That is
    // why each round writes the order file separately and the comparison below leaves it out.
    const auto before = folderFiles(documents);
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        for (const auto& [name, text] : before) put(documents / name, text);
        put(documents / "select_pos.json", "[2, 1]");
        auto& s = start();
        const int from = ops->calls;
        ops->failing = [&](SwitchedOps::Call, const fs::path*) { return ops->calls == from + failAt; };
        const bool deleted = s.resetCreature({.id = 2});
        const bool failed = ops->calls >= from + failAt;
        const auto after = folderFiles(documents);
        for (const auto& [name, text] : after) {
            if (name != "select_pos.json") {
                EXPECT_EQ(text, before.at(name)) << name;
            }
        }
        const auto written = platform::parseJson(after.at("select_pos.json"));
        EXPECT_TRUE(written == platform::parseJson("[2, 1]") || written == platform::parseJson("[1]"));
        // As long as the data file is there, the delete must report failure and the slot and order
        // in memory must be unchanged. Once it is gone, a later step may still fail, and `deleted`
        // may then be false as well.
        if (after.contains("creature_2_props.json")) {
            EXPECT_FALSE(deleted);
            EXPECT_FALSE(s.slot(2).isEmbryonic);
            EXPECT_EQ(s.getSelectionPositions(), list({2, 1}));
        }
        if (deleted) {
            EXPECT_FALSE(after.contains("creature_2_props.json"));
            EXPECT_FALSE(after.contains("creature_2_pic.jpg"));
            EXPECT_EQ(written, platform::parseJson("[1]"));
        }
        if (!failed) {
            EXPECT_TRUE(deleted);
            break;
        }
    }
}

}  // namespace
}  // namespace creature
