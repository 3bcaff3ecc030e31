#include "app/safesave.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/pointfile.h"
#include "testing/files.h"

namespace kurvelon {
namespace {

namespace fs = std::filesystem;

using testfiles::Slurp;

mode_t Mode(const fs::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testfiles::FreshTestFolder("save"); }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    // Everything in the folder, so a left-over temporary file shows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Write(const fs::path& p, const std::string& text, mode_t mode = 0644) {
        std::ofstream(p) << text;
        ::chmod(p.c_str(), mode);
    }
    fs::path dir_;
};

TEST_F(SafeSave, ReplacesAFileKeepingItsPermissionBits) {
    for (mode_t mode : {0600, 0640, 0664, 0755}) {
        const fs::path f = dir_ / "f.pts";
        Write(f, "old\n", mode);
        ASSERT_TRUE(SaveBytesSafely(f.string(), "new\n"));
        EXPECT_EQ(Slurp(f), "new\n");
        EXPECT_EQ(Mode(f), mode);
        EXPECT_EQ(Names(), std::vector<std::string>{"f.pts"});
    }
    // A new file gets the usual permissions, not a temporary file's 0600.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(SaveBytesSafely((dir_ / "fresh.pts").string(), "x"));
    ::umask(mask);
    EXPECT_EQ(Mode(dir_ / "fresh.pts"), 0644);
}

TEST_F(SafeSave, RefusesAReadOnlyFileAndSpecialFiles) {
    const fs::path ro = dir_ / "ro.pts";
    Write(ro, "keep\n", 0444);
    std::string why;
    EXPECT_FALSE(SaveBytesSafely(ro.string(), "new\n", &why));
    EXPECT_NE(why.find("read-only"), std::string::npos) << why;
    EXPECT_EQ(Slurp(ro), "keep\n");
    EXPECT_EQ(Mode(ro), 0444);
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(SaveBytesSafely(fifo.string(), "new\n"));  // returns at once, no reader needed
    EXPECT_FALSE(SaveBytesSafely(dir_.string(), "new\n"));
    EXPECT_FALSE(SaveBytesSafely((dir_ / "no" / "such.pts").string(), "new\n"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"pipe", "ro.pts"}));
    // A character device is written in place: that is the point of naming it.
    if (fs::exists("/dev/null")) {
        EXPECT_TRUE(SaveBytesSafely("/dev/null", "new\n"));
    }
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(SaveBytesSafely("/dev/full", "new\n"));
    }
}

TEST_F(SafeSave, FollowsSymbolicLinksAndKeepsHardLinks) {
    fs::create_directories(dir_ / "real");
    const fs::path target = dir_ / "real" / "data.pts";
    Write(target, "old\n");
    fs::create_symlink("real/data.pts", dir_ / "link.pts");
    fs::create_symlink("link.pts", dir_ / "link2.pts");  // a chain of links
    ASSERT_TRUE(SaveBytesSafely((dir_ / "link2.pts").string(), "new\n"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.pts"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link2.pts"));
    EXPECT_EQ(Slurp(target), "new\n");
    EXPECT_EQ(fs::directory_entry(dir_ / "real").path(), dir_ / "real");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 1);
    // A dangling link gets its file made.
    fs::create_symlink("real/later.pts", dir_ / "later.pts");
    ASSERT_TRUE(SaveBytesSafely((dir_ / "later.pts").string(), "made\n"));
    EXPECT_EQ(Slurp(dir_ / "real" / "later.pts"), "made\n");

    fs::create_hard_link(target, dir_ / "hard.pts");
    ASSERT_TRUE(SaveBytesSafely((dir_ / "hard.pts").string(), "both\n"));
    EXPECT_EQ(Slurp(target), "both\n");
    EXPECT_EQ(fs::hard_link_count(target), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), fs::directory_iterator()), 2);
}

