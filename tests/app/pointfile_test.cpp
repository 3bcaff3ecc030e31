#include "app/pointfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <vector>
#include <sstream>

#include "expr/cformat.h"
#include "testing/files.h"

namespace kurvelon {
namespace {

namespace fs = std::filesystem;

// Feeds the bytes to the reader unchanged through a string stream, so carriage returns, byte order
// marks and a missing final line feed arrive exactly as the literal spells them.
PointFileResult Parse(const std::string& text) {
    std::istringstream in(text);
    return ReadPoints(in);
}

using testfiles::Slurp;

// A refusal with its text and caption, and no points kept.
void ExpectRefused(const PointFileResult& r, const std::string& text, const std::string& message,
                   const std::string& caption) {
    ASSERT_TRUE(r.refusal) << text;
    EXPECT_EQ(r.refusal->text, message) << text;
    EXPECT_EQ(r.refusal->caption, caption) << text;
    EXPECT_TRUE(r.points.empty()) << text;
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testfiles::FreshTestFolder("pts"); }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST(PointFileRead, AcceptedFiles) {
    struct Case {
        const char* text;
        std::vector<Point> points;
    } cases[] = {
        {"0 1\n0.5 2\n1 0\n", {{0, 1}, {0.5, 2}, {1, 0}}},
        {"0 1\r\n1 2\r\n", {{0, 1}, {1, 2}}},           // CRLF line endings
        {"  0\t1\n1    -2e3", {{0, 1}, {1, -2000}}},    // any blanks, no final line feed
        {"0 nan\n1 inf\n", {{0, NAN}, {1, INFINITY}}},  // undefined values are data
    };
    for (const auto& c : cases) {
        PointFileResult r = Parse(c.text);
        ASSERT_FALSE(r.refusal) << c.text;
        ASSERT_EQ(r.points.size(), c.points.size()) << c.text;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(r.points[i].t, c.points[i].t);
            if (std::isnan(c.points[i].y))
                EXPECT_TRUE(std::isnan(r.points[i].y));
            else
                EXPECT_EQ(r.points[i].y, c.points[i].y);
        }
    }
}

TEST(PointFileRead, RefusedFilesNameTheLine) {
    const std::string open_caption = "File Error", order_caption = "Invalid data values in file";
    const std::string numbers =
        "\") does not begin with two numbers: each line must give a value of t and a value of y";
    const std::string comma =
        "\") holds a number with a decimal comma: write the numbers with a decimal point, such as 1.5";
    const std::string order = "Time values are not in increasing order: the t value of line ";
    struct Case {
        std::string text;
        std::string message, caption;
    } cases[] = {
        {"0 1\n0 2\n", order + "2 (\"0 2\") is not greater than the one before", order_caption},
        {"0 1\n2 1\n1 1\n", order + "3 (\"1 1\") is not greater than the one before", order_caption},
        {"t y\n0 1\n", "Line 1 (\"t y" + numbers, open_caption},  // a header line
        {"0 1\n1 2\n\n", "Line 3 (\"" + numbers, open_caption},   // a trailing blank line
        {"0 1\r\n\r\n1 2\n", "Line 2 (\"" + numbers, open_caption},
        {"0\n", "Line 1 (\"0" + numbers, open_caption},  // one number only
        {"0 1\n0.5 1,5\n", "Line 2 (\"0.5 1,5" + comma, open_caption},
        {"0,5 1\n", "Line 1 (\"0,5 1" + comma, open_caption},
        {"0, 1\n", "Line 1 (\"0, 1" + numbers, open_caption},  // comma-separated values
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "0 1\n",
         "Line 1 (\"???0 1" + numbers, open_caption},  // only one mark is skipped
        {std::string(60, 'x') + "\n", "Line 1 (\"" + std::string(40, 'x') + "..." + numbers, open_caption},
        {"nan 1\n", "Line 1 (\"nan 1\") has a t value that is not a finite number", order_caption},
        {"0 1\ninf 2\n", "Line 2 (\"inf 2\") has a t value that is not a finite number", order_caption},
        {"-1e308 0\n0 1\n1e308 2\n",
         "The t values run from -1e+308 to 1e+308, a range too wide to compute the integral and the transform with",
         order_caption},
        {"-1e200 1\n0 1\n1e200 2\n",
         "The t values run from -1e+200 to 1e+200, a range too wide to compute the integral and the transform with",
         order_caption},
        {"0 1e99\n1e-250 1\n", "The 1 steps of t from 0 to 1e-250 lie too close together to compute with",
         order_caption},
        {"0 0\n1e-320 1\n", "The 1 steps of t from 0 to 9.99989e-321 lie too close together to compute with",
         order_caption},
        {"", "The file holds no points: each line must give a value of t and a value of y", open_caption},
    };
    for (const auto& c : cases) {
        ExpectRefused(Parse(c.text), c.text, c.message, c.caption);
    }
}

