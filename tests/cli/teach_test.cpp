// The batch tool's teaching options: convergence of a zero search, the
// transform length explained, the error of a difference derivative.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

using namespace kurvelon::clitest;

// Reads the order from the last line, such as "# order 1 rate 0.382": strtod starts after the
// eight characters of "# order " and stops at the next blank. Empty output or another last line
// gives NAN, which fails every EXPECT_NEAR.
double OrderOf(const Result& r) {
    const auto lines = r.lines();
    if (lines.empty() || lines.back().rfind("# order ", 0) != 0) return NAN;
    return std::strtod(lines.back().c_str() + 8, nullptr);
}

TEST(CliConvergence, NewtonIsQuadraticTheFixPointLinear) {
    const Result newton = Cli({"--formula", "t^2-2", "zero", "--start", "1", "--convergence"});
    ASSERT_EQ(newton.rc, 0) << newton.err;
    EXPECT_NEAR(OrderOf(newton), 2.0, 0.1);
    const auto lines = newton.lines();
    ASSERT_EQ(lines.size(), 8u);  // message, six iterates, the order
    // A row holds index, t and f(t). Newton's step from 1 is 1 - (-1)/2 = 1.5 with f = 0.25, then
    // 1.5 - 0.25/3 = 1.41667.
    EXPECT_EQ(lines[1], "(1,1,-1)");
    EXPECT_EQ(lines[2], "(2,1.5,0.25)  step 0.5");
    // Only the start of p is compared. The steps 0.5, 0.0833 and 0.00245 give ln(0.00245/0.0833) /
    // ln(0.0833/0.5) = 1.97, in keeping with the 1.9.
    EXPECT_EQ(lines[3].rfind("(3,1.416666666666667,0.006944444444444642)  step 0.0833  p 1.9", 0), 0u);

    // The zero is the golden ratio 1.618, where 1+1/t has the slope -1/1.618^2 = -0.382. A slope
    // that is neither 0 nor beyond 1 in size makes the iteration converge linearly.
    const Result fix = Cli(
        {"--formula", "t^2-t-1", "zero", "--method", "fixpoint", "--fix", "1+1/t", "--start", "1", "--convergence"});
    ASSERT_EQ(fix.rc, 0) << fix.err;
    EXPECT_NEAR(OrderOf(fix), 1.0, 0.1);

    // f(0) = -2 and f(3) = 7 differ in sign, so 0 and 3 bracket the zero. Each halving of the
    // bracket halves the error bound, hence order 1.
    const Result bisection =
        Cli({"--formula", "t^2-2", "zero", "--method", "bisection", "--start", "0", "--start2", "3", "--convergence"});
    ASSERT_EQ(bisection.rc, 0) << bisection.err;
    EXPECT_NEAR(OrderOf(bisection), 1.0, 0.05);

    // A linear run gives its rate; a search without a zero no order.
    const Result coarse = Cli({"--formula", "t^2-t-1", "zero", "--method", "fixpoint", "--fix", "1+1/t", "--start", "1",
                               "--accuracy", "2", "--convergence"});
    ASSERT_EQ(coarse.rc, 0) << coarse.err;
    // The rate is the size of the iteration's slope at the zero, 0.382, and must come out even
    // with the coarse accuracy.
    EXPECT_EQ(coarse.lines().back(), "# order 1 rate 0.382");
    // t^2+1 has no real zero for Newton's method to settle on. The run fails with 1 but still ends
    // its output with the reason.
    const Result diverged = Cli({"--formula", "t^2+1", "zero", "--start", "0.5", "--convergence"});
    EXPECT_EQ(diverged.rc, 1);
    EXPECT_EQ(diverged.lines().back(), "# no order: the search diverged");

    // Without the option the output is the plain sequence.
    const Result plain = Cli({"--formula", "t^2-2", "zero", "--start", "1"});
    // One line less than with the option: the message and the six iterates stay, the order line
    // goes.
    EXPECT_EQ(plain.lines().size(), 7u);
    EXPECT_EQ(plain.out.find("step"), std::string::npos);
    EXPECT_EQ(plain.out.find("# order"), std::string::npos);
}

