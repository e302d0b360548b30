#include "engine/io/FolderLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::~FolderLock() {
    Release();
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FolderLock::Release() {
    // The file itself stays: removing it would let a third process lock a new file of the same
    // name while a second one still waits on the old.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FolderLock::Outcome FolderLock::Acquire(const std::filesystem::path& folder, std::string* detail) {
    Release();
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a link opener started by the game must not inherit, and so keep, the hold.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A folder the game may not write in still has its lock file from an earlier run: a hold
    // through a read-only opening works the same.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        if (detail) *detail = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        if (err == EWOULDBLOCK) {
            if (detail) {
                char text[32] = {};
                const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
                const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
                *detail = pid > 0 ? "process " + std::to_string(pid) : "another process";
            }
            ::close(fd);
            return Outcome::HeldByOther;
        }
        if (detail) *detail = "cannot lock " + file.string() + ": " + std::strerror(err);
        ::close(fd);
        return Outcome::Unavailable;
    }
    // Who holds it, for the message of the next one that tries; a failure here costs only that.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return Outcome::Held;
}

} // namespace engine
