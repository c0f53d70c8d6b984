// Every file operation of each action that writes the documents folder fails in turn, and then is
// cut short as by a power cut; the app starts again on the same folder, and every creature must
// be its old or its new self, the settings their old or new values, and nothing else touched.
// Then the same actions on a full disk and on a read-only folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/settings.hpp"
#include "app/settings_file.hpp"
#include "creature/creature_store.hpp"
#include "platform/display/font_library.hpp"
#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"

namespace apptest {
namespace {

namespace fs = std::filesystem;
using creature::BodyPart;
using creature::CreatureStore;

enum class Fault {
    none,
    fail,      // the chosen call fails and does nothing; the ones after it work
    cut,       // the power goes at the chosen call: a write gets half its bytes on disk, nothing after it
    fullDisk,  // every write fails for want of space
    readOnly,  // nothing in the folder can be made, changed or removed
};

// The real file system with one fault. A power cut also loses what was written but never synced,
// as a disk cache would: those files are emptied when the power goes.
class FaultOps final : public platform::FileOps {
  public:
    Fault fault = Fault::none;
    int at = 0;  // the call, counted from 1, that a fail or a cut hits
    int calls = 0;

    int openRead(const fs::path& p) override {
        return through(0, [&] { return real_->openRead(p); });
    }
    std::string refused;  // a file whose new copies cannot be made, besides the fault

    int createNew(const fs::path& p) override {
        if (auto e = gate(EROFS)) return *e;
        if (!refused.empty() && p.filename().string().find(refused) != std::string::npos) return -ENOSPC;
        const int fd = real_->createNew(p);
        if (fd >= 0) unsynced_[fd] = p;
        return fd;
    }
    long read(int fd, char* b, std::size_t n) override {
        return through(0, [&] { return real_->read(fd, b, n); });
    }
    long write(int fd, const char* d, std::size_t n) override {
        ++calls;
        if (dead_) return -EIO;
        if (fault == Fault::fullDisk) return -ENOSPC;
        if (fault == Fault::readOnly) return -EROFS;
        if (calls == at && fault == Fault::fail) return -ENOSPC;
        if (calls == at && fault == Fault::cut) {
            real_->write(fd, d, n / 2);
            powerCut();
            return -EIO;
        }
        return real_->write(fd, d, n);
    }
    int sync(int fd) override {
        if (auto e = gate()) return *e;
        const int rc = real_->sync(fd);
        if (rc == 0) unsynced_.erase(fd);
        return rc;
    }
    int close(int fd) override {
        const auto e = gate();
        const int rc = real_->close(fd);  // the descriptor is released whatever happens
        if (auto open = unsynced_.find(fd); open != unsynced_.end()) {
            unsyncedPaths_.insert(open->second);
            unsynced_.erase(open);
        }
        return e.value_or(rc);
    }
    int rename(const fs::path& a, const fs::path& b) override {
        if (auto e = gate(EROFS)) return *e;
        const int rc = real_->rename(a, b);
        if (rc == 0) moved(a, b);
        return rc;
    }
    int renameNoReplace(const fs::path& a, const fs::path& b) override {
        if (auto e = gate(EROFS)) return *e;
        const int rc = real_->renameNoReplace(a, b);
        if (rc == 0) moved(a, b);
        return rc;
    }
    int remove(const fs::path& p) override {
        return through(EROFS, [&] { return real_->remove(p); });
    }
    int stat(const fs::path& p, Info& i) override {
        return through(0, [&] { return real_->stat(p, i); });
    }
    int list(const fs::path& p, std::vector<std::string>& n) override {
        return through(0, [&] { return real_->list(p, n); });
    }
    int makeFolder(const fs::path& p) override {
        return through(EROFS, [&] { return real_->makeFolder(p); });
    }
    int syncFolder(const fs::path& p) override {
        return through(0, [&] { return real_->syncFolder(p); });
    }

