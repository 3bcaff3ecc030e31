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

TEST(CliGolden, EveryCommandPrintsWhatItPrintedBefore) {
    const auto commands = Commands();
    ASSERT_GE(commands.size(), 30u);
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string n = Name(i + 1);
        SCOPED_TRACE(n + ": " + commands[i]);
        ASSERT_TRUE(fs::exists(kGolden / (n + ".out")));
        const Result r = Cli(Split(commands[i]), "C");
        EXPECT_EQ(r.out, Slurp(kGolden / (n + ".out")));
        EXPECT_EQ(r.err, Slurp(kGolden / (n + ".err")));
        EXPECT_EQ(std::to_string(r.rc) + "\n", Slurp(kGolden / (n + ".rc")));
    }
}

}  // namespace
