#include "expr/cformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "expr/formula.h"

namespace kurvelon {
namespace {

// Qt switches the process locale to the user's; numbers must still use '.'.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                active_ = true;
                return;
            }
        }
        GTEST_SKIP() << "no German locale installed";
    }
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
    EXPECT_EQ(PiKeyText(), "   3.1415927");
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
    EXPECT_EQ(c_atoi("42abc"), 42);
}

}  // namespace
}  // namespace kurvelon