  private:
    template <typename Call>
    auto through(int changes, Call&& call) -> decltype(call()) {
        if (auto e = gate(changes)) return *e;
        return call();
    }
    // The error of this call, or none when it goes to the disk. `changes`: the read-only error of a
    // call that changes the folder (0 for one that only looks).
    std::optional<int> gate(int changes = 0) {
        ++calls;
        if (dead_) return -EIO;
        if (fault == Fault::readOnly && changes != 0) return -changes;
        if (calls != at) return std::nullopt;
        if (fault == Fault::fail) return -EIO;
        if (fault == Fault::cut) {
            powerCut();
            return -EIO;
        }
        return std::nullopt;
    }
    void powerCut() {
        dead_ = true;
        for (const auto& [fd, p] : unsynced_) unsyncedPaths_.insert(p);
        for (const auto& p : unsyncedPaths_) {
            std::error_code ec;
            if (fs::exists(p, ec)) fs::resize_file(p, 0, ec);
        }
    }
    void moved(const fs::path& from, const fs::path& to) {
        if (unsyncedPaths_.erase(from) > 0) unsyncedPaths_.insert(to);
    }

    bool dead_ = false;
    std::map<int, fs::path> unsynced_;  // open descriptors not synced since they were made
    std::set<fs::path> unsyncedPaths_;  // closed files whose bytes may still be only in the cache
    std::unique_ptr<platform::FileOps> real_ = platform::makePosixFileOps();
};

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a start of the app finds in the folder.
struct World {
    std::vector<std::pair<bool, creature::PerPart<int>>> slots;  // per slot: free, and the rows
    std::vector<int> order;
    std::array<bool, 5> settings{};
    std::map<std::string, std::string> files;  // without the leftovers of cut writes
    bool operator==(const World&) const = default;
};

void PrintTo(const World& w, std::ostream* out) {
    for (std::size_t i = 0; i < w.slots.size(); ++i) {
        if (w.slots[i].first) continue;
        *out << "\n  creature " << i + 1 << ":";
        for (const int index : w.slots[i].second) *out << " " << index;
    }
    *out << "\n  order:";
    for (const int id : w.order) *out << " " << id;
    *out << "\n  settings:";
    for (const bool on : w.settings) *out << " " << on;
    for (const auto& [name, text] : w.files) *out << "\n  " << name << " (" << text.size() << " bytes)";
}

constexpr int slotCount = 42;
const std::string newPicture = "a new picture";

struct Action {
    const char* name;
    int slot;  // the creature it changes, 0 for none
    std::function<void(CreatureStore&, app::Settings&, platform::Files&, const platform::Group&)> run;
};

struct NoCreatureLost : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("lost-test-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path documents = root / "documents";
    platform::TextureCache textures{{}, {documents}};
    platform::FontLibrary fonts;
    platform::Stage stage{textures, fonts};
    const platform::Group& group = *stage.create<platform::Group>(nullptr);
    std::map<std::string, std::string> fixture;

    NoCreatureLost() {
        fs::remove_all(root);
        fs::create_directories(documents);
        fs::copy(fs::path(std::getenv("QUILLOMER_FIXTURES")) / "documents", documents);
        // Settings a parent has changed from the defaults.
        std::ofstream(documents / app::settingsFileName)
            << R"({"savePhotos": false, "musicEnabled": true, "vegetarian": true, "helpEnabled": false, )"
               R"("autoSaveEnabled": true})";
        fixture = folderFiles();
    }
    ~NoCreatureLost() override { fs::remove_all(root); }

    std::map<std::string, std::string> folderFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(documents))
            if (!e.path().filename().string().starts_with(".")) files[e.path().filename()] = contents(e.path());
        return files;
    }
    void restoreFixture() {
        fs::remove_all(documents);
        fs::create_directories(documents);
        for (const auto& [name, text] : fixture) std::ofstream(documents / name, std::ios::binary) << text;
    }

