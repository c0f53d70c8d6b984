#pragma once

#include <map>
#include <string>

#include "platform/files/file_ops.hpp"

namespace fuzz {

// A file system in memory, so that a reader runs through the real Files thousands of times a second.
// Folders exist as soon as a file is in them.
class MemoryFileOps final : public platform::FileOps {
  public:
    explicit MemoryFileOps(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    [[nodiscard]] const std::map<std::string, std::string>& files() const { return files_; }

    int openRead(const std::filesystem::path& path) override;
    int createNew(const std::filesystem::path& path) override;
    long read(int fd, char* buffer, std::size_t size) override;
    long write(int fd, const char* data, std::size_t size) override;
    int sync(int) override { return 0; }
    int close(int fd) override { return open_.erase(fd) == 1 ? 0 : -9; }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int remove(const std::filesystem::path& path) override;
    int stat(const std::filesystem::path& path, Info& info) override;
    int list(const std::filesystem::path& folder, std::vector<std::string>& names) override;
    int makeFolder(const std::filesystem::path&) override { return 0; }
    int syncFolder(const std::filesystem::path&) override { return 0; }

  private:
    struct Open {
        std::string path;
        std::size_t offset = 0;
        bool writing = false;
    };
    std::map<std::string, std::string> files_;
    std::map<int, Open> open_;
    int next_ = 3;
};

}  // namespace fuzz
