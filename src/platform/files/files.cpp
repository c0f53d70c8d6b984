#include "platform/files/files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/files/file_ops.hpp"

namespace platform {
namespace {

constexpr std::size_t readChunk = std::size_t{64} * 1024;

// Closes a descriptor on every path out of a function.
class OpenFile {
  public:
    OpenFile(FileOps& ops, int fd) : ops_(ops), fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ops_.close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    [[nodiscard]] int fd() const { return fd_; }
    // Closing is checked on the write path: a failed close may mean lost data.
    bool close() {
        const int rc = ops_.close(fd_);
        fd_ = -1;
        return rc == 0;
    }

  private:
    FileOps& ops_;
    int fd_;
};

bool writeAll(FileOps& ops, int fd, std::string_view data) {
    while (!data.empty()) {
        const long n = ops.write(fd, data.data(), data.size());
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads to the end, or until more than `maxBytes` came. False on a failed read.
bool readAll(FileOps& ops, int fd, std::string& out, std::size_t maxBytes) {
    char buffer[readChunk];
    while (out.size() <= maxBytes) {
        // One byte past the limit tells a file that is too large.
        const std::size_t left = maxBytes - out.size();
        const std::size_t room = left < sizeof buffer ? left + 1 : sizeof buffer;
        const long n = ops.read(fd, buffer, room);
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// The file read back equals what was meant to be written.
bool readsBack(FileOps& ops, const std::filesystem::path& path, std::string_view data) {
    const int fd = ops.openRead(path);
    if (fd < 0) return false;
    OpenFile file(ops, fd);
    std::string back;
    back.reserve(data.size());
    return readAll(ops, fd, back, data.size()) && back == data;
}

// Names come from the game's tables and, through the catalogue, from a server: none may reach
// beyond its folder.
bool staysInside(std::string_view name) {
    const std::filesystem::path relative(name);
    if (relative.has_root_path()) return false;
    return std::none_of(relative.begin(), relative.end(), [](const auto& step) { return step == ".."; });
}

bool makeFolders(FileOps& ops, const std::filesystem::path& folder) {
    FileOps::Info info;
    if (folder.empty() || (ops.stat(folder, info) == 0 && info.exists)) return info.directory || folder.empty();
    if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolders(ops, folder.parent_path()))
        return false;
    return ops.makeFolder(folder) == 0;
}

}  // namespace

Files::Files(FolderPaths folders, std::unique_ptr<FileOps> ops)
    : folders_(std::move(folders)), ops_(ops ? std::move(ops) : makePosixFileOps()) {}

Files::~Files() = default;

std::filesystem::path Files::path(Folder folder, std::string_view name) const {
    const std::filesystem::path* base = &folders_.resources;
    switch (folder) {
        case Folder::resources:
            break;
        case Folder::documents:
            base = &folders_.documents;
            break;
        case Folder::temporary:
            base = &folders_.temporary;
            break;
        case Folder::photos:
            base = &folders_.photos;
            break;
    }
    if (!staysInside(name)) return {};
    return name.empty() ? *base : *base / std::filesystem::path(name);
}

FileRead readFile(FileOps& ops, const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead out;
    const int fd = ops.openRead(path);
    if (fd == -ENOENT || fd == -ENOTDIR) return out;
    out.status = FileRead::Status::unreadable;
    if (fd < 0) return out;
    OpenFile file(ops, fd);
    if (!readAll(ops, fd, out.data, maxBytes)) {
        out.data.clear();
        return out;
    }
    if (out.data.size() > maxBytes) {
        out.data.clear();
        out.status = FileRead::Status::tooLarge;
        return out;
    }
    out.status = FileRead::Status::ok;
    return out;
}

FileRead readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Never destroyed, so that a thread still reading as the process ends finds it.
    static FileOps* const real = makePosixFileOps().release();
    return readFile(*real, path, maxBytes);
}

FileRead Files::read(Folder folder, std::string_view name, std::size_t maxBytes) const {
    if (!staysInside(name)) return {.status = FileRead::Status::unreadable};
    return readFile(*ops_, path(folder, name), maxBytes);
}

bool Files::exists(Folder folder, std::string_view name) const {
    FileOps::Info info;
    return staysInside(name) && ops_->stat(path(folder, name), info) == 0 && info.exists;
}

bool Files::write(Folder folder, std::string_view name, std::string_view data) {
    if (folder == Folder::resources || name.empty() || !staysInside(name)) return false;
    return writeAt(path(folder, name), data, true);
}

bool Files::writeAt(const std::filesystem::path& target, std::string_view data, bool replace) {
    const auto folder = target.parent_path();
    if (!makeFolders(*ops_, folder)) return false;
    // The temporary name sits beside the target so that the rename never crosses file systems.
    // Formatted rather than concatenated: g++ 12 warns falsely on short string sums at -O3.
    const auto temp = folder / fmt::format(".{}.partial", target.filename().string());
    ops_->remove(temp);  // left over from a crash
    const int fd = ops_->createNew(temp);
    if (fd < 0) return false;
    bool ok = false;
    {
        OpenFile file(*ops_, fd);
        ok = writeAll(*ops_, fd, data) && ops_->sync(fd) == 0 && file.close();
    }
    ok = ok && readsBack(*ops_, temp, data);
    ok = ok && (replace ? ops_->rename(temp, target) : ops_->renameNoReplace(temp, target)) == 0;
    if (!ok) {
        ops_->remove(temp);
        return false;
    }
    // The new file is in place; a failed folder sync only weakens durability after a power cut.
    ops_->syncFolder(folder);
    return true;
}

bool Files::remove(Folder folder, std::string_view name) {
    if (folder == Folder::resources || name.empty() || !staysInside(name)) return false;
    const int rc = ops_->remove(path(folder, name));
    return rc == 0 || rc == -ENOENT;
}

std::vector<std::string> Files::list(Folder folder, std::string_view subfolder) const {
    std::vector<std::string> names;
    if (!staysInside(subfolder) || ops_->list(path(folder, subfolder), names) != 0) return {};
    std::erase_if(names, [](const std::string& n) { return n.ends_with(".partial") && n.starts_with("."); });
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Files::addPhoto(std::string_view data, std::string_view stem, std::string_view extension) {
    // Bounded so that a folder that refuses every name cannot hold the game forever.
    constexpr int maxTries = 100000;
    for (int n = 1; n <= maxTries; ++n) {
        std::string name(stem);
        if (n > 1) name += fmt::format("-{}", n);
        name += extension;
        if (!staysInside(name)) return std::nullopt;
        if (exists(Folder::photos, name)) continue;
        if (writeAt(path(Folder::photos, name), data, false)) return name;
        // Someone took the name meanwhile; otherwise the write itself failed.
        if (!exists(Folder::photos, name)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform
