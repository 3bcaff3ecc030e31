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

// Reads the number behind "# order ", which is 8 characters long, from the last line. Without such
// a line the result is NAN, and as no comparison with NAN holds, the EXPECT_NEAR of the caller
// fails.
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
    EXPECT_EQ(lines[1], "(1,1,-1)");
    EXPECT_EQ(lines[2], "(2,1.5,0.25)  step 0.5");
    // The first step is 1.5 - 1 = 0.5, the next 1.5 - 1.41667 = 0.0833. The p agrees with these
    // and the following step 0.00245: ln(0.00245/0.0833) / ln(0.0833/0.5) is about 1.97.
    EXPECT_EQ(lines[3].rfind("(3,1.416666666666667,0.006944444444444642)  step 0.0833  p 1.9", 0), 0u);

    // The slope of 1+1/t at the root 1.618 is about -0.38. As it is not 0, each error is a fixed
    // share of the last, which is order 1.
    const Result fix =
        Cli({"--formula", "t^2-t-1", "zero", "--method", "fixpoint", "--fix", "1+1/t", "--start", "1", "--convergence"});
    ASSERT_EQ(fix.rc, 0) << fix.err;
    EXPECT_NEAR(OrderOf(fix), 1.0, 0.1);

    // Bisection halves its interval each time, again a constant factor and so order 1.
    const Result bisection = Cli(
        {"--formula", "t^2-2", "zero", "--method", "bisection", "--start", "0", "--start2", "3", "--convergence"});
    ASSERT_EQ(bisection.rc, 0) << bisection.err;
    EXPECT_NEAR(OrderOf(bisection), 1.0, 0.05);

    // Without the option the output is the plain sequence.
    const Result plain = Cli({"--formula", "t^2-2", "zero", "--start", "1"});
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
    // 10609 is 103 * 103: a prime half-length cannot be split. For M = 100 the figure is 100 *
    // (2+2+5+5) = 1400, which is why the next line offers N = 200.
    EXPECT_NE(lines[1].find("= 10609 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("N = 200 (M = 2^2*5^2, 1400)"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("highest frequency 1/(2 dt) = 5,"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4].rfind("0      ", 0), 0u);  // the values follow

    const Result fast = Cli({"--formula", "sin(t)", "--t-max", "15", "fourier", "--explain"});
    ASSERT_EQ(fast.rc, 0) << fast.err;
    EXPECT_EQ(fast.lines()[0], "# N = 200 samples, half-length M = 100 = 2^2*5^2");
    // The values are those of the plain command.
    const Result plain = Cli({"--formula", "sin(t)", "--t-max", "15", "fourier"});
    // The explanation may only add lines: the plain output must appear in one unbroken piece.
    EXPECT_NE(fast.out.find(plain.out), std::string::npos);
}

// The error at t = 1 for an interval.
double ErrorAtOne(const std::string& method, const std::string& interval) {
    const Result r = Cli({"--formula", "sin(t)", "--t-inc", interval, "derivative", "--method", method, "--error"});
    EXPECT_EQ(r.rc, 0) << r.err;
    for (const std::string& line : r.lines()) {
        char* end = nullptr;
        // strtod leaves end behind the t column, where the error column begins.
        const double t = std::strtod(line.c_str(), &end);
        // Sample times carry rounding errors, so t = 1 is matched with a tolerance far below
        // either interval.
        if (std::fabs(t - 1.0) < 1e-9) return std::strtod(end, nullptr);
    }
    ADD_FAILURE() << "no sample at t = 1";
    return NAN;
}

TEST(CliDerivativeError, HalvingTheIntervalHalvesForwardQuartersCentral) {
    // The forward error shrinks with the step h and the central one with h^2, so half the step
    // gives ratios near 2 and 4.
    const double forward = ErrorAtOne("forward", "0.1") / ErrorAtOne("forward", "0.05");
    EXPECT_NEAR(forward, 2.0, 0.15);
    const double central = ErrorAtOne("central", "0.1") / ErrorAtOne("central", "0.05");
    EXPECT_NEAR(central, 4.0, 0.1);
    // The error is difference - exact: forward differences of sin at 1 fall
    // short of cos(1).
    EXPECT_LT(ErrorAtOne("forward", "0.1"), 0.0);

    // The default method is the exact one, which has no difference error to show, so this is a
    // usage error.
    EXPECT_EQ(Cli({"--formula", "sin(t)", "derivative", "--error"}).rc, 2);
    const Result wave = Cli({"--square", "1,2,0,0", "derivative", "--method", "forward", "--error"});
    EXPECT_EQ(wave.rc, 1);
    EXPECT_NE(wave.err.find("only a keypad function"), std::string::npos);
}

}  // namespace