// Runs `work` in a child process and returns its exit status. Under root the
// child becomes "nobody", for whom permissions count.
int InChild(const std::function<bool()>& work, bool as_nobody) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (as_nobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SafeSave, WritesAWritableFileInAFolderThatTakesNoNewFiles) {
    const bool root = ::geteuid() == 0;
    const fs::path f = dir_ / "f.pts";
    Write(f, "old\n", 0644);
    if (root) {
        // The folder stays root's own: nobody may write the file, not the folder.
        ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    } else {
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_EQ(InChild([&] { return SaveBytesSafely(f.string(), "new\n"); }, root), 0);
    EXPECT_EQ(Slurp(f), "new\n");
    EXPECT_EQ(InChild([&] { return SaveBytesSafely((dir_ / "other.pts").string(), "new\n"); }, root), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"f.pts"});
}

// The save runs in a child process under a file-size limit, with the
// program's own handling of SIGXFSZ and not the test's: a child killed by the
// signal shows here as a signalled exit.
int SaveInChildUnderLimit(const std::function<bool()>& save, rlim_t limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeSignal();
        struct rlimit r;
        ::getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(SafeSave, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
    const fs::path f = dir_ / "old.PTS";
    Write(f, "0 1\n", 0640);
    PointList many;
    for (int k = 0; k < 20000; ++k) many.push_back(Point(k, k));
    const int status = SaveInChildUnderLimit([&] { return WritePointFile(f.string(), many); }, 4096);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(Slurp(f), "0 1\n");
    EXPECT_EQ(Mode(f), 0640);
    EXPECT_EQ(Names(), std::vector<std::string>{"old.PTS"});
    // The same save within the limit succeeds.
    EXPECT_EQ(SaveInChildUnderLimit([&] { return WritePointFile(f.string(), many); }, RLIM_INFINITY), 0);
    EXPECT_GT(fs::file_size(f), 4096u);
}

// Where a save must write into the file's own inode: a hard-linked file, or a
// file that the saving user may write in a folder where that user may not
// create files. Under root the folder case saves as "nobody", who owns the
// file but not the folder.
struct InPlaceTarget {
    fs::path file;
    std::vector<fs::path> names;  // every name of the file
    bool as_nobody = false;
};

InPlaceTarget MakeInPlaceTarget(const fs::path& dir, bool hard_linked, const std::string& old) {
    InPlaceTarget t;
    const fs::path folder = dir / (hard_linked ? "linked" : "locked");
    fs::create_directories(folder);
    t.file = folder / "f.pts";
    std::ofstream(t.file, std::ios::binary) << old;
    t.names = {t.file};
    if (hard_linked) {
        fs::create_hard_link(t.file, dir / "other.pts");
        t.names.push_back(dir / "other.pts");
    } else if (::geteuid() == 0) {
        t.as_nobody = true;
        EXPECT_EQ(::chown(t.file.c_str(), 65534, 65534), 0);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    } else {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    return t;
}

bool DropToNobody() { return ::setgid(65534) == 0 && ::setuid(65534) == 0; }

TEST_F(SafeSave, AFileSizeLimitFailsAnInPlaceSaveAndKeepsTheOldContents) {
    const std::string small(100, 's');
    const std::string large(12000, 'L');
    const struct {
        const char* name;
        bool hard_linked;
        std::string old, fresh;
    } cases[] = {
        {"hard-linked, growing past the limit", true, small, large},
        {"locked folder, growing past the limit", false, small, large},
        // Reserving checks no limit where the file does not grow.
        {"hard-linked, beyond the limit and shrinking", true, large, std::string(8000, 'm')},
        {"locked folder, beyond the limit and shrinking", false, large, std::string(8000, 'm')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / (c.hard_linked ? "h" : "l") / std::to_string(c.old.size());
        const InPlaceTarget t = MakeInPlaceTarget(dir, c.hard_linked, c.old);
        const pid_t child = ::fork();
        if (child == 0) {
            IgnoreFileSizeSignal();
            struct rlimit limit;
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || (t.as_nobody && !DropToNobody())) ::_exit(2);
            std::string why;
            const bool saved = SaveBytesSafely(t.file.string(), c.fresh, &why);
            ::_exit(saved ? 0 : why == std::strerror(EFBIG) ? 1 : 3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1) << "1: refused as too large, 0: reported as saved";
        for (const fs::path& name : t.names) {
            const std::string now = Slurp(name);
            EXPECT_TRUE(now == c.old) << name << " holds " << now.size() << " bytes, not the old ones";
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(t.file.parent_path()), fs::directory_iterator()),
                  1);  // no temporary file left
    }
}

// Two processes save different whole contents to one hard-linked file, 50
// times each; after every save, a reader that takes turns as the saves do
// finds one of the two wholes.
TEST_F(SafeSave, RacingSavesToAHardLinkedFileTakeTurns) {
    const fs::path file = dir_ / "picture.png";
    const std::string wholes[2] = {std::string(96 * 1024, 'a') + "end a\n", std::string(40 * 1024, 'b') + "end b\n"};
    std::ofstream(file, std::ios::binary) << wholes[1];
    fs::create_hard_link(file, dir_ / "link.png");
    auto read_in_turn = [&file] {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::string("cannot open");
        ::flock(fd, LOCK_SH);
        std::string text;
        char buffer[1 << 16];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        return text;
    };
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = ::fork();
        if (children[k] == 0) {
            int faults = 0;
            for (int round = 0; round < 50; ++round) {
                if (!SaveBytesSafely(file.string(), wholes[k])) ++faults;
                const std::string now = read_in_turn();
                if (now != wholes[0] && now != wholes[1]) ++faults;
            }
            ::_exit(std::min(faults, 100));
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed saves and broken contents seen";
    }
    const std::string last = Slurp(file);
    EXPECT_TRUE(last == wholes[0] || last == wholes[1]);
    EXPECT_EQ(Slurp(dir_ / "link.png"), last);
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.png", "picture.png"}));
}

// A nearly full disk: a small tmpfs of its own, mounted in a private mount
// namespace of a child process (so root only; skipped elsewhere), with
// `free_pages` pages left beside a one-page old file. Returns the child's
// report: 0 all as expected, 77 no such disk to be had, else the check that
// failed.
int SaveOnANearlyFullDisk(const fs::path& mount_point, bool hard_linked, int free_pages, const std::string& fresh,
                          bool expect_saved) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            ::_exit(77);
        const long page = ::sysconf(_SC_PAGESIZE);
        const std::string old(static_cast<std::size_t>(page), 'o');
        InPlaceTarget t;
        try {
            t = MakeInPlaceTarget(mount_point, hard_linked, old);
        } catch (...) {
            ::_exit(3);
        }
        // Fill the disk, then free exactly the pages asked for.
        const fs::path filler = mount_point / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::string block(static_cast<std::size_t>(page), 'x');
        off_t filled = 0;
        while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) filled += page;
        if (::ftruncate(fd, filled - free_pages * page) != 0) ::_exit(4);
        ::close(fd);
        struct statvfs disk;
        if (::statvfs(mount_point.c_str(), &disk) != 0 ||
            static_cast<long>(disk.f_bavail * disk.f_frsize) != free_pages * page)
            ::_exit(5);
        if (t.as_nobody && !DropToNobody()) ::_exit(6);
        if (SaveBytesSafely(t.file.string(), fresh) != expect_saved) ::_exit(10);
        for (const fs::path& name : t.names)
            if (Slurp(name) != (expect_saved ? fresh : old)) ::_exit(11);
        if (std::distance(fs::directory_iterator(t.file.parent_path()), fs::directory_iterator()) != 1) ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SafeSave, ANearlyFullDiskNeverLeavesAnInPlaceTargetHalfWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "a disk of its own needs root";
    const std::string fresh(10 * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), 'n');
    const struct {
        const char* name;
        bool hard_linked;
        int free_pages;
        bool saved;
    } cases[] = {
        // Room for the new contents once, though not beside a second copy.
        {"hard-linked, room for the new contents", true, 11, true},
        {"locked folder, room for the new contents", false, 11, true},
        {"hard-linked, no room", true, 4, false},
        {"locked folder, no room", false, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path mount_point = dir_ / (std::string(c.hard_linked ? "h" : "l") + std::to_string(c.free_pages));
        fs::create_directories(mount_point);
        const int report = SaveOnANearlyFullDisk(mount_point, c.hard_linked, c.free_pages, fresh, c.saved);
        if (report == 77) GTEST_SKIP() << "no tmpfs of its own to be had";
        EXPECT_EQ(report, 0) << "10: save result, 11: contents of a name, 12: a file left over";
    }
}

}  // namespace
}  // namespace kurvelon
