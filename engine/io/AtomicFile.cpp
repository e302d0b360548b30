/*
 * Replaces files in one step, reads regular files whole, and looks after what failures leave
 * behind. A write goes to a temporary beside the target, is flushed and closed, and is then
 * renamed over it, so the target's name holds either the old content or the new. The writer and
 * the clean-up agree on the temporaries' names, so the mark and digit rules must change together.
 * The clean-up cannot tell a leftover from a temporary still being written, so run it before
 * writers of that path start.
 */
#include "engine/io/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/StorageFlush.h"

namespace engine {
namespace {

constexpr const char* kTempMark = ".tmp";
constexpr size_t kTempDigits = 6;

// The default `err` is read from errno at each call, so a caller that has made other system calls
// since the failure passes the value it saved.
void SetError(std::string* error, const std::string& what, int err = errno) {
    if (error) *error = what + ": " + std::strerror(err);
}

// write may take fewer bytes than asked: of 10 bytes it may take 4, and the next round offers the
// other 6. On false, errno still tells why.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A fresh temporary beside `path`, never one that exists already (another writer's, or a leftover
// that start-up has not cleared yet).
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& tmp,
                    std::string* error) {
    std::filesystem::path dir = path.parent_path();
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string digits = std::to_string(rd() % 1000000);
        // Pads to a fixed width, 42 becoming "000042"; the remainder above has at most six digits,
        // so the subtraction cannot wrap.
        digits.insert(0, kTempDigits - digits.size(), '0');
        tmp = dir / (path.filename().string() + kTempMark + digits);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // O_EXCL reports a taken name as EEXIST, and only that is worth another draw; a missing
        // folder or a full disk would fail every time.
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) SetError(error, "cannot create " + tmp.string());
            return fd;
        }
    }
    SetError(error, "cannot create a temporary beside " + path.string(), EEXIST);
    return -1;
}

// Accepts one to ten digits after the mark: for base "a.dat", "a.dat.tmp000042" matches, while
// "a.dat.tmp" and "a.dat.tmp1x" do not.
bool IsTemporaryName(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTempMark;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.size() - prefix.size() > 10) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// rename that fails with EEXIST instead of replacing `to`.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Any other error, EEXIST included, stays in errno for the caller to judge.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: check first (a race with another process is the price).
    struct stat st {};
    // lstat, so that even a symlink pointing nowhere counts as a taken name.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string NotRegular(const std::filesystem::path& path, mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something";
    return path.string() + " is " + kind + ", not a regular file";
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<bool(const ByteSink&)>& produce, std::string* error) {
    std::filesystem::path tmp;
    int fd = CreateTemporary(path, tmp, error);
    if (fd < 0) return false;
    bool writeFailed = false;
    int writeErrno = 0;
    const ByteSink sink = [&](std::span<const uint8_t> piece) {
        // Once a piece is lost the rest is refused, so no later piece lands after a gap.
        if (writeFailed) return false;
        if (WriteAll(fd, piece.data(), piece.size())) return true;
        writeFailed = true;
        writeErrno = errno;
        return false;
    };
    bool ok = produce(sink);
    // Tested apart from `ok`, so a producer that ignored the sink's false still fails the write.
    if (writeFailed) {
        SetError(error, "cannot write " + tmp.string(), writeErrno);
        ok = false;
    } else if (!ok && error) {
        *error = "the content of " + path.string() + " could not be made";
    }
    // The content must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        SetError(error, "cannot flush " + tmp.string());
        ok = false;
    }
    // The descriptor is closed in every case, but an earlier error keeps its message.
    if (::close(fd) != 0 && ok) {
        SetError(error, "cannot close " + tmp.string());
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + path.string());
        ok = false;
    }
    // The target is untouched on this path; only the temporary has to go.
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too, or a crash could bring back the old name.
    std::filesystem::path dir = path.parent_path();
    // A bare name such as "a.dat" has an empty parent, which open would not accept.
    if (dir.empty()) dir = ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    StorageFlush::NoteWritten();
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error) {
    return WriteFileAtomically(
        path, [bytes](const ByteSink& sink) { return sink(bytes); }, error);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                  std::string* error, uint64_t maxBytes,
                                                  ReadFailure* failure) {
    // Lets the code below set a reason whether or not the caller asked for one.
    ReadFailure dummy;
    ReadFailure& why = failure ? *failure : dummy;
    why = ReadFailure::None;
    // The type is checked before opening: opening a pipe for reading waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = errno == ENOENT ? ReadFailure::NotFound : ReadFailure::Unreadable;
        SetError(error, "cannot open " + path.string());
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = ReadFailure::NotRegular;
        if (error) *error = NotRegular(path, st.st_mode);
        return std::nullopt;
    }
    // Non-blocking all the same, in case a pipe took the file's place after the check.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? ReadFailure::NotFound : ReadFailure::Unreadable;
        SetError(error, "cannot open " + path.string());
        return std::nullopt;
    }
    // Asks about the opened file itself, since the path may name another one by now.
    if (::fstat(fd, &st) != 0) {
        why = ReadFailure::Unreadable;
        SetError(error, "cannot inspect " + path.string());
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = ReadFailure::NotRegular;
        if (error) *error = NotRegular(path, st.st_mode);
        ::close(fd);
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so the limit bounds memory as well.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        why = ReadFailure::TooLarge;
        if (error)
            *error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return std::nullopt;
    }
    // The size is fixed here: bytes appended later are not read, and an empty file gives an empty
    // vector, not nullopt.
    std::vector<uint8_t> out(static_cast<size_t>(st.st_size));
    size_t got = 0;
    int readErrno = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readErrno = errno;
        // Zero means the file ended early; the size comparison below reports it.
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (readErrno != 0) {
        why = ReadFailure::Unreadable;
        SetError(error, "cannot read " + path.string(), readErrno);
        return std::nullopt;
    }
    if (got != out.size()) {
        // It shrank while being read: someone else is writing it.
        why = ReadFailure::Unreadable;
        if (error) *error = "short read of " + path.string();
        return std::nullopt;
    }
    return out;
}

// Tries "a.dat.bad", then "a.dat.bad.1" up to "a.dat.bad.9999", and returns the name it got, or an
// empty path if the file was not moved.
std::filesystem::path KeepAside(const std::filesystem::path& path) {
    for (int n = 0; n < 10000; ++n) {
        std::filesystem::path bad = path;
        bad += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
        if (RenameNoReplace(path, bad)) return bad;
        // Only a taken name leads to the next number; other errors, such as a missing source, end
        // the search.
        if (errno != EEXIST && errno != ENOTEMPTY) return {};
    }
    return {};
}

int RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    const std::string base = path.filename().string();
    int removed = 0;
    std::error_code ec;
    // The error_code forms end the loop on a missing or unreadable folder instead of throwing.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (!IsTemporaryName(p.filename().string(), base)) continue;
        // Only what our own writes leave: a symlink or folder of that name is someone else's.
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // A file that cannot be removed is left out of the count and does not stop the others.
        if (::unlink(p.c_str()) == 0) ++removed;
    }
    return removed;
}

} // namespace engine
