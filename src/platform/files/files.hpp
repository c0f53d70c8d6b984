#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileOps;

enum class Folder { resources, documents, temporary, photos };

struct FolderPaths {
    std::filesystem::path resources;  // read-only
    std::filesystem::path documents;
    std::filesystem::path temporary;
    std::filesystem::path photos;
};

// The outcome of a read: "not there" and "there but unreadable" lead the game down different
// roads (a missing settings file is written afresh, an unreadable one too, but a missing creature
// is an empty slot). Anything but a regular file (a folder, a pipe, a device) is unreadable, and a
// file larger than the reader's limit for its kind is bad data, as a file that does not parse is.
struct FileRead {
    enum class Status { ok, missing, unreadable, tooLarge };
    Status status = Status::missing;
    std::string data;
    [[nodiscard]] bool ok() const { return status == Status::ok; }
    explicit operator bool() const { return ok(); }
};

// Reads and writes in the app's folders, by a name relative to the folder. A write is whole or
// absent: it goes to a temporary name in the same folder, is checked, synced and renamed over the
// old file, so a failure at any point leaves the old file as it was. A name that would lead out of
// its folder (an absolute one, or one with a ".." step) is refused: it reads as unreadable, is
// never there, and is neither written nor removed.
class Files {
  public:
    // `ops` null: the real file system.
    Files(FolderPaths folders, std::unique_ptr<FileOps> ops);
    ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // Where a name lies; empty for a name that leads out of the folder.
    [[nodiscard]] std::filesystem::path path(Folder folder, std::string_view name = {}) const;
    [[nodiscard]] const FolderPaths& folders() const { return folders_; }

    // The whole file, when it holds at most `maxBytes`.
    [[nodiscard]] FileRead read(Folder folder, std::string_view name, std::size_t maxBytes) const;
    [[nodiscard]] bool exists(Folder folder, std::string_view name) const;
    // False for the resources folder, which is never written.
    bool write(Folder folder, std::string_view name, std::string_view data);
    // True when the file is gone afterwards (also when it was never there).
    bool remove(Folder folder, std::string_view name);
    // Names of the entries of a folder (or of a subfolder), sorted; empty when not there.
    [[nodiscard]] std::vector<std::string> list(Folder folder, std::string_view subfolder = {}) const;

    // Adds a photo to the photo library under a name not used before (stem, then stem-2, stem-3,
    // ...), never replacing one. Returns the name, or nothing on failure.
    std::optional<std::string> addPhoto(std::string_view data, std::string_view stem = "Quillomer",
                                        std::string_view extension = ".jpg");

    [[nodiscard]] FileOps& ops() const { return *ops_; }

  private:
    bool writeAt(const std::filesystem::path& target, std::string_view data, bool replace);

    FolderPaths folders_;
    std::unique_ptr<FileOps> ops_;
};

// Reads a whole file by its full path through `ops`, under the rules of Files::read.
FileRead readFile(FileOps& ops, const std::filesystem::path& path, std::size_t maxBytes);
// The same through the real file system.
FileRead readFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace platform
