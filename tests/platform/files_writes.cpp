/*
 * Runs Files against real folders under a temporary root, in part through a FileOps that makes one
 * chosen call fail. Each test gets its own root from the fixture, prepares or inspects files with
 * the standard library, and so checks Files from outside. The fault tests keep a raw pointer to
 * the FailingOps they hand over, set its counter and failing call, then run one operation. What
 * matters is the state left on disk as much as the result returned.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"

namespace platform {
namespace {

constexpr std::size_t limit = 1024;  // of every read here

// The real file system, except that call number `failAt` (counting from 1) fails; a failing
// write first writes half of what it was given, as a full disk does.
class FailingOps final : public FileOps {
  public:
    // Zero stands for no failure: the counter is raised before it is compared, so it is at least 1
    // by then.
    int failAt = 0;
    // Counts calls of every kind together. A test sets it back to 0 so that `failAt` counts from
    // its next operation.
    int calls = 0;
    // Called with the target just before a no-replace rename, so a test can change the disk at the
    // last moment. Plain renames don't call it.
    std::function<void(const std::filesystem::path&)> beforeRename;

    // Here and in most overrides a failing call never reaches the real file system; errors are
    // negative errno values, as FileOps reports them.
    int openRead(const std::filesystem::path& p) override { return fail() ? -EIO : real_->openRead(p); }
    int createNew(const std::filesystem::path& p) override { return fail() ? -ENOSPC : real_->createNew(p); }
    long read(int fd, char* b, std::size_t n) override { return fail() ? -EIO : real_->read(fd, b, n); }
    long write(int fd, const char* d, std::size_t n) override {
        if (!fail()) return real_->write(fd, d, n);
        // The half stays in the file while the caller sees only the error: of 1000 bytes 500 are
        // written, of a single byte none.
        if (n > 1) real_->write(fd, d, n / 2);
        return -ENOSPC;
    }
    int sync(int fd) override { return fail() ? -EIO : real_->sync(fd); }
    int close(int fd) override {
        const int rc = real_->close(fd);  // the descriptor is gone either way
        return fail() ? -EIO : rc;
    }
    int rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return fail() ? -EIO : real_->rename(a, b);
    }
    int renameNoReplace(const std::filesystem::path& a, const std::filesystem::path& b) override {
        if (beforeRename) beforeRename(b);
        return fail() ? -EIO : real_->renameNoReplace(a, b);
    }
    int remove(const std::filesystem::path& p) override { return fail() ? -EIO : real_->remove(p); }
    int stat(const std::filesystem::path& p, Info& i) override { return fail() ? -EIO : real_->stat(p, i); }
    int list(const std::filesystem::path& p, std::vector<std::string>& n) override {
        return fail() ? -EIO : real_->list(p, n);
    }
    int makeFolder(const std::filesystem::path& p) override { return fail() ? -EIO : real_->makeFolder(p); }
    int syncFolder(const std::filesystem::path& p) override { return fail() ? -EIO : real_->syncFolder(p); }

  private:
    // Only the call that matches fails. With `failAt` 3 the fourth succeeds again, so the clean-up
    // after a failure can do its work.
    bool fail() { return ++calls == failAt; }
    std::unique_ptr<FileOps> real_ = makePosixFileOps();
};

// Gives each test an empty root of its own. The process id and test name in the path keep test
// processes that run side by side apart.
struct FilesTest : ::testing::Test {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("files-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from `root`, so it must stay declared after it: members are initialized in that order.
    FolderPaths folders{root / "resources", root / "documents", root / "temporary", root / "photos"};

    FilesTest() {
        std::filesystem::remove_all(root);
        // Only these two folders exist at the start. The temporary and photo folders are left out,
        // so tests can see whether Files creates them.
        std::filesystem::create_directories(folders.resources);
        std::filesystem::create_directories(folders.documents);
    }
    ~FilesTest() override { std::filesystem::remove_all(root); }

    static std::string contents(const std::filesystem::path& p) {
        // A file that can't be opened reads as empty text, so a lost file shows up as a mismatch
        // wherever some content is expected.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every entry of the folder as the system sees it, hidden ones too.
    static std::vector<std::string> entries(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
        // The directory iterator promises no order; without sorting, the comparisons would depend
        // on the file system.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileWholeWhicheverCallFails) {
    const std::string before = "{\"savePhotos\": true}";
    const std::string after(200000, 'x');  // long enough to take several writes
    // A clean run counts the calls a write makes.
    auto* counting = new FailingOps;
    // Files owns the ops from here on; `counting` is valid only as long as `files` lives.
    Files files(folders, std::unique_ptr<FileOps>(counting));
    ASSERT_TRUE(files.write(Folder::documents, "settings.json", before));
    counting->calls = 0;
    // The second write is the one counted, because it replaces an existing file, as each write in
    // the loop does.
    ASSERT_TRUE(files.write(Folder::documents, "settings.json", before));
    const int total = counting->calls;
    // Guards the loop below: with a count near zero it would pass while testing next to nothing.
    ASSERT_GT(total, 5);

    for (int failAt = 1; failAt <= total; ++failAt) {
        SCOPED_TRACE("failing call " + std::to_string(failAt));
        counting->calls = 0;
        counting->failAt = failAt;
        const bool ok = files.write(Folder::documents, "settings.json", after);
        // Switched off before the restoring write further down, which must not fail.
        counting->failAt = 0;
        const std::string now = contents(folders.documents / "settings.json");
        // Whole or absent: the new file when the write says so, else the old one untouched.
        EXPECT_EQ(now, ok ? after : before);
        // Also shows that no half-written helper file stays behind, whichever call failed.
        EXPECT_EQ(entries(folders.documents), std::vector<std::string>{"settings.json"});
        // A write may succeed in spite of a failed call. The old text is then put back, so that
        // the next round starts from `before` again.
        if (ok) {
            ASSERT_TRUE(files.write(Folder::documents, "settings.json", before));
        }
    }
}

TEST_F(FilesTest, WritesCreateFoldersAndReadBack) {
    Files files(folders, nullptr);
    // Neither the temporary folder nor "icons" exists yet; the write has to make both.
    ASSERT_TRUE(files.write(Folder::temporary, "icons/a.png", "abc"));
    EXPECT_EQ(files.read(Folder::temporary, "icons/a.png", limit).data, "abc");
    EXPECT_EQ(files.list(Folder::temporary, "icons"), std::vector<std::string>{"a.png"});
    EXPECT_TRUE(files.exists(Folder::temporary, "icons/a.png"));
    EXPECT_TRUE(files.remove(Folder::temporary, "icons/a.png"));
    EXPECT_FALSE(files.exists(Folder::temporary, "icons/a.png"));
    EXPECT_TRUE(files.remove(Folder::temporary, "icons/a.png"));  // gone is gone
    EXPECT_TRUE(files.list(Folder::temporary, "nowhere").empty());
}

TEST_F(FilesTest, ResourcesAreNeverWritten) {
    Files files(folders, nullptr);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next line uses it.
    std::ofstream(folders.resources / "a.txt") << "asset";
    EXPECT_FALSE(files.write(Folder::resources, "a.txt", "changed"));
    EXPECT_FALSE(files.remove(Folder::resources, "a.txt"));
    EXPECT_EQ(files.read(Folder::resources, "a.txt", limit).data, "asset");
}

TEST_F(FilesTest, MissingDiffersFromUnreadable) {
    auto* ops = new FailingOps;
    Files files(folders, std::unique_ptr<FileOps>(ops));
    std::ofstream(folders.documents / "there.json") << "{}";
    std::filesystem::create_directories(folders.documents / "folder.json");
    // Neither a pipe without a writer nor a device without end holds the read.
    ASSERT_EQ(::mkfifo((folders.documents / "pipe.json").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folders.documents / "zeros.json");
    EXPECT_EQ(files.read(Folder::documents, "pipe.json", limit).status, FileRead::Status::unreadable);
    // Unreadable, not too large, although the device would yield more bytes than the limit.
    EXPECT_EQ(files.read(Folder::documents, "zeros.json", limit).status, FileRead::Status::unreadable);
    // A file larger than its kind can be is bad data, however large.
    std::ofstream(folders.documents / "full.json") << std::string(limit, 'x');
    std::ofstream(folders.documents / "over.json") << std::string(limit + 1, 'x');
    // The limit is inclusive: 1024 bytes come back whole, while 1025 give `tooLarge` and no data,
    // not a cut-off beginning.
    EXPECT_EQ(files.read(Folder::documents, "full.json", limit).data.size(), limit);
    const FileRead over = files.read(Folder::documents, "over.json", limit);
    EXPECT_EQ(over.status, FileRead::Status::tooLarge);
    EXPECT_TRUE(over.data.empty());

    EXPECT_EQ(files.read(Folder::documents, "absent.json", limit).status, FileRead::Status::missing);
    // A missing parent folder counts as a missing file, not as an error.
    EXPECT_EQ(files.read(Folder::documents, "missing/deeper.json", limit).status, FileRead::Status::missing);
    EXPECT_EQ(files.read(Folder::documents, "folder.json", limit).status, FileRead::Status::unreadable);
    ops->calls = 0;
    ops->failAt = 2;  // the read after a good open
    const FileRead broken = files.read(Folder::documents, "there.json", limit);
    EXPECT_EQ(broken.status, FileRead::Status::unreadable);
    EXPECT_TRUE(broken.data.empty());
    // `failAt` is still 2, but the counter has already passed it, so this read goes through.
    EXPECT_TRUE(files.read(Folder::documents, "there.json", limit).ok());
}

// A name from outside (a server's catalogue, a broken table) never reaches a file beside or above the folder.
TEST_F(FilesTest, ANameThatLeadsOutOfItsFolderIsRefused) {
    Files files(folders, nullptr);
    // The system resolves ".." only through a folder that exists; without this one the names could
    // fail merely for lack of a path.
    std::filesystem::create_directories(folders.temporary);
    std::ofstream(root / "outside.txt") << "keep";
    const std::string outside = (root / "outside.txt").string();
    // An absolute path, which would replace the folder when joined to it, a direct step up, and
    // one hidden behind a subfolder: "icons/../../outside.txt" comes down to "../outside.txt".
    for (const std::string& name : {outside, std::string("../outside.txt"), std::string("icons/../../outside.txt")}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(files.path(Folder::temporary, name).empty());
        EXPECT_EQ(files.read(Folder::temporary, name, limit).status, FileRead::Status::unreadable);
        EXPECT_FALSE(files.exists(Folder::temporary, name));
        EXPECT_FALSE(files.write(Folder::temporary, name, "changed"));
        EXPECT_FALSE(files.remove(Folder::temporary, name));
        // The name and its ending are passed apart here; cutting off the four characters of ".txt"
        // makes the two add up to the same outside path.
        EXPECT_FALSE(files.addPhoto("changed", std::string_view(name).substr(0, name.size() - 4), ".txt"));
    }
    EXPECT_TRUE(files.list(Folder::temporary, "..").empty());
    EXPECT_EQ(contents(root / "outside.txt"), "keep");
    // No "photos" entry: the refused photos didn't even create their folder.
    EXPECT_EQ(entries(root), (std::vector<std::string>{"documents", "outside.txt", "resources", "temporary"}));
}

TEST_F(FilesTest, PhotosNeverReplaceOneAnother) {
    Files files(folders, nullptr);
    std::filesystem::create_directories(folders.photos);
    std::ofstream(folders.photos / "Quillomer.jpg") << "older photo";

    // The plain name is taken, so numbering starts at 2; the next photo finds both taken and gets
    // 3.
    EXPECT_EQ(files.addPhoto("one"), "Quillomer-2.jpg");
    EXPECT_EQ(files.addPhoto("two"), "Quillomer-3.jpg");
    EXPECT_EQ(contents(folders.photos / "Quillomer.jpg"), "older photo");
    EXPECT_EQ(contents(folders.photos / "Quillomer-2.jpg"), "one");
    EXPECT_EQ(contents(folders.photos / "Quillomer-3.jpg"), "two");
}

TEST_F(FilesTest, APhotoTakenMeanwhileByAnotherProgramIsKept) {
    auto* ops = new FailingOps;
    Files files(folders, std::unique_ptr<FileOps>(ops));
    // The file appears only at the moment of the rename, too late for any earlier look at the
    // folder to notice. The rename itself has to refuse, and the second try, under another name,
    // is left alone by this hook.
    ops->beforeRename = [&](const std::filesystem::path& target) {
        if (target.filename() == "Quillomer.jpg") std::ofstream(target) << "someone else's";
    };
    EXPECT_EQ(files.addPhoto("ours"), "Quillomer-2.jpg");
    EXPECT_EQ(contents(folders.photos / "Quillomer.jpg"), "someone else's");
    EXPECT_EQ(contents(folders.photos / "Quillomer-2.jpg"), "ours");
    EXPECT_EQ(entries(folders.photos), (std::vector<std::string>{"Quillomer-2.jpg", "Quillomer.jpg"}));
}

TEST_F(FilesTest, APhotoThatCannotBeWrittenGivesNoName) {
    auto* ops = new FailingOps;
    Files files(folders, std::unique_ptr<FileOps>(ops));
    ASSERT_TRUE(files.addPhoto("first"));
    // Each round fails one of the first four calls. A photo may still be saved under another name,
    // but never under the one the first photo holds.
    for (int failAt = 1; failAt <= 4; ++failAt) {
        ops->calls = 0;
        ops->failAt = failAt;
        const auto name = files.addPhoto("second");
        if (name) {
            EXPECT_NE(*name, "Quillomer.jpg");
        }
    }
    EXPECT_EQ(contents(folders.photos / "Quillomer.jpg"), "first");
}

}  // namespace
}  // namespace platform
