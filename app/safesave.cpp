/*
 * Writes the new contents to a temporary file in the target's own folder, syncs it and renames it
 * over the target. SaveFileSafely chooses the route: character devices, folders that refuse the
 * temporary file and targets with several hard links go through WriteInPlace. Failures travel as
 * false plus errno, so each errno is saved or turned into text before a clean-up call can
 * overwrite it.
 */
#include "app/safesave.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace kurvelon {

namespace {

bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

std::string Errno(int e) { return std::strerror(e); }

// Gives "." for "a.txt", "/" for "/a" and "/x" for "/x/a".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Truncates and writes a file that already exists, keeping its inode.
bool WriteInPlace(const std::string& path, const std::function<bool(int)>& write, bool truncate,
                  std::string* why) {
    // Without O_CREAT a missing file is an error. With O_TRUNC the old contents are gone at open,
    // before `write` runs.
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (truncate ? O_TRUNC : 0));
    if (fd < 0) return Fail(why, Errno(errno));
    bool ok = write(fd);
    int e = errno;
    // The unsynced case is the character device, where fsync may fail with EINVAL although the
    // data was written.
    if (ok && truncate && ::fsync(fd) != 0) {
        ok = false;
        e = errno;
    }
    // A close error counts only when nothing failed earlier, so the first cause is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    return ok || Fail(why, Errno(e));
}

bool CopyFile(int from, int to) {
    // The descriptor's offset stands where the writer left it; without the rewind the copy would
    // start there.
    if (::lseek(from, 0, SEEK_SET) != 0) return false;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, buffer, static_cast<std::size_t>(n))) return false;
    }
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

bool SaveFileSafely(const std::string& path, const std::function<bool(int)>& write, std::string* why) {
    if (path.empty()) return Fail(why, "no file name");
    const std::string target = ResolveLinks(path);
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISCHR(st.st_mode)) return WriteInPlace(target, write, false, why);
        if (!S_ISREG(st.st_mode)) return Fail(why, "not a regular file");
        // Both tests are needed: access alone succeeds for root on a file without write bits, and
        // the bits alone may belong to another user.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)
            return Fail(why, "the file is read-only");
    }

    // It must share the target's folder because rename cannot cross file systems. mkostemp puts
    // the real name into this string, which the later unlink and rename use.
    std::string temp = FolderOf(target) + "/.kurvelon-save-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // A writable file in a folder that takes no new files.
        if (exists && (e == EACCES || e == EPERM || e == EROFS)) return WriteInPlace(target, write, true, why);
        return Fail(why, Errno(e));
    }
    auto give_up = [&](int e) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(why, Errno(e));
    };
    if (exists) {
        // mkostemp creates the file with mode 0600, which the target would otherwise take over at
        // the rename.
        if (::fchmod(fd, st.st_mode & 07777) != 0) return give_up(errno);
        if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
            // Another group is not ours to give; the bits are kept all the same.
        }
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) return give_up(errno);
    }
    if (!write(fd)) return give_up(errno);
    // Syncing before the rename keeps a crash from leaving the target's name on incomplete
    // contents.
    if (::fsync(fd) != 0) return give_up(errno);

    // A rename would move only this name to the new inode and leave the other links on the old
    // contents.
    if (exists && st.st_nlink > 1) {
        // Keep the hard links: the complete contents are safe in the temporary
        // file, so copy them into the target's own inode.
        const bool copied = WriteInPlace(
            target, [fd](int out) { return CopyFile(fd, out); }, true, nullptr);
        if (copied) {
            ::close(fd);
            ::unlink(temp.c_str());
            return true;
        }
    }
    // close can still report a delayed write error, so it is checked while the old target is
    // untouched.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return Fail(why, Errno(e));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return Fail(why, Errno(e));
    }
    // The rename itself must reach the disk too.
    int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened or synced does not
    // make the save fail.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool SaveBytesSafely(const std::string& path, std::string_view bytes, std::string* why) {
    return SaveFileSafely(
        path, [bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }, why);
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace kurvelon