// Line ends of every system, comment lines, and all that a line holds: read
// the same from memory and from a file.
TEST_F(TempDir, LineEndsCommentsAndTextAfterTheNumbers) {
    const fs::path file = dir_ / "case.pts";
    auto both = [&](const std::string& text) {
        PointFileResult memory = ReadPointText(text);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        PointFileResult read = ReadPointFile(file.string());
        EXPECT_EQ(memory.refusal, read.refusal) << text;
        EXPECT_EQ(memory.points.size(), read.points.size()) << text;
        return read;
    };
    struct Accepted {
        std::string text;
        std::vector<Point> points;
    } accepted[] = {
        {"0 1\r1 2\r2 3\r", {{0, 1}, {1, 2}, {2, 3}}},  // CR only
        {"0 1\r1 2", {{0, 1}, {1, 2}}},
        {"0 1\r\n1 2\r2 3\n3 4", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},  // mixed
        {"# t y\n0 1\n1 2\n", {{0, 1}, {1, 2}}},                     // numpy's savetxt header
        {"0 1\n  \t# between\n1 2\n#", {{0, 1}, {1, 2}}},
        {"\xEF\xBB\xBF# header\r\n0 1\r\n1 2\r\n", {{0, 1}, {1, 2}}},
        {"0 1 \t\n1 2\t\r\n2 3   \r", {{0, 1}, {1, 2}, {2, 3}}},  // trailing blanks
    };
    for (const auto& c : accepted) {
        PointFileResult r = both(c.text);
        ASSERT_FALSE(r.refusal) << c.text << ": " << r.refusal->text;
        ASSERT_EQ(r.points.size(), c.points.size()) << c.text;
        for (std::size_t i = 0; i < c.points.size(); ++i) EXPECT_EQ(r.points[i], c.points[i]) << c.text;
    }

    const std::string open_caption = "File Error", order_caption = "Invalid data values in file";
    const std::string tail = "\") does not begin with two numbers: each line must give a value of t and a value of y";
    const std::string more = "\") holds more than two numbers: each line must give a value of t and a value of y";
    const std::string text = "\") holds text after its two numbers: each line must give a value of t and a value of y";
    const std::string order = "Time values are not in increasing order: the t value of line ";
    const std::string wide = ": a point file must be saved as UTF-8 or ASCII text";
    struct Refused {
        std::string text;
        std::string message, caption;
    } refused[] = {
        {"0 1\r1 2\r1 3\r", order + "3 (\"1 3\") is not greater than the one before", order_caption},
        {"0 1\r\n1 2\r\r\n2 3\r\n", "Line 3 (\"" + tail, open_caption},  // a CR alone ends a line
        {"# t y\n0 1\n# more\n0 2\n", order + "4 (\"0 2\") is not greater than the one before", order_caption},
        {"0 1 2\n1 2 3\n", "Line 1 (\"0 1 2" + more, open_caption},
        {"0 1\n1 2\t-3e5\n", "Line 2 (\"1 2 -3e5" + more, open_caption},
        {"0 1\n1 2abc\n", "Line 2 (\"1 2abc" + text, open_caption},
        {"0 1\n1.5 2.5 volts\n", "Line 2 (\"1.5 2.5 volts" + text, open_caption},
        {"0 1 # note\n1 2\n", "Line 1 (\"0 1 # note" + text, open_caption},  // a comment is a line of its own
        {"0 1,\n1 2\n", "Line 1 (\"0 1," + text, open_caption},
        {"0 1\r\n2 3" + std::string(800, 'x') + "\r\n", "Line 2 (\"2 3" + std::string(37, 'x') + "..." + text,
         open_caption},
        {std::string("\xFF\xFE"
                     "0\0 \0"
                     "1\0\n\0",
                     10),
         "The file is encoded in UTF-16 little-endian" + wide, open_caption},
        {std::string("\xFE\xFF\0"
                     "0\0 \0"
                     "1\0\n",
                     10),
         "The file is encoded in UTF-16 big-endian" + wide, open_caption},
        {std::string("\xFF\xFE\0\0"
                     "0\0\0\0\n\0\0\0",
                     12),
         "The file is encoded in UTF-32 little-endian" + wide, open_caption},
        {std::string("\0\0\xFE\xFF\0\0\0"
                     "0",
                     8),
         "The file is encoded in UTF-32 big-endian" + wide, open_caption},
        {"1 1\n", "The file holds only one point: a point file needs at least two points", open_caption},
        {"# t y\n1 1\r\n", "The file holds only one point: a point file needs at least two points", open_caption},
        {"# nothing but a comment\n", "The file holds no points: each line must give a value of t and a value of y",
         open_caption},
    };
    for (const auto& c : refused) {
        ExpectRefused(both(c.text), c.text, c.message, c.caption);
    }
}

