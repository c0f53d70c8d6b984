/*
 * Implements file operations on a sorted map from full path to contents, returning negative errno
 * values for failures as system calls would. Opening hands out a number that read and write look
 * up to find the path, the offset and the direction. Folders are not stored: stat and list derive
 * them from the paths that begin with the folder's name and a slash.
 */
#include "memory_file_ops.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace fuzz {

int MemoryFileOps::openRead(const std::filesystem::path& path) {
    if (!files_.contains(path.string())) return -ENOENT;
    open_[next_] = {.path = path.string()};
    return next_++;
}

int MemoryFileOps::createNew(const std::filesystem::path& path) {
    if (files_.contains(path.string())) return -EEXIST;
    // Indexing creates the entry, so the file exists, empty, before the first write.
    files_[path.string()];
    open_[next_] = {.path = path.string(), .writing = true};
    return next_++;
}

long MemoryFileOps::read(int fd, char* buffer, std::size_t size) {
    const auto open = open_.find(fd);
    if (open == open_.end() || open->second.writing) return -EBADF;
    const std::string& data = files_[open->second.path];
    // With 10 bytes, offset 8 and size 4 this gives 2, and the next read gives 0 for the end. The
    // inner min keeps the unsigned subtraction from wrapping.
    const std::size_t n = std::min(size, data.size() - std::min(data.size(), open->second.offset));
    std::memcpy(buffer, data.data() + open->second.offset, n);
    open->second.offset += n;
    return static_cast<long>(n);
}

long MemoryFileOps::write(int fd, const char* data, std::size_t size) {
    const auto open = open_.find(fd);
    if (open == open_.end() || !open->second.writing) return -EBADF;
    files_[open->second.path].append(data, size);
    return static_cast<long>(size);
}

int MemoryFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto found = files_.find(from.string());
    if (found == files_.end()) return -ENOENT;
    // The contents are taken out before the erase, so renaming a file to its own name keeps them.
    // An existing target is replaced.
    std::string data = std::move(found->second);
    files_.erase(found);
    files_[to.string()] = std::move(data);
    return 0;
}

int MemoryFileOps::renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return files_.contains(to.string()) ? -EEXIST : rename(from, to);
}

int MemoryFileOps::remove(const std::filesystem::path& path) {
    return files_.erase(path.string()) == 1 ? 0 : -ENOENT;
}

int MemoryFileOps::stat(const std::filesystem::path& path, Info& info) {
    info = {};
    const std::string name = path.string();
    if (const auto found = files_.find(name); found != files_.end()) {
        info = {.exists = true, .size = found->second.size()};
        return 0;
    }
    // The first key not below "name/" is inside the folder if any key is. The slash keeps "ab/c"
    // from making "a" a folder. A missing path still returns 0, with exists false.
    const auto after = files_.lower_bound(name + "/");
    info.exists = info.directory = after != files_.end() && after->first.starts_with(name + "/");
    return 0;
}

int MemoryFileOps::list(const std::filesystem::path& folder, std::vector<std::string>& names) {
    const std::string prefix = folder.string() + "/";
    for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix); ++it) {
        const std::string rest = it->first.substr(prefix.size());
        const std::string entry = rest.substr(0, rest.find('/'));
        // Sorted keys put a folder's files side by side, so comparing with the last name is
        // enough: "s/x" and "s/y" give one "s".
        if (names.empty() || names.back() != entry) names.push_back(entry);
    }
    return 0;
}

}  // namespace fuzz
