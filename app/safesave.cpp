#include "app/safesave.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "app/messages.h"

namespace kurvelon {

namespace {

bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

bool FailErrno(std::string* why, int e) { return Fail(why, std::strerror(e)); }

// Gives "." for "a.txt", "/" for "/a" and "/x" for "/x/a".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Closes a descriptor when it goes; for the target this also releases its lock.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }
    int get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, so that a failing close (a delayed write error) is seen.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool PwriteAll(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Where the file system cannot reserve, the blocks beyond the old end are
// reserved by writing zeros there; the old contents are not touched.
int ReserveByWriting(int fd, off_t old_size, off_t new_size) {
    static const char zeros[1 << 16] = {};
    for (off_t at = old_size; at < new_size;) {
        const std::size_t n = static_cast<std::size_t>(std::min<off_t>(sizeof zeros, new_size - at));
        if (!PwriteAll(fd, zeros, n, at)) return errno;
        at += static_cast<off_t>(n);
    }
    return 0;
}

// Makes room for `new_size` bytes in the target's own blocks. On failure the
// file is as it was: a partial reservation is cut back to the old size.
int Reserve(int fd, off_t old_size, off_t new_size) {
    // Reserving checks the file-size limit only where it grows the file; a
    // file already beyond the limit would fail the overwrite past it.
    struct rlimit limit;
    if (new_size <= old_size && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(new_size) > limit.rlim_cur)
        return EFBIG;
    if (new_size == 0) return 0;
    int e;
    while ((e = ::posix_fallocate(fd, 0, new_size)) == EINTR) {
    }
    // No support in the file system (EOPNOTSUPP, or EINVAL from older
    // kernels), or the C library's emulation could not read a write-only file.
    if (e == EOPNOTSUPP || e == ENOSYS || e == EINVAL || e == EBADF) e = ReserveByWriting(fd, old_size, new_size);
    if (e != 0) {
        struct stat now;
        if (::fstat(fd, &now) == 0 && now.st_size != old_size) (void)::ftruncate(fd, old_size);
    }
    return e;
}

// Puts the new contents into the target's own inode: reserve, overwrite,
// trim, sync. All of the new bytes are written before the file is trimmed.
bool WriteInPlace(int fd, const struct stat& old, std::string_view bytes, std::string* why) {
    const off_t size = static_cast<off_t>(bytes.size());
    if (int e = Reserve(fd, old.st_size, size); e != 0) return FailErrno(why, e);
    if (!PwriteAll(fd, bytes.data(), bytes.size(), 0)) return FailErrno(why, errno);
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) return FailErrno(why, errno);
    return true;
}

// Fills a fresh temporary file, then renames it over the target. `old` gives
// the permission bits and group of the file it replaces (none for a new file).
bool ReplaceByRename(int temp_fd, const std::string& temp, const std::string& target, const struct stat* old,
                     std::string_view bytes, std::string* why) {
    Fd fd(temp_fd);
    auto give_up = [&](int e) {
        fd.Reset();
        ::unlink(temp.c_str());
        return FailErrno(why, e);
    };
    if (old) {
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0) return give_up(errno);
        if (::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid) != 0) {
            // Another group is not ours to give; the bits are kept all the same.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd.get(), 0666 & ~mask) != 0) return give_up(errno);
    }
    if (!WriteAll(fd.get(), bytes.data(), bytes.size()) || ::fsync(fd.get()) != 0) return give_up(errno);
    if (!fd.Close()) return give_up(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) return give_up(errno);
    // The rename itself must reach the disk too.
    Fd dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

int MakeTemp(const std::string& target, std::string& temp) {
    temp = FolderOf(target) + "/.kurvelon-save-XXXXXX";
    return ::mkostemp(temp.data(), O_CLOEXEC);
}

// A file that does not exist yet appears only complete.
bool SaveNew(const std::string& target, std::string_view bytes, std::string* why) {
    std::string temp;
    const int temp_fd = MakeTemp(target, temp);
    if (temp_fd < 0) return FailErrno(why, errno);
    return ReplaceByRename(temp_fd, temp, target, nullptr, bytes, why);
}

// Opens the existing target and locks it. A save that waited for the lock
// may find the name now leading to the file another save renamed there; it
// then locks that one. ENOENT when the file went away meanwhile.
int OpenLocked(const std::string& target, Fd& fd, struct stat& st) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_NONBLOCK: a FIFO put there meanwhile must not hang the open. Read
        // access too where allowed, which the C library's emulation of
        // posix_fallocate needs.
        const int flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        int raw = ::open(target.c_str(), O_RDWR | flags);
        if (raw < 0 && errno == EACCES) raw = ::open(target.c_str(), O_WRONLY | flags);
        if (raw < 0) return errno;
        fd.Reset(raw);
        // A file system without locks still saves, only without taking turns.
        while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat now;
        if (::fstat(fd.get(), &st) != 0) return errno;
        if (::stat(target.c_str(), &now) != 0) {
            if (errno != ENOENT) return errno;
            continue;
        }
        if (SameFile(st, now)) return 0;
    }
    return EAGAIN;
}

// The existing regular file at `target`.
bool SaveExisting(const std::string& target, std::string_view bytes, std::string* why) {
    Fd fd;
    struct stat st;
    if (int e = OpenLocked(target, fd, st); e != 0) {
        return e == ENOENT ? SaveNew(target, bytes, why) : FailErrno(why, e);
    }
    if (!S_ISREG(st.st_mode)) return Fail(why, Tr("not a regular file"));
    // Hard links must all see the new contents: the inode itself is written.
    if (st.st_nlink > 1) return WriteInPlace(fd.get(), st, bytes, why);
    std::string temp;
    const int temp_fd = MakeTemp(target, temp);
    if (temp_fd < 0) {
        const int e = errno;
        // A writable file in a folder that takes no new files.
        if (e == EACCES || e == EPERM) return WriteInPlace(fd.get(), st, bytes, why);
        return FailErrno(why, e);
    }
    // The lock is held until the new file has its name.
    return ReplaceByRename(temp_fd, temp, target, &st, bytes, why);
}

}  // namespace

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    // The limit ends a cycle of links.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char target[PATH_MAX];
        ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n < 0) return current;
        std::string next(target, static_cast<std::size_t>(n));
        // A relative link counts from the link's own folder: /a/b pointing to c gives /a/c.
        current = next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
    return current;
}

bool SaveBytesSafely(const std::string& path, std::string_view bytes, std::string* why) {
    if (path.empty()) return Fail(why, Tr("no file name"));
    const std::string target = ResolveLinks(path);
    struct stat st;
    if (::stat(target.c_str(), &st) != 0) {
        return errno == ENOENT ? SaveNew(target, bytes, why) : FailErrno(why, errno);
    }
    if (S_ISCHR(st.st_mode)) {
        Fd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (fd.get() < 0) return FailErrno(why, errno);
        if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return FailErrno(why, errno);
        return fd.Close() || FailErrno(why, errno);
    }
    if (!S_ISREG(st.st_mode)) return Fail(why, Tr("not a regular file"));
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)
        return Fail(why, Tr("the file is read-only"));
    return SaveExisting(target, bytes, why);
}

std::string WriteErrorText(const std::string& why) {
    std::string text = Tr(msg::kWriteError.text);
    if (!why.empty()) text += " (" + why + ")";
    return text;
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace kurvelon
