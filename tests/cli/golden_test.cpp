// The batch tool's output for a table of commands, compared byte for byte
// with what it printed when the table was made (golden/NN.out, .err, .rc).
// "@/" in an argument names a file of the golden folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

using namespace kurvelon::clitest;
namespace fs = std::filesystem;

const fs::path kGolden = fs::path(KURVELON_TEST_SOURCE) / "cli" / "golden";

// Splits on blanks; single quotes keep their blanks.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    for (auto& a : out)
        if (a.rfind("@/", 0) == 0) a = (kGolden / a.substr(2)).string();
    return out;
}

std::vector<std::string> Commands() {
    std::vector<std::string> lines;
    std::ifstream in(kGolden / "commands.txt");
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') lines.push_back(l);
    return lines;
}

std::string Name(size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The C messages stay byte for byte as they were, also where the numeric
// locale writes a decimal comma: the numbers keep the C formats.
struct Environment {
    const char* name;
    std::vector<std::string> env;
};
const Environment kEnvironments[] = {
    {"C", {"LC_ALL=C", "LANG=C"}},
    {"LC_NUMERIC=de_DE.UTF-8 LC_MESSAGES=C", {"LC_ALL=", "LANG=", "LC_NUMERIC=de_DE.UTF-8", "LC_MESSAGES=C"}},
};

void PrintTo(const Environment& e, std::ostream* os) { *os << e.name; }

class CliGolden : public ::testing::TestWithParam<Environment> {};

TEST_P(CliGolden, EveryCommandPrintsWhatItPrintedBefore) {
    const auto commands = Commands();
    ASSERT_GE(commands.size(), 30u);
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string n = Name(i + 1);
        SCOPED_TRACE(n + ": " + commands[i] + " under " + GetParam().name);
        ASSERT_TRUE(fs::exists(kGolden / (n + ".out")));
        const Result r = Cli(Split(commands[i]), nullptr, nullptr, GetParam().env);
        EXPECT_EQ(r.out, Slurp(kGolden / (n + ".out")));
        EXPECT_EQ(r.err, Slurp(kGolden / (n + ".err")));
        EXPECT_EQ(std::to_string(r.rc) + "\n", Slurp(kGolden / (n + ".rc")));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CliGolden, ::testing::ValuesIn(kEnvironments),
                         [](const ::testing::TestParamInfo<Environment>& info) {
                             return info.index == 0 ? std::string("C") : std::string("DecimalCommaNumbers");
                         });

}  // namespace
