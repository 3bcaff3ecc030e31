#include "expr/cformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>
#include <optional>
#include <string>

#include "expr/formula.h"

namespace kurvelon {
namespace {

// Qt switches the process locale to the user's; numbers must still use '.'.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The same locale goes by different names on different systems. setlocale returns null for
        // an unknown name and changes nothing, so the first name that works is used.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                active_ = true;
                return;
            }
        }
        GTEST_SKIP() << "no German locale installed";
    }
    // The locale belongs to the whole process, so it is reset here even when SetUp skipped the
    // test.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
    bool active_ = false;
};

TEST_F(DecimalCommaLocale, FormattingAndReadingKeepThePoint) {
    ASSERT_TRUE(active_);
    EXPECT_EQ(cformat("%g", 0.5), "0.5");
    EXPECT_EQ(cformat("%.14g", 1.25), "1.25");
    EXPECT_EQ(cformat_dd("(%.4g,%.4g)", 0.5, -1.5), "(0.5,-1.5)");
    EXPECT_EQ(c_atof("1.5"), 1.5);
    EXPECT_EQ(c_atof("1,5"), 1.0);
    // The pi key's constant does not pass through the locale at all.
    EXPECT_EQ(PiKeyText(), "pi");
    EXPECT_EQ(LexFormula(PiKeyText()).tokens.at(0).cnum, std::numbers::pi);
    const TypedFormula f = LexFormula("2.5*t");
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.tokens[0].cnum, 2.5);
    EXPECT_EQ(f.tokens[0].nchar, 3);
}

TEST(CFormat, ReadsAsCsStrtodDoes) {
    std::size_t n = 99;
    EXPECT_EQ(c_strtod("2.5x", &n), 2.5);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(c_strtod("abc", &n), 0.0);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(c_atof("   3.1415927"), 3.1415927);
}

// FormatG takes the quick path of to_chars: its text must be snprintf's,
// letter for letter.
TEST(CFormat, FormatGIsSnprintfsText) {
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 1.0 / 3, 2.0 / 3, 1e-5, 1e-4, 1e15, 1e16, 1e17,
                                  123456789012345678.0, 5e-324, -5e-324, 2.2250738585072009e-308,
                                  2.2250738585072014e-308, 1.7976931348623157e308, 0.5, 9.5, 99999999999999.5,
                                  999999999999995.0, 0.000099999999999999995, INFINITY, -INFINITY, NAN, -NAN,
                                  // round up into a new digit: 1e+01, 1e-05, 1e+100
                                  9.99999999999999, 9.999999999999995e-6, 9.9999999999999995e99, 0.099999999999999995,
                                  -9.99999999999999e-100, 1e99, 1e100, 1e-99, 1e-100};
    for (int e = -320; e <= 308; ++e) {
        values.push_back(std::pow(10.0, e));
        values.push_back(-std::pow(10.0, e) * 1.5);
    }
    std::mt19937_64 random(2024);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        values.push_back(std::ldexp(static_cast<double>(random() % 1000000), -static_cast<int>(random() % 60)));
    }
    for (double v : values) {
        for (int precision : {14, 16, 4, 17}) {
            char want[64];
            std::snprintf(want, sizeof want, "%.*g", precision, v);
            ASSERT_EQ(FormatG(v, precision), want) << precision << " " << want;
        }
    }
}

// The block writer's text is what snprintf would write, value after value,
// whatever the block size; a sink that fails stops everything after it.
TEST(CFormat, BlockWriterWritesSnprintfsTextInBlocks) {
    std::mt19937_64 random(19);
    std::string want;
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(
            i % 3 == 0 ? v : std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 40)));
    }
    char buffer[128];
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "(%d,%.16g,%.14g)\n", static_cast<int>(i) - 7, values[i], -values[i]);
        want += buffer;
    }
    const std::string long_text(300, 'x');
    want += long_text;
    for (std::size_t block : {std::size_t{1}, std::size_t{40}, std::size_t{4096}, BlockWriter::kBlock}) {
        std::string got;
        std::size_t largest = 0;
        {
            BlockWriter out(
                [&](const char* data, std::size_t size) {
                    got.append(data, size);
                    largest = std::max(largest, size);
                    return true;
                },
                block);
            for (std::size_t i = 0; i < values.size(); ++i) {
                out.Char('(');
                out.Int(static_cast<long long>(i) - 7);
                out.Text(",");
                out.G(values[i], 16);
                out.Char(',');
                out.G(-values[i], 14);
                out.Text(")\n");
            }
            out.Text(long_text);
        }
        ASSERT_EQ(got, want) << block;
        // A block is handed on once full: no more than the block and one line.
        if (block > long_text.size()) {
            EXPECT_LE(largest, block + BlockWriter::kMaxReserve) << block;
        }
    }
    int calls = 0;
    BlockWriter failing(
        [&](const char*, std::size_t) {
            ++calls;
            return false;
        },
        16);
    for (int i = 0; i < 100; ++i) failing.G(1.0 / 3, 16);
    EXPECT_FALSE(failing.Flush());
    EXPECT_FALSE(failing.ok());
    EXPECT_EQ(calls, 1);
}

TEST(CFormat, AFieldTakesACommaAsDecimalSeparatorWhenItHoldsNoPoint) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"2,5", 2.5},     {"0,05", 0.05}, {" -1,5e2", -150},
                 {"2.5", 2.5},     {",5", 0.5},    {"  0.123456789  ", 0.123456789},
                 {"1e308", 1e308}, {"-0", 0}};
    for (const auto& c : cases) EXPECT_EQ(ReadFieldNumber(c.text), std::optional<double>(c.value)) << c.text;
}

// A field is a number only when its whole text is one finite number: never a
// prefix of its text, never a rounding of it.
TEST(CFormat, AFieldThatIsNotWhollyAFiniteNumberIsNoNumber) {
    for (const char* text : {"", "   ", "abc", "5x", "12abc", "1.000,5", "1,2,3", "0,1,2", "2 3", "1e", "-", "nan",
                             "NaN", "inf", "-inf", "Infinity", "1e400", "-1e309"})
        EXPECT_EQ(ReadFieldNumber(text), std::nullopt) << '"' << text << '"';
    // An embedded end of string is not the end of the text.
    EXPECT_EQ(ReadFieldNumber(std::string("1\0"
                                          "2",
                                          3)),
              std::nullopt);
    // The keypad's constant keeps its text and reads its leading number.
    EXPECT_EQ(ReadLeadingNumber("2abc"), 2);
    EXPECT_EQ(ReadLeadingNumber("1,5x"), 1.5);
    EXPECT_EQ(ReadLeadingNumber("abc"), 0);
}

TEST(CFormat, OverflowPositionFindsNumbersThatWouldBeInfinite) {
    EXPECT_EQ(OverflowPosition("1e400"), 0u);
    // Blanks are skipped but the sign belongs to the number, so the position is 2.
    EXPECT_EQ(OverflowPosition("  -1e309x"), 2u);
    EXPECT_EQ(OverflowPosition(std::string(400, '9')), 0u);
    // Underflow to zero and infinity spelled out as a word do not count as overflow.
    for (const char* fine : {"1e308", "-1.7976931348623157e308", "1e-400", "inf", "-Infinity", "nan", "", "abc"})
        EXPECT_EQ(OverflowPosition(fine), std::string::npos) << fine;
}

}  // namespace
}  // namespace kurvelon
