#include "app/pointfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kurvelon {
namespace {

namespace fs = std::filesystem;

PointFileResult Parse(const std::string& text) {
    std::istringstream in(text);
    return ReadPoints(in);
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kurvelon-pts-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST(PointFileRead, AcceptedFiles) {
    struct Case {
        const char* text;
        std::vector<TPoint> points;
    } cases[] = {
        {"0 1\n0.5 2\n1 0\n", {{0, 1}, {0.5, 2}, {1, 0}}},
        {"1.5 2.5 words\n", {{1.5, 2.5}}},
        {"0 1\r\n1 2\r\n", {{0, 1}, {1, 2}}},      // CRLF line endings
        {"  0\t1\n1    -2e3", {{0, 1}, {1, -2000}}},  // any blanks, no final line feed
        {"0 nan\n1 inf\n", {{0, NAN}, {1, INFINITY}}},  // undefined values are data
    };
    for (const auto& c : cases) {
        PointFileResult r = Parse(c.text);
        ASSERT_FALSE(r.refusal) << c.text;
        ASSERT_EQ(r.points.getItemsInContainer(), c.points.size()) << c.text;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(r.points[i].X, c.points[i].X);
            if (std::isnan(c.points[i].Y))
                EXPECT_TRUE(std::isnan(r.points[i].Y));
            else
                EXPECT_EQ(r.points[i].Y, c.points[i].Y);
        }
    }
}

TEST(PointFileRead, RefusedFiles) {
    struct Case {
        const char* text;
        msg::Text why;
    } cases[] = {
        {"0 1\n0 2\n", msg::kNotIncreasing},
        {"0 1\n2 1\n1 1\n", msg::kNotIncreasing},
        {"t y\n0 1\n", msg::kUnableToOpen},      // a header line
        {"0 1\n1 2\n\n", msg::kUnableToOpen},    // a trailing blank line
        {"0 1\n\n1 2\n", msg::kUnableToOpen},
        {"0\n", msg::kUnableToOpen},             // one number only
        {"0,1\n", msg::kUnableToOpen},
        {"nan 1\n", msg::kNotIncreasing},        // a time that is not a number cannot increase
        {"0 1\ninf 2\n", msg::kNotIncreasing},
        {"", msg::kEmptyFile},
    };
    for (const auto& c : cases) {
        PointFileResult r = Parse(c.text);
        ASSERT_TRUE(r.refusal) << c.text;
        EXPECT_EQ(*r.refusal, Message(c.why)) << c.text;
        EXPECT_TRUE(r.points.empty());
    }
}

TEST(PointFileRead, LongLinesAreReadWhole) {
    // 600 blanks before the numbers: a reader that split lines at 499
    // characters would see a blank line and refuse the file.
    std::string text = std::string(600, ' ') + "1 2\n" + "2 3" + std::string(800, 'x') + "\n";
    PointFileResult r = Parse(text);
    ASSERT_FALSE(r.refusal);
    ASSERT_EQ(r.points.getItemsInContainer(), 2u);
    EXPECT_EQ(r.points[0], TPoint(1, 2));
    EXPECT_EQ(r.points[1], TPoint(2, 3));
}

TEST(PointFileRead, AMillionLines) {
    std::string text;
    text.reserve(12'000'000);
    for (int i = 0; i < 1'000'000; ++i) text += std::to_string(i) + " 1\n";
    PointFileResult r = Parse(text);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.points.getItemsInContainer(), 1'000'000u);
    EXPECT_EQ(r.points.back(), TPoint(999999, 1));
}

TEST_F(TempDir, MissingFileCannotBeOpened) {
    PointFileResult r = ReadPointFile((dir_ / "nothing.pts").string());
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(*r.refusal, Message(msg::kUnableToOpen));
}

TEST_F(TempDir, SavedLinesUseTheProgramsFormatAndLoadBack) {
    EXPECT_EQ(FormatPointLine(0.1, 2), "0.1      2\n");
    EXPECT_EQ(FormatPointLine(1.0 / 3, -1e-20), "0.33333333333333      -1e-20\n");
    TPointArray points;
    for (int k = 0; k < 5; ++k) points.add(TPoint(k * 0.1, std::sin(k * 0.1)));
    fs::path file = dir_ / "f.PTS";
    ASSERT_TRUE(WritePointFile(file.string(), points));
    EXPECT_EQ(Slurp(file).substr(0, 9), "0      0\n");
    PointFileResult back = ReadPointFile(file.string());
    ASSERT_FALSE(back.refusal);
    ASSERT_EQ(back.points.getItemsInContainer(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(back.points[i].X, points[i].X, 1e-14);
        EXPECT_NEAR(back.points[i].Y, points[i].Y, 1e-14);
    }
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(TempDir, AFailedWriteKeepsTheOldFile) {
    fs::path file = dir_ / "old.PTS";
    {
        std::ofstream(file) << "0 1\n";
    }
    TPointArray many;
    for (int k = 0; k < 20000; ++k) many.add(TPoint(k, k));
    // A file-size limit makes the disk "full" after 4 KiB.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 4096;
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    bool ok = WritePointFile(file.string(), many);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Slurp(file), "0 1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    // A folder that does not exist cannot be written.
    EXPECT_FALSE(WritePointFile((dir_ / "no" / "such.PTS").string(), many));
    // A device is written in place (and /dev/full refuses).
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(WritePointFile("/dev/full", many));
    }
}

}  // namespace
}  // namespace kurvelon