    // A start of the app on the folder; with an action, the action is then run under the fault.
    // Returns the calls the action made.
    int start(World& world, Fault fault = Fault::none, int at = 0, const Action* action = nullptr) {
        auto owned = std::make_unique<FaultOps>();
        FaultOps& ops = *owned;
        platform::Files files({root / "resources", documents, root / "temporary", root / "photos"}, std::move(owned));
        // A full disk or a read-only folder is so from the start; a single fault hits the action.
        const bool lasting = fault == Fault::fullDisk || fault == Fault::readOnly;
        if (lasting) ops.fault = fault;
        CreatureStore store(files, slotCount, [](const platform::DisplayObject&) { return newPicture; });
        store.loadFiles();
        app::Settings settings(false, {});
        app::readSettingsFile(files, settings);
        int calls = 0;
        if (action != nullptr) {
            ops.fault = fault;
            ops.at = ops.calls + at;
            const int from = ops.calls;
            action->run(store, settings, files, group);
            calls = ops.calls - from;
        }
        world.slots.clear();
        for (int id = 1; id <= slotCount; ++id)
            world.slots.emplace_back(store.slot(id).isEmbryonic, store.slot(id).dnaIndexes);
        world.order = store.getSelectionPositions();
        world.settings = {settings.getSavePhotos(), settings.getMusicEnabled(), settings.getVegetarian(),
                          settings.getHelpEnabled(), settings.getAutoSaveEnabled()};
        world.files = folderFiles();
        return calls;
    }
    World restart(Fault fault = Fault::none) {
        World w;
        start(w, fault);
        return w;
    }

    // After a restart: each creature its old self or (the changed one) its new self, the settings
    // old or new, no file of another creature touched; and a second start finds the same again.
    // `settled`: the start was a normal one, so that it repaired what it could.
    void expectOldOrNew(const Action& action, const World& before, const World& after, const World& now,
                        bool settled = true) {
        for (int id = 1; id <= slotCount; ++id) {
            const auto& slot = now.slots[id - 1];
            const bool old = slot == before.slots[id - 1];
            const bool changed = id == action.slot && slot == after.slots[id - 1];
            EXPECT_TRUE(old || changed) << "creature " << id;
        }
        EXPECT_TRUE(now.settings == before.settings || now.settings == after.settings);
        const auto ownFile = [&](const std::string& name) {
            const std::string prefix = "creature_" + std::to_string(action.slot) + "_";
            return name.starts_with(prefix) || name == CreatureStore::orderFileName || name == app::settingsFileName;
        };
        std::set<std::string> names;
        for (const auto& [name, text] : before.files) names.insert(name);
        for (const auto& [name, text] : now.files) names.insert(name);
        for (const auto& name : names) {
            if (ownFile(name)) continue;
            EXPECT_TRUE(before.files.contains(name) && now.files.contains(name) &&
                        before.files.at(name) == now.files.at(name))
                << name;
        }
        if (settled) {
            EXPECT_EQ(restart(), now) << "a second start changed the folder";
        }
    }
};

const std::vector<Action>& actions() {
    static const std::vector<Action> all{
        {"save of a new creature", 8,
         [](CreatureStore& s, app::Settings&, platform::Files&, const platform::Group& g) {
             s.setActiveCreatureID(8);
             s.setProperties(creature::PartChange{.bodyPart = BodyPart::head,
                                                  .props = creature::dna::getPropertiesFromIndex(BodyPart::head, 3),
                                                  .dnaIndex = 3});
             s.saveCreature(std::nullopt, g);
             s.checkSelectionPositions();  // as the gallery does when it is next built
         }},
        {"save of a changed creature", 2,
         [](CreatureStore& s, app::Settings&, platform::Files&, const platform::Group& g) {
             s.setActiveCreatureID(2);
             s.setProperties(creature::PartChange{.bodyPart = BodyPart::legs,
                                                  .props = creature::dna::getPropertiesFromIndex(BodyPart::legs, 4),
                                                  .dnaIndex = 4});
             s.saveCreature(std::nullopt, g);
         }},
        {"delete from the gallery", 3,
         [](CreatureStore& s, app::Settings&, platform::Files&, const platform::Group&) {
             s.resetCreature({.id = 3, .keepImageFile = true});
         }},
        {"delete with the picture", 3,
         [](CreatureStore& s, app::Settings&, platform::Files&, const platform::Group&) {
             s.resetCreature({.id = 3});
         }},
        {"settings write", 0,
         [](CreatureStore&, app::Settings& settings, platform::Files& files, const platform::Group&) {
             settings.setMusicEnabled(false);
             settings.setHelpEnabled(true);
             app::saveSettings(files, settings);
         }},
        {"new gallery order", 0,
         [](CreatureStore& s, app::Settings&, platform::Files&, const platform::Group&) {
             std::vector<int> order = s.getSelectionPositions();
             std::reverse(order.begin(), order.end());
             s.setSelectionPositions({.positions = order});
         }},
    };
    return all;
}

