#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The file system calls that Files is built on, one virtual each, so that a test can fail any
// single call (or cut a write short) and check that nothing is left half done. Results follow
// POSIX: a count or 0 on success, -errno on failure.
class FileOps {
  public:
    struct Info {
        bool exists = false;
        bool directory = false;
        std::uint64_t size = 0;
    };

    virtual ~FileOps() = default;
    // Opens a regular file for reading without waiting on anyone: a folder, a pipe or a device
    // is refused with -EINVAL (a pipe without a writer would hold the open for ever).
    virtual int openRead(const std::filesystem::path& path) = 0;
    // Creates a new file; fails when one is there already.
    virtual int createNew(const std::filesystem::path& path) = 0;
    virtual long read(int fd, char* buffer, std::size_t size) = 0;
    // May write fewer bytes than asked.
    virtual long write(int fd, const char* data, std::size_t size) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Like rename, but fails with -EEXIST rather than replace a file that is there.
    virtual int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int remove(const std::filesystem::path& path) = 0;
    virtual int stat(const std::filesystem::path& path, Info& info) = 0;
    virtual int list(const std::filesystem::path& folder, std::vector<std::string>& names) = 0;
    virtual int makeFolder(const std::filesystem::path& path) = 0;
    // Makes a rename inside the folder durable.
    virtual int syncFolder(const std::filesystem::path& path) = 0;
};

std::unique_ptr<FileOps> makePosixFileOps();

}  // namespace platform