// The file is read in chunks of 1 MiB: a CR LF split between two chunks is
// one line end, and a CR that ends a chunk is one even when no LF follows.
TEST_F(TempDir, ALineEndSplitBetweenChunks) {
    const fs::path file = dir_ / "split.pts";
    const std::string first = "0 1" + std::string((1u << 20) - 1 - 3, ' ');  // its line end is byte 2^20 - 1
    for (const std::string end : {"\r\n", "\r"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << first << end << "1 2" << end << "0.5 3" << end;
        PointFileResult r = ReadPointFile(file.string());
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->text,
                  "Time values are not in increasing order: the t value of line 3 (\"0.5 3\") is not greater than "
                  "the one before");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << first << end << "1 2" << end;
        r = ReadPointFile(file.string());
        ASSERT_FALSE(r.refusal) << r.refusal->text;
        ASSERT_EQ(r.points.size(), 2u);
        EXPECT_EQ(r.points[1], Point(1, 2));
    }
}

TEST(PointFileRead, AByteOrderMarkIsSkipped) {
    PointFileResult with = Parse(
        "\xEF\xBB\xBF"
        "0 1\n0.5 2\n");
    ASSERT_FALSE(with.refusal) << with.refusal->text;
    ASSERT_EQ(with.points.size(), 2u);
    EXPECT_EQ(with.points[0], Point(0, 1));
    EXPECT_EQ(with.points[1], Point(0.5, 2));
}