TEST(CliExplain, TheSlowLengthHasAPrimeHalfLength) {
    // -5 <= t < 15.6 at 0.1: 206 samples.
    const Result slow = Cli({"--formula", "sin(t)", "--t-max", "15.6", "fourier", "--explain"});
    ASSERT_EQ(slow.rc, 0) << slow.err;
    const auto lines = slow.lines();
    ASSERT_GE(lines.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i].rfind("# ", 0), 0u) << lines[i];
    EXPECT_EQ(lines[0], "# N = 206 samples, half-length M = 103 (prime)");
    // A prime half-length cannot be split, so the cost is 103 * 103 = 10609. The suggested 100 =
    // 2*2*5*5 costs 100 * (2+2+5+5) = 1400.
    EXPECT_NE(lines[1].find("= 10609 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("N = 200 (M = 2^2*5^2, 1400)"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("highest frequency 1/(2 dt) = 5,"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4].rfind("0      ", 0), 0u);  // the values follow

    const Result fast = Cli({"--formula", "sin(t)", "--t-max", "15", "fourier", "--explain"});
    ASSERT_EQ(fast.rc, 0) << fast.err;
    EXPECT_EQ(fast.lines()[0], "# N = 200 samples, half-length M = 100 = 2^2*5^2");
    // The values are those of the plain command.
    const Result plain = Cli({"--formula", "sin(t)", "--t-max", "15", "fourier"});
    // The plain output must appear as one unbroken block, so the explanation may stand around the
    // values but not between them.
    EXPECT_NE(fast.out.find(plain.out), std::string::npos);
}

// The error at t = 1 for an interval.
double ErrorAtOne(const std::string& method, const std::string& interval) {
    const Result r = Cli({"--formula", "sin(t)", "--t-inc", interval, "derivative", "--method", method, "--error"});
    // A fatal ASSERT needs a void function, so a failed run is only recorded here and the search
    // for the sample goes on.
    EXPECT_EQ(r.rc, 0) << r.err;
    for (const std::string& line : r.lines()) {
        char* end = nullptr;
        // The first strtod leaves end behind t, and the second reads the error from there. The
        // tolerance allows for sample times that miss 1 by rounding.
        const double t = std::strtod(line.c_str(), &end);
        if (std::fabs(t - 1.0) < 1e-9) return std::strtod(end, nullptr);
    }
    ADD_FAILURE() << "no sample at t = 1";
    return NAN;
}

TEST(CliDerivativeError, HalvingTheIntervalHalvesForwardQuartersCentral) {
    // The forward error shrinks like h, the central one like h^2. Forward at t = 1 gives about
    // -0.0429 for 0.1 and -0.0213 for 0.05, a ratio of 2.02, which the higher-order terms keep
    // from being exactly 2.
    const double forward = ErrorAtOne("forward", "0.1") / ErrorAtOne("forward", "0.05");
    EXPECT_NEAR(forward, 2.0, 0.15);
    const double central = ErrorAtOne("central", "0.1") / ErrorAtOne("central", "0.05");
    EXPECT_NEAR(central, 4.0, 0.1);
    // The error is difference - exact: forward differences of sin at 1 fall
    // short of cos(1).
    EXPECT_LT(ErrorAtOne("forward", "0.1"), 0.0);

    // The missing difference method counts as a usage error with code 2; the square wave is
    // accepted as input and fails later with 1.
    EXPECT_EQ(Cli({"--formula", "sin(t)", "derivative", "--error"}).rc, 2);
    const Result wave = Cli({"--square", "1,2,0,0", "derivative", "--method", "forward", "--error"});
    EXPECT_EQ(wave.rc, 1);
    EXPECT_NE(wave.err.find("only a keypad function"), std::string::npos);
}

// The rows of an error study: h and the four numbers after it ("-" as NAN).
std::vector<std::vector<double>> StudyRows(const Result& r) {
    std::vector<std::vector<double>> rows;
    for (const std::string& line : r.lines()) {
        if (line.rfind("# ", 0) == 0) continue;
        std::vector<double> row;
        const char* p = line.c_str();
        // Each row must have five fields separated by blanks: h, two errors, two slopes.
        for (int i = 0; i < 5; ++i) {
            while (*p == ' ') ++p;
            char* end = nullptr;
            const double v = std::strtod(p, &end);
            // On a lone "-" strtod converts nothing and leaves end at p. The field becomes NAN and
            // p moves one character on, so the columns after it keep their places.
            row.push_back(end == p ? NAN : v);
            p = end == p ? p + 1 : end;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(CliErrorStudy, TheTablesOfTheDerivativeAndTheIntegral) {
    const Result d = Cli({"--formula", "sin(t)", "derivative", "--error-study", "0.5"});
    ASSERT_EQ(d.rc, 0) << d.err;
    const auto lines = d.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "# f'(0.5) = 0.87758256189037276");
    EXPECT_EQ(lines[1], "# h  |error| forward  |error| central  slope forward  slope central");
    const auto rows = StudyRows(d);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(lines[2].substr(lines[2].size() - 6), "  -  -");  // no slope before the first row
    EXPECT_DOUBLE_EQ(rows[0][0], 2.5);
    // A slope is the order of the method as seen between rows. It is read at a middling h, where
    // the leading error term rules and rounding does not yet.
    EXPECT_NEAR(rows[10][3], 1.0, 0.01);  // h = 0.0003
    EXPECT_NEAR(rows[10][4], 2.0, 0.01);

    // From the initial t (--initial-t, as for the integral itself) to T.
    const Result i = Cli({"--formula", "sin(t)", "integral", "--initial-t", "0", "--error-study", "0.5"});
    ASSERT_EQ(i.rc, 0) << i.err;
    // The exact value is 1 - cos(0.5).
    EXPECT_EQ(i.lines()[0], "# integral from 0 to 0.5 = 0.12241743810962728");
    EXPECT_EQ(i.lines()[1], "# h  |error| trapezoidal  |error| simpson  slope trapezoidal  slope simpson");
    const auto irows = StudyRows(i);
    ASSERT_GE(irows.size(), 10u);
    EXPECT_DOUBLE_EQ(irows[0][0], 0.25);
    // Halfway down the orders are 2 for the trapezoidal rule and 4 for Simpson's.
    EXPECT_NEAR(irows[3][3], 2.0, 0.01);
    EXPECT_NEAR(irows[3][4], 4.0, 0.01);

    // Code 1 stands for a function or a t the study cannot use, code 2 for a bad number or an
    // option the command does not take. The third case gives no --initial-t, so T = 0 meets the
    // default start.
    const struct Refusal {
        std::vector<std::string> args;
        int rc;
        const char* says;
    } refusals[] = {
        {{"--square", "1,2,0,0", "derivative", "--error-study", "0.5"}, 1, "only a keypad function"},
        {{"--square", "1,2,0,0", "integral", "--error-study", "0.5"}, 1, "only a keypad function"},
        {{"--formula", "sin(t)", "integral", "--error-study", "0"}, 1, "choose a t other than the initial t"},
        {{"--formula", "sin(t)", "derivative", "--error-study", "x"}, 2, "--error-study"},
        {{"--formula", "sin(t)", "sample", "--error-study", "1"}, 2, "error-study"},
    };
    for (const Refusal& r : refusals) {
        const Result out = Cli(r.args);
        // args[2] is the command word in each row and names the failing case.
        EXPECT_EQ(out.rc, r.rc) << r.args[2];
        EXPECT_NE(out.err.find(r.says), std::string::npos) << out.err;
    }
}

}  // namespace
