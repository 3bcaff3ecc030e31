#include "app/safesave.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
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
    void SetUp() override {
        dir_ = testfiles::FreshTestFolder("save");
    }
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
    TPointArray many;
    for (int k = 0; k < 20000; ++k) many.add(TPoint(k, k));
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

}  // namespace
}  // namespace kurvelon