// Every number reads as the same double as strtod gives, whichever path reads
// it: signs, hexadecimal, out of range, denormals, long digit strings. A list
// needs two points, so each text is the t of the first line, with a second
// line whose t is larger and close enough for the range checks.
TEST(PointFileRead, NumbersAreWhatStrtodReads) {
    std::vector<std::string> texts = {"+1.5",
                                      "-0",
                                      "0x1.8p1",
                                      "-0X10",
                                      "1e400",
                                      "-1e400",
                                      "1e-400",
                                      "4.9e-324",
                                      "2.2250738585072011e-308",
                                      ".5",
                                      "5.",
                                      "1e",
                                      "1e+",
                                      "INF",
                                      "-Infinity",
                                      "nan(123)",
                                      "0.1000000000000000055511151231257827021181583404541015625",
                                      std::string(400, '9'),
                                      "1" + std::string(30, '0') + "e-30"};
    std::mt19937_64 random(12);
    for (int i = 0; i < 2000; ++i) {
        double v;
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) texts.push_back(cformat("%.17g", v));
        texts.push_back(cformat("%.6g", v));
    }
    for (const std::string& text : texts) {
        std::size_t used = 0;
        const double want = c_strtod(text.c_str(), &used);
        if (used != text.size()) continue;  // such as "1e": the "1" is a number, the "e" no second one
        auto same = [&](double got) {
            EXPECT_EQ(std::signbit(got), std::signbit(want)) << text;
            EXPECT_TRUE(got == want || (std::isnan(want) && std::isnan(got))) << text;
        };
        PointFileResult as_y = Parse("0 " + text + "\n1 " + text + "\n");
        ASSERT_FALSE(as_y.refusal) << text << ": " << as_y.refusal->text;
        same(as_y.points[0].y);
        same(as_y.points[1].y);
        // t must be finite, and two t values beyond 1e154 span a range too wide.
        if (!std::isfinite(want) || std::fabs(want) >= 1e150) continue;
        const std::string next = cformat("%.17g", want + std::max(std::fabs(want), 1.0));
        PointFileResult as_t = Parse(text + " 0\n" + next + " 0\n");
        ASSERT_FALSE(as_t.refusal) << text << ": " << as_t.refusal->text;
        same(as_t.points[0].t);
    }
    for (const char* text : {"1e400", "-1e400", "nan", "INF"}) {
        PointFileResult r = Parse(std::string("0 ") + text + "\n1 0\n");
        ASSERT_FALSE(r.refusal) << text;
        const double want = c_strtod(text);
        EXPECT_TRUE(r.points[0].y == want || (std::isnan(want) && std::isnan(r.points[0].y))) << text;
    }
}

TEST_F(TempDir, OnlyRegularFilesAreRead) {
    const fs::path fifo = dir_ / "pipe.pts";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* kind;
    } cases[] = {{fifo.string(), "pipe"}, {"/dev/zero", "device"}, {dir_.string(), "folder"}};
    for (const auto& c : cases) {
        if (!fs::exists(c.path)) continue;
        // A reader that opened a FIFO without O_NONBLOCK would wait here for
        // ever; one that read /dev/zero would fill the memory.
        PointFileResult r = ReadPointFile(c.path);
        ASSERT_TRUE(r.refusal) << c.path;
        EXPECT_EQ(r.refusal->text, "\"" + c.path + "\" is not a regular file (it is a " + c.kind +
                                       ") and cannot be read as a point file");
        EXPECT_EQ(r.refusal->caption, "File Error");
    }
}

TEST_F(TempDir, ProgressIsReportedAndACancelledReadGivesNothing) {
    const fs::path file = dir_ / "big.pts";
    {
        std::ofstream out(file);
        for (int k = 0; k < 400000; ++k) out << k << " " << k * 0.5 << "\n";
    }
    std::vector<double> seen;
    PointFileResult all = ReadPointFile(file.string(), [&](double f) {
        seen.push_back(f);
        return true;
    });
    ASSERT_FALSE(all.refusal);
    EXPECT_EQ(all.points.size(), 400000u);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0);
    int calls = 0;
    PointFileResult stopped = ReadPointFile(file.string(), [&](double) { return ++calls < 2; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.refusal);
    EXPECT_TRUE(stopped.points.empty());
    EXPECT_EQ(calls, 2);
}

TEST(PointFileRead, LongLinesAreReadWhole) {
    // 600 blanks before the numbers, 800 between them: a reader that split
    // lines at 499 characters would see a blank line or one number.
    std::string text = std::string(600, ' ') + "1 2\n" + "2" + std::string(800, ' ') + "3\n";
    PointFileResult r = Parse(text);
    ASSERT_FALSE(r.refusal);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0], Point(1, 2));
    EXPECT_EQ(r.points[1], Point(2, 3));
}

TEST(PointFileRead, AMillionLines) {
    std::string text;
    text.reserve(12'000'000);
    for (int i = 0; i < 1'000'000; ++i) text += std::to_string(i) + " 1\n";
    PointFileResult r = Parse(text);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.points.size(), 1'000'000u);
    EXPECT_EQ(r.points.back(), Point(999999, 1));
}

TEST_F(TempDir, MissingFileCannotBeOpened) {
    PointFileResult r = ReadPointFile((dir_ / "nothing.pts").string());
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(*r.refusal, Message(msg::kUnableToOpen));
}

