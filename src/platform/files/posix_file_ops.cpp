#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/file_ops.hpp"

namespace platform {
namespace {

int result(int rc) {
    return rc < 0 ? -errno : rc;
}

long retrying(auto call) {
    for (;;) {
        const long n = call();
        if (n >= 0) return n;
        if (errno != EINTR) return -errno;
    }
}

class PosixFileOps final : public FileOps {
  public:
    int openRead(const std::filesystem::path& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return -errno;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return -EINVAL;
        }
        return fd;
    }
    int createNew(const std::filesystem::path& path) override {
        return result(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    }
    long read(int fd, char* buffer, std::size_t size) override {
        return retrying([&] { return ::read(fd, buffer, size); });
    }
    long write(int fd, const char* data, std::size_t size) override {
        return retrying([&] { return ::write(fd, data, size); });
    }
    int sync(int fd) override { return result(::fsync(fd)); }
    int close(int fd) override { return result(::close(fd)); }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return result(std::rename(from.c_str(), to.c_str()));
    }
    int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
        if (errno != EINVAL && errno != ENOSYS) return -errno;
        // A file system without the flag: a hard link is just as atomic about an existing name.
        if (::link(from.c_str(), to.c_str()) != 0) return -errno;
        ::unlink(from.c_str());
        return 0;
    }
    int remove(const std::filesystem::path& path) override { return result(::unlink(path.c_str())); }
    int stat(const std::filesystem::path& path, Info& info) override {
        struct stat st {};
        info = {};
        if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? 0 : -errno;
        info.exists = true;
        info.directory = S_ISDIR(st.st_mode);
        info.size = static_cast<std::uint64_t>(st.st_size);
        return 0;
    }
    int list(const std::filesystem::path& folder, std::vector<std::string>& names) override {
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) return -errno;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        return 0;
    }
    int makeFolder(const std::filesystem::path& path) override {
        return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST ? 0 : -errno;
    }
    int syncFolder(const std::filesystem::path& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return -errno;
        const int rc = result(::fsync(fd));
        ::close(fd);
        return rc;
    }
};

}  // namespace

std::unique_ptr<FileOps> makePosixFileOps() {
    return std::make_unique<PosixFileOps>();
}

}  // namespace platform
