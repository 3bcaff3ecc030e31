// Saving a file so that a failure never loses the previous one. Used by
// File > Save, Export drawing and the batch tool's plot command.
#pragma once
#include <string>
#include <string_view>

namespace kurvelon {

// Writes all bytes to a file descriptor, retrying short writes and
// interruptions. False on any error (errno tells which).
bool WriteAll(int fd, const char* data, std::size_t size);

// Makes `bytes` the contents of the file at `path`; false when it could not,
// and then the file holds its old contents.
//
// - A symbolic link is followed: its target is written, the link stays.
// - A file that can be replaced gets the new contents in a temporary file
//   beside it, synced to the disk and renamed over it. The file keeps its
//   permission bits.
// - Where the contents must go into the file's own inode (a file with several
//   hard links, a writable file in a folder that takes no new files), the
//   space for the new size is reserved first (a full disk or a file-size
//   limit fails here, with the file unchanged), the new contents are written
//   over the old, the file is trimmed to the new size and synced. Once the
//   space is reserved only a fault of the device can fail a write; the file
//   then holds a mixture of old and new, and the save reports the failure.
//   Copy-on-write file systems may need fresh space even for the overwrite.
// - Concurrent saves to one file take turns: each holds an exclusive flock
//   on the target while it writes and renames, so the file always holds one
//   save's whole contents to a reader that takes a shared flock.
// - A file that nobody may write (a read-only file) is refused, also for root.
// - A character device (such as /dev/null) is written as it is; a FIFO, a
//   folder or any other special file is refused.
// On failure *why (when given) says what went wrong, and no temporary file is
// left behind.
bool SaveBytesSafely(const std::string& path, std::string_view bytes, std::string* why = nullptr);

// The text of a save that failed: the write error's text, then the reason.
std::string WriteErrorText(const std::string& why);

// Where a path leads after following its symbolic links (the path itself
// when it is no link; a dangling link gives the missing file it names).
std::string ResolveLinks(const std::string& path);

// Makes the process treat a file-size limit as an ordinary write error
// (EFBIG) instead of being killed by SIGXFSZ.
void IgnoreFileSizeSignal();

}  // namespace kurvelon