TEST_F(TempDir, SavedLinesUseTheProgramsFormatAndLoadBack) {
    EXPECT_EQ(FormatPointLine(0.1, 2), "0.1      2\n");
    EXPECT_EQ(FormatPointLine(1.0 / 3, -1e-20), "0.33333333333333      -1e-20\n");
    PointList points;
    for (int k = 0; k < 5; ++k) points.push_back(Point(k * 0.1, std::sin(k * 0.1)));
    fs::path file = dir_ / "f.PTS";
    ASSERT_TRUE(WritePointFile(file.string(), points));
    EXPECT_EQ(Slurp(file).substr(0, 9), "0      0\n");
    PointFileResult back = ReadPointFile(file.string());
    ASSERT_FALSE(back.refusal);
    ASSERT_EQ(back.points.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(back.points[i].t, points[i].t, 1e-14);
        EXPECT_NEAR(back.points[i].y, points[i].y, 1e-14);
    }
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// t values that "%.14g" would merge are written with the digits they need;
// all other values keep "%.14g".
TEST_F(TempDir, WhatIsWrittenLoadsBack) {
    PointList close;
    close.push_back(Point(111111111111107, 1));
    close.push_back(Point(111111111111109, 2));
    close.push_back(Point(111111111111200, 3));
    EXPECT_EQ(FormatPointLines(close), "111111111111107      1\n111111111111109      2\n1.111111111112e+14      3\n");
    PointList dense;  // sin(t) sampled every 1e-9 from 100000
    for (int k = 0; k < 1000; ++k) {
        const double t = 100000 + k * 1e-9;
        dense.push_back(Point(t, std::sin(t)));
    }
    const fs::path file = dir_ / "dense.pts";
    ASSERT_TRUE(WritePointFile(file.string(), dense));
    PointFileResult back = ReadPointFile(file.string());
    ASSERT_FALSE(back.refusal) << back.refusal->text;
    ASSERT_EQ(back.points.size(), 1000u);
    for (std::size_t i = 0; i < 1000; ++i) {
        EXPECT_NEAR(back.points[i].t, dense[i].t, 1e-9);
        EXPECT_NEAR(back.points[i].y, dense[i].y, 1e-13);
    }
    // The last t reads back apart from its neighbour with 14 digits: it keeps them.
    EXPECT_EQ(Slurp(file).substr(Slurp(file).rfind('\n', Slurp(file).size() - 2) + 1, 16), "100000.000001   ");
    // Random neighbours one to a few units in the last place apart.
    std::mt19937_64 random(7);
    PointList tight;
    double t = 1e6;
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof t);
    for (int k = 0; k < 20000; ++k) {
        bits += 1 + random() % (k % 3 == 0 ? 3 : 1u << 30);
        std::memcpy(&t, &bits, sizeof t);
        tight.push_back(Point(t, k));
    }
    PointFileResult again = ReadPointText(FormatPointLines(tight));
    ASSERT_FALSE(again.refusal) << again.refusal->text;
    ASSERT_EQ(again.points.size(), tight.size());
    // Only merging values got more digits: every line is as short as 14 digits allow or exact.
    std::istringstream lines(FormatPointLines(tight));
    std::string line;
    std::size_t i = 0;
    while (std::getline(lines, line)) {
        const std::string t_text = line.substr(0, line.find(' '));
        if (t_text != FormatG14(tight[i].t)) {
            EXPECT_EQ(c_strtod(t_text.c_str()), tight[i].t) << line;
        }
        ++i;
    }
}

}  // namespace
}  // namespace kurvelon