TEST_F(NoCreatureLost, EveryCallOfEveryActionFailsAndIsCutShort) {
    for (const Action& action : actions()) {
        SCOPED_TRACE(action.name);
        restoreFixture();
        World before = restart();
        ASSERT_EQ(before.files, fixture) << "the fixture folder does not load unchanged";
        World done;
        const int calls = start(done, Fault::none, 0, &action);
        const World after = restart();
        ASSERT_EQ(after.slots, done.slots);
        ASSERT_NE(after, before) << "the action changed nothing";
        ASSERT_GT(calls, 0);
        for (const Fault fault : {Fault::fail, Fault::cut}) {
            for (int at = 1; at <= calls; ++at) {
                SCOPED_TRACE((fault == Fault::fail ? "fails at call " : "cut at call ") + std::to_string(at));
                restoreFixture();
                World faulted;
                start(faulted, fault, at, &action);
                expectOldOrNew(action, before, after, restart());
                if (HasFailure()) return;
            }
        }
    }
}

// A full disk lets nothing be written but files still go; a read-only folder changes not at all,
// neither in the action nor at the next start on it.
TEST_F(NoCreatureLost, AFullDiskAndAReadOnlyFolder) {
    for (const Fault fault : {Fault::fullDisk, Fault::readOnly}) {
        for (const Action& action : actions()) {
            SCOPED_TRACE(std::string(action.name) + (fault == Fault::fullDisk ? ", full disk" : ", read-only"));
            restoreFixture();
            const World before = restart();
            World done;
            start(done, Fault::none, 0, &action);
            const World after = restart();
            restoreFixture();
            World faulted;
            start(faulted, fault, 0, &action);
            const World again = restart(fault);
            if (fault == Fault::readOnly) {
                EXPECT_EQ(folderFiles(), fixture);
                EXPECT_EQ(again.slots, before.slots);
                EXPECT_EQ(again.settings, before.settings);
            }
            expectOldOrNew(action, before, after, again, false);
            expectOldOrNew(action, before, after, restart());
        }
    }
}

// The gallery order of a new creature that could not be written is written at the next build of the
// gallery, though the order has not changed since: otherwise the next start would find an order
// without the new creature and fall back to the ascending one.
TEST_F(NoCreatureLost, AnOrderNotWrittenIsWrittenAtTheNextBuildOfTheGallery) {
    World before = restart();
    {
        auto owned = std::make_unique<FaultOps>();
        FaultOps& ops = *owned;
        platform::Files files({root / "resources", documents, root / "temporary", root / "photos"}, std::move(owned));
        CreatureStore store(files, slotCount, [](const platform::DisplayObject&) { return newPicture; });
        store.loadFiles();
        ops.refused = CreatureStore::orderFileName;
        app::Settings settings(false, {});
        actions().front().run(store, settings, files, group);
        ops.refused.clear();
        store.checkSelectionPositions();
    }
    std::vector<int> order = before.order;
    order.push_back(actions().front().slot);
    EXPECT_EQ(restart().order, order);
}

}  // namespace
}  // namespace apptest
