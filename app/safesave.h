// Saving a file so that a failure never loses the previous one: the new
// contents go to a temporary file beside the (symbolic-link-resolved) target,
// which replaces the target only once everything was written and synced.
// Used by File > Save, Export drawing and the batch tool's plot command.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace kurvelon {

// Writes all bytes to a file descriptor, retrying short writes and
// interruptions. False on any error (errno tells which).
bool WriteAll(int fd, const char* data, std::size_t size);

// Hands `write` an open descriptor for the new contents; `write` returns false
// when something could not be written.
//
// - A symbolic link is followed: its target is written, the link stays.
// - An existing regular file keeps its permission bits; one that nobody may
//   write (a read-only file) is refused, also for root.
// - A character device (such as /dev/null) is written in place; a FIFO, a
//   folder or any other special file is refused.
// - A file with several hard links keeps them: once the complete new contents
//   are safe in the temporary file, they are copied into the target in place.
//   Should that copy fail, the temporary file replaces the target, so the new
//   contents survive even though the links are then split.
// - A writable file in a folder where no temporary file can be made is
//   written in place.
// On failure *why (when given) says what went wrong, and no temporary file is
// left behind.
bool SaveFileSafely(const std::string& path, const std::function<bool(int fd)>& write,
                    std::string* why = nullptr);
bool SaveBytesSafely(const std::string& path, std::string_view bytes, std::string* why = nullptr);

// Where a path leads after following its symbolic links (the path itself
// when it is no link; a dangling link gives the missing file it names).
std::string ResolveLinks(const std::string& path);

// Makes the process treat a file-size limit as an ordinary write error
// (EFBIG) instead of being killed by SIGXFSZ.
void IgnoreFileSizeSignal();

}  // namespace kurvelon