namespace kurvelon {
namespace {

// The rule for the first values as one scan over the whole list: every text
// "%.14g" read back, and wherever a value would not read back above the one
// before, both written with the fewest digits that read back exactly,
// looking back until all increase.
std::string WholeScanLines(const PointList& p) {
    const std::size_t n = p.size();
    std::vector<double> back(n);
    std::vector<bool> exact(n, false);
    for (std::size_t i = 0; i < n; ++i) back[i] = c_strtod(FormatG14(p[i].t).c_str());
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t k = i; k >= 1 && !(back[k] > back[k - 1]); --k)
            for (std::size_t j : {k - 1, k}) {
                exact[j] = true;
                back[j] = p[j].t;
            }
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        std::string t = FormatG14(p[i].t);
        if (exact[i]) {
            int digits = 15;
            while (digits < 17 && c_strtod(FormatG(p[i].t, digits).c_str()) != p[i].t) ++digits;
            t = FormatG(p[i].t, digits);
        }
        out += t + "      " + FormatG14(p[i].y) + "\n";
    }
    return out;
}

// The writer looks at the texts only where neighbours come close; it must
// agree with the whole scan everywhere, also in a block writer that hands on
// many small blocks.
TEST(PointFileWrite, TheLinesAreThoseOfTheWholeScan) {
    const double max = std::numeric_limits<double>::max();
    std::vector<std::vector<double>> lists = {
        {0.0, 0.1, 0.2, 0.30000000000000004, 0.4},
        {-0.0, 0.0, 1e-300, 2e-300},
        {5e-324, 1e-323, 1.5e-323, 2e-323, 1e-310, 1.0000000000001e-310, 1e-290, 1.00000000000001e-290},
        {std::nextafter(max, 0.0), max, std::numeric_limits<double>::infinity()},
        {1e300, 1.0000000000001e300, 1.00000000000002e300, 1.7e308},
        {3.0, 2.0, 2.0, std::nan(""), 1.0, -1.0},  // not increasing: written all the same
        {-1e-20, 0.0, 1e-20},
    };
    std::mt19937_64 random(19);
    for (int list = 0; list < 40; ++list) {
        // Steps around the width of 14 digits: some merge, some do not.
        const double relative[] = {1e-16, 4e-15, 5e-14, 1e-13, 2e-13, 2.1e-13, 3e-13, 1e-3};
        double t = std::ldexp(1.0, static_cast<int>(random() % 200) - 100) * (list % 5 == 0 ? -1 : 1);
        std::vector<double> values;
        for (int k = 0; k < 500; ++k) {
            values.push_back(t);
            const double step = std::fabs(t) * relative[random() % 8];
            t = std::nextafter(t + step, std::numeric_limits<double>::infinity());
        }
        lists.push_back(values);
    }
    for (const std::vector<double>& xs : lists) {
        PointList points;
        std::vector<double> ys;
        for (double x : xs) {
            points.push_back(Point(x, std::sin(x) * 1e5));
            ys.push_back(std::sin(x) * 1e5);
        }
        const std::string want = WholeScanLines(points);
        ASSERT_EQ(FormatPointLines(points), want) << xs.front();
        std::string blocks;
        std::size_t handed = 0;
        {
            BlockWriter writer(
                [&](const char* data, std::size_t size) {
                    blocks.append(data, size);
                    ++handed;
                    return true;
                },
                64);
            WritePointLines(xs, ys, writer);
        }
        EXPECT_EQ(blocks, want);
        EXPECT_GE(handed, want.size() / (64 + BlockWriter::kMaxReserve));
    }
}

// The batch tool reads a file into columns: the same points, and the same
// refusals.
TEST(PointFileRead, ColumnsHoldWhatThePointArrayHolds) {
    const fs::path dir = testfiles::FreshTestFolder("pts-columns");
    const fs::path file = dir / "c.pts";
    for (const std::string text :
         {"0 1\n0.5 2\n1 0\n", "# t y\r\n0 1\r\n1 2", "0 1\n0 2\n", "0 1\n\n1 2\n", "1 2\n", "", "0 1,5\n"}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        const PointFileResult array = ReadPointFile(file.string());
        const PointColumnsResult columns = ReadPointColumns(file.string());
        EXPECT_EQ(array.refusal, columns.refusal) << text;
        ASSERT_EQ(columns.t.size(), array.points.size()) << text;
        ASSERT_EQ(columns.y.size(), columns.t.size());
        for (std::size_t i = 0; i < columns.t.size(); ++i)
            EXPECT_EQ(Point(columns.t[i], columns.y[i]), array.points[i]);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kurvelon
