// Runs the real kurvelon-cli binary and compares what it prints.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using namespace kurvelon::clitest;

// --help names every option the reference documents, and succeeds.
TEST(CliHelp, ListsEveryDocumentedOption) {
    // Standard error must be empty as well, so the help text asked for goes to standard output and
    // can be searched there, unlike the usage text that follows a command-line mistake.
    const Result r = Cli({"--help"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.err, "");
    // The reference is found relative to the test source directory. The assertion after it
    // matters: an unreadable or empty document would give an empty option set, and the loop over
    // it would then check nothing.
    const std::string doc = Slurp(fs::path(KURVELON_TEST_SOURCE) / ".." / "docs" / "cli.md");
    ASSERT_FALSE(doc.empty());
    std::set<std::string> options;
    // An option counts as documented when it stands right after a backtick. The position is that
    // of the backtick, so the name starts one character on and runs over letters, digits and
    // hyphens: "`--t-min X`" yields "--t-min". The set drops repeated mentions.
    for (std::size_t at = doc.find("`--"); at != std::string::npos; at = doc.find("`--", at + 1)) {
        std::size_t end = at + 3;
        while (end < doc.size() && (std::isalnum(static_cast<unsigned char>(doc[end])) || doc[end] == '-')) ++end;
        options.insert(doc.substr(at + 1, end - at - 1));
    }
    // Guards the scan itself: if the document's markup changed and few names were found, the
    // search below would pass with almost nothing compared.
    EXPECT_GT(options.size(), 20u);
    for (const std::string& o : options) EXPECT_NE(r.out.find(o), std::string::npos) << o;
    EXPECT_EQ(Cli({"--formula", "t", "sample", "-h"}).rc, 0);
}

// --version prints "kurvelon-cli VERSION" with the project's version, wherever
// it stands and whatever else the line holds, and does nothing else (plot
// writes no file); with --help too, the first of the two is answered.
TEST(CliHelp, VersionLine) {
    const std::string line = std::string("kurvelon-cli ") + KURVELON_PROJECT_VERSION + "\n";
    const fs::path out = Scratch() / "version.png";
    // The last two lines are wrong as commands (--formula has no value, --unknown is no option),
    // so they pass only if --version is answered before such mistakes are reported. The third
    // would draw a picture if the command ran.
    const std::vector<std::string> lines[] = {
        {"--version"},
        {"--formula", "t", "sample", "--version"},
        {"--formula", "t", "plot", "--out", out.string(), "--version"},
        {"--version", "--formula"},
        {"--unknown", "--version", "-h"},
    };
    for (const auto& args : lines) {
        const Result r = Cli(args);
        EXPECT_EQ(r.rc, 0) << args.back();
        EXPECT_EQ(r.out, line) << args.back();
        EXPECT_EQ(r.err, "") << args.back();
    }
    EXPECT_FALSE(fs::exists(out));
    const Result help = Cli({"-h", "--version"});
    EXPECT_EQ(help.rc, 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The same idiom is used for prefixes throughout these tests.
    EXPECT_EQ(help.out.rfind("kurvelon-cli runs", 0), 0u) << help.out;
#ifdef KURVELON_WITH_PLOT
    // The plot program kurvelon-cli hands `plot` to answers as the batch tool.
    const fs::path plot = fs::path(KURVELON_CLI_PATH).parent_path() / "kurvelon-plot";
    // Standard error is folded into the pipe, so a stray warning would also break the comparison
    // with the version line.
    FILE* p = popen((plot.string() + " --formula t plot --version 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string printed;
    // The character is kept in an int because fgetc returns EOF outside the range of a byte; in a
    // char, EOF could be confused with a real byte.
    for (int c; (c = fgetc(p)) != EOF;) printed += static_cast<char>(c);
    // pclose gives the child's wait status, which is 0 only for a normal exit with code 0, so
    // being killed by a signal fails here too.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(printed, line);
#endif
}

// The derivative is 2*cos(2*t)+2*t, which at t = 1 is -0.8322936730943 + 2 = 1.1677063269057. Two
// lines are expected, for t = 1 and t = 2, because the upper limit 3 is not sampled.
TEST(CliCurves, DerivativeOfTheWorkedExample) {
    Result r = Cli({"--formula", "sin(2*t)+t^2", "--t-min", "1", "--t-max", "3", "--t-inc", "1", "derivative"});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1      1.1677063269057");
    EXPECT_EQ(r.err, "");
}

// The report is a verdict line followed by one row (number, t, f(t)) per value. From 1 the steps
// are 1, 1.5, 1.41667 and so on, six rows in all, hence seven lines. The verdict rounds to 6
// digits while the rows carry 16.
TEST(CliZero, NewtonForTheSquareRootOfTwo) {
    Result r = Cli({"--formula", "t^2-2", "zero", "--method", "newton", "--start", "1"});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0],
              "The Newton-Raphson method has converged to the value (1.41421,4.44089e-16). Use the right mouse "
              "button to see a report on the sequence of values found.");
    EXPECT_EQ(lines[1], "(1,1,-1)");
    EXPECT_EQ(lines[6], "(6,1.414213562373095,4.440892098500626e-16)");
}

TEST(CliZero, FailuresAndRefusals) {
    // The derivative 2*t is 0 at the start, so no Newton step can be taken. The failure is a
    // result, not a refusal: the verdict and the one row reached go to standard output, though the
    // exit code is 1.
    Result flat = Cli({"--formula", "t^2-2", "zero", "--start", "0"});
    EXPECT_EQ(flat.rc, 1);
    EXPECT_EQ(flat.lines().at(0),
              "The Newton-Raphson method failed because the derivative value became too small. Use the right mouse "
              "button to see a report on the sequence of values found.");
    EXPECT_EQ(flat.lines().at(1), "(1,0,-2)");

    // Each case breaks one precondition of the search. With t-1 the bisection ends 2 and 3 give 1
    // and 2, which share a sign. 2147483648 is one more than a 32-bit int holds and must be
    // refused as too many, not wrap round to a negative count. 4.5 and 2.5 lie inside the allowed
    // ranges but are not whole.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--formula", "t-1", "zero", "--method", "bisection", "--start", "2", "--start2", "3"},
         "Initial points are incorrect: For the Bisection method of zero finding the initial two function values "
         "must have opposite sign - please reselect\n"},
        {{"--formula", "t-1", "zero", "--method", "fixpoint", "--start", "2"},
         "No function defined: A function must be defined in order to perform a user-defined fix point method for "
         "zero finding. Define a function or select a different method \n"},
        {{"--formula", "t-1", "zero", "--start", "2", "--accuracy", "15"},
         "Invalid accuracy value: The degree of accuracy must be between 1 and 14 s.f. Please re-enter.\n"},
        {{"--formula", "t-1", "zero", "--start", "2", "--niter", "1"},
         "Invalid number of iterations: There must be at least 2 iterations. Please reenter.\n"},
        {{"--formula", "t-1", "zero", "--method", "fixpoint", "--fix", "t+1", "--start", "2", "--niter", "2147483648"},
         "Invalid number of iterations: There can be at most 1000000 iterations. Please reenter.\n"},
        {{"--formula", "1/t", "zero", "--start", "2"},
         "Undefined function values: Zero finding cannot be performed if there are undefined function values\n"},
        {{"--formula", "t", "--t-inc", "25", "zero", "--start", "2"},
         "Invalid sampling interval: The interval entered was too small\n"},
        {{"--formula", "t-1", "zero", "--start", "2", "--accuracy", "1e308"},
         "Invalid accuracy value: The degree of accuracy must be between 1 and 14 s.f. Please re-enter.\n"},
        {{"--formula", "t-1", "zero", "--start", "2", "--accuracy", "4.5"},
         "Invalid accuracy value: The degree of accuracy must be between 1 and 14 s.f. Please re-enter.\n"},
        {{"--formula", "t-1", "zero", "--start", "2", "--niter", "2.5"},
         "Invalid number of iterations: There must be at least 2 iterations. Please reenter.\n"},
    };
    for (const auto& c : cases) {
        Result r = Cli(c.args);
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.err, c.err);
        // A refusal leaves standard output empty, in contrast to a search that ran and failed,
        // which prints its report there.
        EXPECT_EQ(r.out, "");
    }
    // A fixed point of t = 1+1/(t+1) satisfies t*(t+1) = t+2, that is t^2 = 2, so the iteration
    // ends at a zero of the formula. The comparison stops after t because the remaining f value
    // depends on the last rounding.
    Result fix = Cli({"--formula", "t^2-2", "zero", "--method", "fixpoint", "--fix", "1+1/(t+1)", "--start", "1"});
    EXPECT_EQ(fix.rc, 0) << fix.err;
    EXPECT_EQ(fix.lines().at(0).rfind("The Fix point method, using function 1+1/(t+1), has converged to the value "
                                      "(1.41421,",
                                      0),
              0u)
        << fix.out;
    // The first two rows are the two given ends and the third is their midpoint: (0 + 3) / 2 =
    // 1.5, where t-1 is 0.5.
    Result bis = Cli({"--formula", "t-1", "zero", "--method", "bisection", "--start", "0", "--start2", "3"});
    EXPECT_EQ(bis.rc, 0) << bis.err;
    EXPECT_EQ(bis.lines().at(1), "(1,0,-1)");
    EXPECT_EQ(bis.lines().at(3), "(3,1.5,0.5)");
}

TEST(CliKeys, TypedFormulaGivesTheKeypadKeys) {
    // The output has two lines, the formula as separate keys with blanks between them and then the
    // same formula written compactly.
    Result r = Cli({"--formula", "sin(2*t)+t^2", "keys"});
    ASSERT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "sin ( 2 * t ) + t ^ 2\nsin(2*t)+t^2\n");
    // The minus of an exponent belongs to its number, so "-2" comes out as one key instead of a
    // subtraction sign and a 2.
    Result pi = Cli({"--formula", "pi*t^-2", "keys"});
    EXPECT_EQ(pi.out, "pi * t ^ -2\npi*t^-2\n");
    // pi and e are the exact constants; pi written in digits stays digits.
    Result e = Cli({"--formula", "e^t", "--t-min", "0", "--t-max", "1", "derivative"});
    // The slope of e^t at 0 is ln(e). If e were a rounded constant such as 2.7182818, the 14
    // printed digits would show about 0.99999999 instead of 1.
    EXPECT_EQ(e.lines().at(0), "0      1");
    Result digits = Cli({"--formula", "3.1415927*t", "keys"});
    EXPECT_EQ(digits.out, "3.1415927 * t\n3.1415927*t\n");
}

// --param reaches the fix-point function too: Heron's step for sqrt(a).
TEST(CliParams, ReachTheFixFunctionToo) {
    // With a = 2 the step is (t+2/t)/2, which takes 1 to 1.5, then to 1.41667. If the parameter
    // reached only the formula, the fix function would have no value for a.
    Result r = Cli({"--formula", "t^2-a", "--param", "a=2", "zero", "--method", "fixpoint", "--start", "1", "--fix",
                    "(t+a/t)/2"});
    ASSERT_EQ(r.rc, 0) << r.err;
    // Newton's test ends on the same printed t with the opposite sign of f. The two results are
    // neighbouring doubles on either side of sqrt(2), which look alike at 16 digits, so f is what
    // tells them apart.
    EXPECT_EQ(r.lines().back(), "(6,1.414213562373095,-4.440892098500626e-16)");
}

TEST(CliRefusals, MessagesAndExitCodes) {
    fs::path pts = Scratch() / "three.pts";
    { std::ofstream(pts) << "0 1\n0.5 2\n1 0\n"; }
    // Positions in formula errors count from 1, so the "t" of "2^2t" is character 4, and "t+" ends
    // too early at character 3, one past its text. Two cases ask for slightly too many samples: 10
    // / 0.0066 is about 1515 and 150.2 / 0.1 is 1502. The wording differs because one gives the
    // interval and the other the range.
    struct Case {
        std::vector<std::string> args;
        // 1 means the command line was understood but its values or formula were refused; 2 means
        // the command line itself is wrong, such as an unknown option, a missing value or text
        // where a number belongs.
        int rc;
        std::string err;  // exact for refusals; a prefix for usage errors
    } cases[] = {
        {{"--formula", "2^2t", "sample"},
         1,
         "Invalid Function: \"t\" at character 4 makes an ambiguous product: write * and brackets to say what is "
         "multiplied, such as 2^(2*t) or 2^2*t, 1/(2*t) or 1/2*t, sin(2*t) or sin(2)*t\n"},
        {{"--formula", "t+", "sample"},
         1,
         "Invalid Function: The formula ends too early at character 3: an operand or a bracket is missing\n"},
        {{"--formula", "sin(2*t", "sample"}, 1, "Invalid Function: The bracket opened at character 4 is not closed\n"},
        {{"--formula", "t)", "sample"}, 1, "Invalid Function: \")\" at character 2 cannot come there\n"},
        {{"--formula", "sint", "sample"},
         1,
         "Invalid Function: unknown word \"sint\" at character 1: the known words are t, a, b, c, d, pi, e, sin, cos, tan, "
         "arcsin, arccos, arctan, log, ln, sqrt, exp\n"},
        {{"--formula", "t", "--t-inc", "0.0066", "sample"},
         1,
         "Invalid sampling interval: The interval entered was too small\n"},
        {{"--formula", "t", "--t-inc", "abc", "sample"}, 2, "kurvelon-cli: --t-inc: \"abc\" is not a number\n"},
        {{"--formula", "a*t", "--param", "a=two", "sample"}, 2, "kurvelon-cli: --param: \"two\" is not a number\n"},
        {{"--formula", "a*t", "--param", "a=1", "--param", "a=2", "sample"},
         2,
         "kurvelon-cli: --param a given twice\n"},
        {{"--square", "1,2,0,0", "--param", "a=1", "sample"}, 2, "kurvelon-cli: --param is for --formula only\n"},
        {{"--formula", "a*t", "sample", "--param"}, 2, "kurvelon-cli: option --param needs a value\n"},
        {{"--formula", "t", "--t-min", "0", "--t-max", "150.2", "sample"},
         1,
         "Invalid values: Either too many or too few points defined. Re-enter numbers or select Cancel\n"},
        {{"--formula", "t", "--t-min", "3", "--t-max", "3", "sample"},
         1,
         "Invalid values: The minimum exceeds the maximum. Reenter numbers or select Cancel\n"},
        {{"--formula", "t", "--t-inc", "25", "sample"},
         1,
         "Invalid sampling interval: The interval entered was too small\n"},
        {{"--points", pts.string(), "--t-min", "0", "sample"},
         1,
         "User-defined function: t-axis limits cannot be changed for a user-defined function\n"},
        {{"--points", pts.string(), "--t-inc", "0.5", "sample"},
         1,
         "User-defined function: The sampling interval cannot be changed for a user-defined function \n"},
        {{"--square", "0.00009,1,0,0", "sample"},
         1,
         "Invalid Amplitude: The amplitude value is too small - please re-enter \n"},
        {{"--triangle", "1,-1,0,0", "sample"},
         1,
         "Invalid Period: The value of the period is too small - please re-enter \n"},
        {{"--formula", "1/t", "fourier"},
         1,
         "Invalid settings: There are undefined function values so the fourier transform, the integral and the "
         "derivative cannot be calculated\n"},
        {{"--formula", "t", "integral", "--initial-t", "7"},
         1,
         "Invalid Initial Time: Initial time must lie within current time range of -5 to 4.9 \n"},
        {{"--formula", "t", "derivative", "--method", "sideways"}, 2, "kurvelon-cli: "},
        {{"--formula", "t", "sample", "--bogus"}, 2, "kurvelon-cli: "},
        {{"--formula", "t", "fourier", "--method", "exact"}, 2, "kurvelon-cli: "},
        {{"--formula", "t"}, 2, "kurvelon-cli: "},
        {{"sample"}, 2, "kurvelon-cli: "},
    };
    for (const auto& c : cases) {
        Result r = Cli(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args[0] << " " << r.err;
        // Usage errors are followed by the usage text, so only their start is compared and the
        // usage line is searched for. A refusal must match in full, which also proves that no
        // usage text is added to it.
        if (c.rc == 2) {
            EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
            EXPECT_NE(r.err.find("usage: kurvelon-cli"), std::string::npos);
        } else {
            EXPECT_EQ(r.err, c.err);
        }
        EXPECT_EQ(r.out, "");
    }
}

// Every numeric option is read as a dialog field is: its whole text one
// finite number, or the command line is wrong (exit 2, naming the option).
TEST(CliOptions, ANumericOptionMustBeWhollyAFiniteNumber) {
    // The list options --square and --triangle quote only the field at fault, not the whole list.
    // "0,1,2" fails although one comma may serve as a decimal point, and "1e400" fails because it
    // is beyond the largest double, so it would not be finite.
    struct Case {
        std::vector<std::string> args;
        std::string err;  // the first line
    } cases[] = {
        {{"--formula", "t", "--t-max", "abc", "sample"}, "kurvelon-cli: --t-max: \"abc\" is not a number"},
        {{"--formula", "t", "--t-min", "-inf", "sample"}, "kurvelon-cli: --t-min: \"-inf\" is not a number"},
        {{"--formula", "t", "--t-inc", "0,1,2", "sample"}, "kurvelon-cli: --t-inc: \"0,1,2\" is not a number"},
        {{"--formula", "t", "integral", "--initial-t", ""}, "kurvelon-cli: --initial-t: \"\" is not a number"},
        {{"--formula", "t", "integral", "--initial-t", "nan"}, "kurvelon-cli: --initial-t: \"nan\" is not a number"},
        {{"--formula", "t-1", "zero", "--start", "2", "--niter", "5x"},
         "kurvelon-cli: --niter: \"5x\" is not a number"},
        {{"--formula", "t-1", "zero", "--start", "2", "--accuracy", "4sf"},
         "kurvelon-cli: --accuracy: \"4sf\" is not a number"},
        {{"--formula", "t-1", "zero", "--start", "1e400"}, "kurvelon-cli: --start: \"1e400\" is not a number"},
        {{"--formula", "t-1", "zero", "--method", "bisection", "--start", "0", "--start2", "2x"},
         "kurvelon-cli: --start2: \"2x\" is not a number"},
        {{"--square", "1,2,nan,0", "sample"}, "kurvelon-cli: --square: \"nan\" is not a number"},
        {{"--triangle", "1,2,0,inf", "sample"}, "kurvelon-cli: --triangle: \"inf\" is not a number"},
        {{"--square", "1x,2,0,0", "sample"}, "kurvelon-cli: --square: \"1x\" is not a number"},
        {{"--formula", "t", "plot", "--out", "x.png", "--pen-size", "abc"},
         "kurvelon-cli: --pen-size: \"abc\" is not a number"},
        {{"--formula", "t", "plot", "--out", "x.png", "--y-min", "-inf", "--y-max", "1"},
         "kurvelon-cli: --y-min: \"-inf\" is not a number"},
    };
    for (const auto& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.rc, 2) << c.err;
        // Only the first line is compared, since the usage text comes after it. Had there been no
        // line break, find would return npos and substr would keep the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
        EXPECT_NE(r.err.find("usage: kurvelon-cli"), std::string::npos) << c.err;
        EXPECT_EQ(r.out, "");
    }
    // Blanks around a number and a decimal comma are a field's own reading.
    const Result comma = Cli({"--formula", "t", "--t-min", " 0 ", "--t-max", "1", "--t-inc", "0,25", "sample"});
    EXPECT_EQ(comma.rc, 0) << comma.err;
    // "0,25" was read as 0.25: the samples are 0, 0.25, 0.5 and 0.75, with the upper limit 1 left
    // out.
    EXPECT_EQ(comma.lines().size(), 4u);
}

// The ranges the samples can hold: an interval that leaves fewer than two
// samples, or samples a double cannot tell apart, is refused; a point list
// spanning less than the stored interval still takes every curve.
TEST(CliRanges, SamplesAreAtLeastTwoAndAllDistinct) {
    // What counts is how many whole intervals fit in the range. The default range is 10 wide, so
    // 5.5 fits once and is refused, even though -5 and 0.5 both lie inside it. Near 1e15
    // neighbouring doubles are 0.125 apart, so steps of 0.001 would repeat the same t.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--formula", "t", "--t-inc", "20", "derivative"},
         "Invalid sampling interval: The interval entered was too small\n"},
        {{"--formula", "t", "--t-inc", "5.5", "sample"},
         "Invalid sampling interval: The interval entered was too small\n"},
        {{"--formula", "t", "--t-min", "1e15", "--t-max", "1000000000000001.5", "--t-inc", "0.001", "sample"},
         "Invalid values: The samples of t from 1e+15 to 1000000000000001.5 at an interval of 0.001 would not all be "
         "different numbers: choose a larger interval or a range nearer to 0\n"},
    };
    for (const auto& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.rc, 1) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // The boundary case: 10 / 5 is exactly two intervals, the fewest accepted.
    const Result half = Cli({"--formula", "t", "--t-inc", "5", "sample"});
    EXPECT_EQ(half.rc, 0) << half.err;
    EXPECT_EQ(half.out, "-5      -5\n0      0\n");
    // A range a double can sample at this interval.
    const Result far =
        Cli({"--formula", "t", "--t-min", "1e15", "--t-max", "1000000000000001.5", "--t-inc", "0.125", "sample"});
    // 0.125 is exactly the spacing of doubles at this size, so every step reaches a new number:
    // 1.5 / 0.125 gives 12 samples.
    EXPECT_EQ(far.rc, 0) << far.err;
    EXPECT_EQ(far.lines().size(), 12u);

    // Four points 0.01 apart span 0.03, less than the default interval of 0.1. A check of that
    // interval against the range would wrongly refuse a list whose spacing comes from the file.
    const fs::path pts = Scratch() / "short.pts";
    { std::ofstream(pts) << "0 0\n0.01 1\n0.02 4\n0.03 9\n"; }
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"derivative", "--method", "forward"}, {"integral"}, {"fourier"}}) {
        std::vector<std::string> args = {"--points", pts.string()};
        args.insert(args.end(), command.begin(), command.end());
        const Result r = Cli(args);
        EXPECT_EQ(r.rc, 0) << command[0] << ": " << r.err;
        EXPECT_EQ(r.err, "") << command[0];
        // Four is the smallest count here, reached by the transform: four points give 4 / 2 + 1 =
        // 3 values and the range line.
        EXPECT_GE(r.lines().size(), 4u) << command[0];
    }
    // The start has to leave something to integrate over: for this list the limit is 0.02, the
    // point before the last, so the last point's own t is refused.
    const Result start = Cli({"--points", pts.string(), "integral", "--initial-t", "0.03"});
    EXPECT_EQ(start.rc, 1);
    EXPECT_EQ(start.err, "Invalid Initial Time: Initial time must lie within current time range of 0 to 0.02 \n");
}

#ifdef KURVELON_WITH_PLOT
// --pen-size follows the Display dialog: a whole number from 1 to 10.
TEST(CliPlot, PenSizeIsAWholeNumberFrom1To10) {
    const fs::path out = Scratch() / "pen.png";
    // These values are all finite numbers, so the refusal is exit code 1; text that is not a
    // number, such as "abc", is a usage error with code 2. 2.5 lies between the limits and fails
    // only for not being whole.
    for (const char* pen : {"0", "-1", "11", "100", "2.5"}) {
        const Result r = Cli({"--formula", "t", "plot", "--out", out.string(), "--pen-size", pen});
        EXPECT_EQ(r.rc, 1) << pen;
        EXPECT_EQ(r.err, "Invalid pen size: The pen size must lie between 1 and 10\n") << pen;
    }
    // Checked before the accepted run below, which writes to this same path; afterwards it could
    // no longer show that the refusals left no file behind.
    EXPECT_FALSE(fs::exists(out));
    const Result ok = Cli({"--formula", "t", "plot", "--out", out.string(), "--pen-size", "10"});
    EXPECT_EQ(ok.rc, 0) << ok.err;
    EXPECT_TRUE(fs::exists(out));
}
#endif

TEST(CliCurves, PointFileRoundTripAndCorrections) {
    fs::path dir = Scratch();
    Result saved = Cli({"--formula", "sin(t)", "--t-min", "0", "--t-max", "1", "sample"});
    ASSERT_EQ(saved.rc, 0);
    // At the default interval of 0.1 the samples run from 0 to 0.9, so there are ten and t = 1 is
    // not among them.
    ASSERT_EQ(saved.lines().size(), 10u);
    EXPECT_EQ(saved.lines()[1], "0.1      0.099833416646828");
    // The capital extension is deliberate input: the file has to load whatever the case of its
    // name.
    fs::path file = dir / "sin.PTS";
    { std::ofstream(file) << saved.out; }
    Result again = Cli({"--points", file.string(), "sample"});
    EXPECT_EQ(again.rc, 0);
    EXPECT_EQ(again.out, saved.out);
    // A point list has no exact derivative: the display dialog says so and
    // takes the forward difference.
    Result d = Cli({"--points", file.string(), "derivative"});
    // A correction is only a notice: the message goes to standard error, yet the command succeeds
    // and prints its curve.
    EXPECT_EQ(d.rc, 0);
    EXPECT_EQ(d.err,
              "Invalid settings: The current function is a user-defined discrete function so the exact derivative "
              "is undefined\n");
    // Asking for the forward difference outright must print the same numbers without the message,
    // which shows that the corrected run above really used that method.
    Result fwd = Cli({"--points", file.string(), "derivative", "--method", "forward"});
    EXPECT_EQ(fwd.out, d.out);
    EXPECT_EQ(fwd.err, "");
}

// A point file whose t range excludes the integral's start (0): the start
// moves inside what the display dialog accepts, so the derivative runs with
// only the method's correction to report.
TEST(CliCurves, PointFileOutsideTheInitialTimeStillGivesItsDerivative) {
    fs::path file = Scratch() / "late.pts";
    {
        std::ofstream out(file);
        for (int k = 0; k <= 4; ++k) out << 1.0012 + k * 0.1 << " " << k * k << "\n";
    }
    Result d = Cli({"--points", file.string(), "derivative"});
    EXPECT_EQ(d.rc, 0) << d.err;
    // The exact match is the point of the test: a second message, about the initial time, would
    // make it fail.
    EXPECT_EQ(d.err,
              "Invalid settings: The current function is a user-defined discrete function so the exact derivative "
              "is undefined\n");
    ASSERT_EQ(d.lines().size(), 5u);
    // The forward difference at the first point is (1 - 0) / 0.1 = 10. Five lines for five points
    // means that the last point gets a value too, although no point follows it.
    EXPECT_EQ(d.lines()[0], "1.0012      10");
}

// Arithmetic on an undefined value stays undefined: sampled as the marker,
// and the integral and the transform refuse the function.
TEST(CliCurves, UndefinedStaysUndefinedThroughArithmetic) {
    const std::string undefined =
        "Invalid settings: There are undefined function values so the fourier transform, the integral and the "
        "derivative cannot be calculated\n";
    // An undefined value is sampled as 1e+100 or -1e+100. Ordinary arithmetic on that number would
    // hide it: half of it is 5e+99, and multiplying it by 0 or subtracting it from itself gives 0.
    // The expected first samples show the marker unchanged instead.
    const struct {
        const char* formula;
        const char* first_sample;
    } cases[] = {
        {"ln(t)*0.5", "0      -1e+100"},
        {"0.5*(1/t)", "0      1e+100"},
        {"(1/t)*0", "0      1e+100"},
        {"(1/t)-(1/t)", "0      1e+100"},
    };
    for (const auto& c : cases) {
        // The range starts at 0, so the undefined point is the first of the four samples, and the
        // other three are ordinary values.
        const std::vector<std::string> range = {"--formula", c.formula, "--t-min", "0",
                                                "--t-max",   "2",       "--t-inc", "0.5"};
        // The common options are copied on each call, so the command added for one run does not
        // remain on the line of the next.
        auto with = [&](std::vector<std::string> tail) {
            std::vector<std::string> args = range;
            args.insert(args.end(), tail.begin(), tail.end());
            return Cli(args);
        };
        const Result sample = with({"sample"});
        EXPECT_EQ(sample.rc, 0) << c.formula;
        ASSERT_EQ(sample.lines().size(), 4u) << c.formula;
        EXPECT_EQ(sample.lines()[0], c.first_sample) << c.formula;
        for (const char* command : {"integral", "fourier"}) {
            const Result r = with({command});
            EXPECT_EQ(r.rc, 1) << c.formula << " " << command;
            EXPECT_EQ(r.err.rfind(undefined, 0), 0u) << c.formula << " " << command << ": " << r.err;
        }
        // The start 1 is a defined point; the search is refused all the same because one sample of
        // the function is undefined.
        const Result zero = with({"zero", "--start", "1"});
        EXPECT_EQ(zero.rc, 1) << c.formula;
        EXPECT_EQ(zero.err,
                  "Undefined function values: Zero finding cannot be performed if there are undefined "
                  "function values\n")
            << c.formula;
    }
}

TEST(CliCurves, IntegralFromTheInitialTime) {
    // The rows are t = 0 to 4, so index 2 is the chosen start, where the integral is 0. The step
    // to 3 is one trapezoid, (4 + 9) / 2 = 6.5, and not the exact 19/3: Simpson's rule covers
    // intervals in pairs, and only one lies between 2 and 3.
    Result r = Cli({"--formula", "t^2", "--t-min", "0", "--t-max", "5", "--t-inc", "1", "integral", "--method",
                    "simpson", "--initial-t", "2"});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "2      0");
    EXPECT_EQ(lines[3], "3      6.5");
    // The t range 1 ... 3 moves the default initial t 0 to 1.
    Result moved = Cli({"--formula", "1", "--t-min", "1", "--t-max", "3", "--t-inc", "1", "integral"});
    EXPECT_EQ(moved.out, "1      0\n2      1\n");
}

TEST(CliFourier, CosineAmplitudeAndPhase) {
    // The range is 10 wide, so frequencies are 0.1 apart and 0.3 is exactly the fourth row, index
    // 3. Three whole periods fit, so nothing leaks into neighbouring rows and the amplitude comes
    // out as 1. The phase is 0.4 as measured from t = 0, not from the start of the range at -2.5.
    Result r = Cli(
        {"--formula", "cos(2*pi*0.3*t+0.4)", "--t-min", "-2.5", "--t-max", "7.5", "fourier", "--form", "amp-phase"});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto lines = r.lines();
    ASSERT_EQ(lines.size(), 52u);  // 51 values and the range line
    double f = 0, amp = 0, phase = 0;
    ASSERT_EQ(sscanf(lines[3].c_str(), "%lf %lf %lf", &f, &amp, &phase), 3);
    EXPECT_NEAR(f, 0.3, 1e-12);
    EXPECT_NEAR(amp, 1.0, 1e-6);
    EXPECT_NEAR(phase, 0.4, 1e-6);
    EXPECT_EQ(lines.back().rfind("# F-axis -3.1415926535898 ", 0), 0u) << lines.back();
}

TEST(CliLocale, DecimalCommaLocaleChangesNothing) {
    std::vector<std::string> args = {"--formula", "sin(2*t)+t^2", "--t-min", "1",         "--t-max",
                                     "3",         "--t-inc",      "0.5",     "derivative"};
    Result c = Cli(args, "C");
    Result de = Cli(args, "de_DE.UTF-8");
    EXPECT_EQ(c.rc, 0);
    EXPECT_EQ(de.out, c.out);
    // Equal outputs alone would also pass if both used a comma. This needs a sample whose t has a
    // fraction, which the interval of 0.5 provides, and proves that a decimal point was printed.
    EXPECT_NE(c.out.find("1.5      "), std::string::npos);
}

}  // namespace

namespace {

// Hostile or careless input: refused with a message that says what is wrong,
// never read silently wrong, never a hang.
TEST(CliHardening, PointFilesThatAreRefusedOrReadAsMeant) {
    const fs::path dir = Scratch() / "hard";
    fs::create_directories(dir);
    // Binary mode keeps carriage returns, byte order marks and zero bytes exactly as given. The
    // stream is a temporary, closed at the end of its statement, so the file is complete before
    // the path is handed to the program.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    // Stricter than a numeric option, which accepts "0,25": in a file the comma is refused, and
    // the message quotes the line so that it can be found.
    Result comma = Cli({"--points", write("comma.pts", "0 1\n1 1,5\n2 3\n"), "sample"});
    EXPECT_EQ(comma.rc, 1);
    EXPECT_EQ(comma.err,
              "File Error: Line 2 (\"1 1,5\") holds a number with a decimal comma: write the numbers with a decimal "
              "point, such as 1.5\n");
    EXPECT_EQ(comma.out, "");

    const std::string text = "0 1\n0.5 2\n1 0\n";
    Result plain = Cli({"--points", write("plain.pts", text), "sample"});
    // A UTF-8 byte order mark before the first number must be skipped; both runs have to print the
    // same samples.
    Result bom = Cli({"--points", write("bom.pts", "\xEF\xBB\xBF" + text), "sample"});
    EXPECT_EQ(plain.rc, 0);
    EXPECT_EQ(bom.rc, 0) << bom.err;
    EXPECT_EQ(bom.out, plain.out);
    EXPECT_EQ(bom.out, "0      1\n0.5      2\n1      0\n");

    Result order = Cli({"--points", write("order.pts", "0 1\n1 2\n1 3\n"), "sample"});
    EXPECT_EQ(order.rc, 1);
    EXPECT_EQ(order.err,
              "Invalid data values in file: Time values are not in increasing order: the t value of line 3 (\"1 3\") "
              "is not greater than the one before\n");
    // Each number fits a double, but the width of the range, 2e308, is above the largest double of
    // about 1.8e308, so the integral would become infinite.
    Result huge = Cli({"--points", write("huge.pts", "-1e308 0\n0 1\n1e308 0\n"), "integral"});
    EXPECT_EQ(huge.rc, 1);
    EXPECT_EQ(huge.out, "");
    EXPECT_NE(huge.err.find("a range too wide to compute the integral"), std::string::npos) << huge.err;

    // A FIFO nobody writes to and an endless device are refused at once.
    const fs::path fifo = dir / "pipe.pts";
    // Opening a FIFO to read normally waits for a writer, and /dev/zero has no end, so the file
    // type has to be tested before any reading. mkfifo fails if the name exists, so the directory
    // must not already hold this pipe.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& special : {fifo.string(), std::string("/dev/zero")}) {
        Result r = Cli({"--points", special, "sample"});
        EXPECT_EQ(r.rc, 1) << special;
        EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
    }
    Result missing = Cli({"--points", (dir / "none.pts").string(), "sample"});
    EXPECT_EQ(missing.err, "File Error: Unable to open file\n");
}

// Line ends of every system and comment lines read; what cannot be read as
// two numbers a line is refused by name, with exit status 1 and no output.
TEST(CliHardening, PointFileLineEndsCommentsAndColumns) {
    const fs::path dir = Scratch() / "lines";
    fs::create_directories(dir);
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    // The three texts use a lone CR, CRLF with a heading comment, and LF with a comment in the
    // middle and no line end after the last point. All stand for the same three points and must
    // print alike.
    for (const std::string& text : {std::string("0 1\r1 2\r2 3\r"), std::string("# t y\r\n0 1\r\n1 2\r\n2 3\r\n"),
                                    std::string("0 1\n# a remark\n1 2\n2 3")}) {
        Result r = Cli({"--points", write("ok.pts", text), "sample"});
        EXPECT_EQ(r.rc, 0) << text << r.err;
        EXPECT_EQ(r.out, "0      1\n1      2\n2      3\n") << text;
    }
    // The UTF-16 text contains zero bytes, so it is built with an explicit length of 10; without
    // one the string would stop at the first zero. Its literal is split so that the digit after
    // "\0" is not taken as part of the octal escape.
    struct Case {
        const char* name;
        std::string text, err;
    } cases[] = {
        {"one.pts", "1 1\n", "File Error: The file holds only one point: a point file needs at least two points\n"},
        {"three.pts", "0 1\n1 2 3\n",
         "File Error: Line 2 (\"1 2 3\") holds more than two numbers: each line must give a value of t and a value "
         "of y\n"},
        {"unit.pts", "0 1\n1 2abc\n",
         "File Error: Line 2 (\"1 2abc\") holds text after its two numbers: each line must give a value of t and a "
         "value of y\n"},
        {"wide.pts",
         std::string("\xFE\xFF\0"
                     "0\0 \0"
                     "1\0\n",
                     10),
         "File Error: The file is encoded in UTF-16 big-endian: a point file must be saved as UTF-8 or ASCII text\n"},
    };
    for (const Case& c : cases) {
        Result r = Cli({"--points", write(c.name, c.text), "sample"});
        EXPECT_EQ(r.rc, 1) << c.name;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliHardening, ADenselySampledFunctionLoadsBack) {
    // The t values differ only in the ninth decimal: 100000.000000001 needs 15 significant digits.
    // Printed with 14, neighbours would look equal and loading would refuse them as not
    // increasing, so sample has to write more digits here.
    Result dense =
        Cli({"--formula", "sin(t)", "--t-min", "100000", "--t-max", "100000.000001", "--t-inc", "1e-9", "sample"});
    ASSERT_EQ(dense.rc, 0) << dense.err;
    ASSERT_EQ(dense.lines().size(), 1000u);
    const fs::path file = Scratch() / "dense.pts";
    // The unnamed stream closes, and so flushes, at the end of this statement; the run on the next
    // line then reads a complete file.
    std::ofstream(file) << dense.out;
    Result back = Cli({"--points", file.string(), "sample"});
    ASSERT_EQ(back.rc, 0) << back.err;
    EXPECT_EQ(back.out, dense.out);
}

TEST(CliHardening, NumbersThatWouldBeInfiniteAndPolesAreNoResults) {
    // Inside a formula an overflowing number is a refusal with exit code 1, whereas "1e400" as an
    // option's value is a usage error with code 2.
    Result big = Cli({"--formula", "1e400*t", "sample"});
    EXPECT_EQ(big.rc, 1);
    EXPECT_EQ(big.err, "Invalid Function: number too large to compute with at character 1\n");
    EXPECT_EQ(big.out, "");
    // tan changes sign between 1 and 2 at its pole near 1.5708, not at a zero. Halving the
    // interval closes in on the pole all the same, so the verdict has to look at the size of f and
    // not only at the sign.
    Result pole = Cli({"--formula", "tan(t)", "zero", "--method", "bisection", "--start", "1", "--start2", "2"});
    EXPECT_EQ(pole.rc, 1);
    EXPECT_EQ(pole.lines().at(0).rfind("The Bisection method found a change of sign at (1.57077,1e+100)", 0), 0u)
        << pole.out;
    EXPECT_NE(pole.out.find("but f is not close to zero there: the function jumps or has a pole"), std::string::npos);
    // A square wave goes from one level to the other without passing near zero, so this sign
    // change must not count as a zero either.
    Result square =
        Cli({"--square", "1,1,0,0", "zero", "--method", "bisection", "--start", "0.25", "--start2", "0.75"});
    EXPECT_EQ(square.rc, 1) << square.out;
}

// A bisection's verdict from the command line: a converged search exits 0,
// a change of sign at a jump or a pole exits 1 with the jump's text.
TEST(CliZero, BisectionTellsZerosFromJumpsAndPoles) {
    // The hard cases are on both sides. An end may already lie almost on the zero, or be given in
    // falling order. The arctan is continuous but so steep that t only 1e-6 off gives about 0.785,
    // which must still count as a zero. For 1/(t-1) the samples miss the pole because 6 / 0.07 is
    // not whole.
    const struct {
        std::vector<std::string> args;
        int rc;
    } cases[] = {
        {{"--formula", "t-1", "zero", "--method", "bisection", "--start", "1.000001", "--start2", "0"}, 0},
        {{"--formula", "t+0.1", "zero", "--method", "bisection", "--start", "-0.1999999999999993", "--start2",
          "-0.0999999999999996"},
         0},
        {{"--formula", "t*0.1^t", "zero", "--method", "bisection", "--start", "-0.1", "--start2", "8.9e-16"}, 0},
        {{"--formula", "arctan(1000000*(t-1.2345))", "zero", "--method", "bisection", "--start", "1", "--start2", "2"},
         0},
        {{"--formula", "arctan(1000000*(t-1.2345))", "zero", "--method", "bisection", "--start", "1", "--start2", "2",
          "--accuracy", "8"},
         0},
        {{"--formula", "tan t", "zero", "--method", "bisection", "--start", "1", "--start2", "2"}, 1},
        // No sample falls on the pole, so the search is allowed.
        {{"--formula", "1/(t-1)", "--t-inc", "0.07", "zero", "--method", "bisection", "--start", "0", "--start2", "3"},
         1},
    };
    for (const auto& c : cases) {
        const Result r = Cli(c.args);
        std::string command;
        for (const std::string& a : c.args) command += a + " ";
        // Adds the whole command to each failure reported in this pass of the loop, since the
        // expectations below do not name the case themselves.
        SCOPED_TRACE(command);
        EXPECT_EQ(r.rc, c.rc) << r.out << r.err;
        // Empty even when the exit code is 1: the jump or pole is the outcome of a search that
        // ran, so it is told on standard output.
        EXPECT_EQ(r.err, "");
        const std::string first = r.lines().at(0);
        if (c.rc == 0) {
            EXPECT_EQ(first.rfind("The Bisection method has converged to the value (", 0), 0u) << first;
        } else {
            EXPECT_NE(first.find("but f is not close to zero there: the function jumps or has a pole"),
                      std::string::npos)
                << first;
        }
    }
}

#ifdef KURVELON_WITH_PLOT
TEST(CliPlot, WritesPngSvgAndPdf) {
    fs::path dir = Scratch();
    struct Case {
        const char* name;
        std::string magic;
        // 0 requires the file to begin with the mark; npos accepts it anywhere, because an SVG may
        // have an XML declaration before its root element.
        std::size_t offset;
    } cases[] = {{"plot.png", "\x89PNG", 0}, {"plot.svg", "<svg", std::string::npos}, {"plot.pdf", "%PDF", 0}};
    for (const auto& c : cases) {
        fs::path out = dir / c.name;
        Result r = Cli({"--formula", "sin(t)", "plot", "--out", out.string()});
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::string data = Slurp(out);
        if (c.offset == 0)
            EXPECT_EQ(data.substr(0, c.magic.size()), c.magic) << c.name;
        else
            EXPECT_NE(data.find(c.magic), std::string::npos) << c.name;
    }
    // The PNG has the asked size: width and height are big-endian at 16 and 20.
    std::string png = Slurp(dir / "plot.png");
    // Reading the height touches bytes 20 to 23, so a shorter file has to stop the test here,
    // before it is indexed.
    ASSERT_GT(png.size(), 24u);
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 480u);
    // The legend names the function and its derivative.
    std::string svg = Slurp(dir / "plot.svg");
    EXPECT_NE(svg.find("f(t)=sin(t)"), std::string::npos);
    EXPECT_NE(svg.find("f'(t)"), std::string::npos);

    // An unsupported file type is refused with exit code 1, while a size that cannot be used, such
    // as 0x5, is a usage error with code 2.
    Result bad = Cli({"--formula", "t", "plot", "--out", (dir / "x.gif").string()});
    EXPECT_EQ(bad.rc, 1);
    Result size = Cli({"--formula", "t", "plot", "--out", (dir / "x.png").string(), "--size", "0x5"});
    EXPECT_EQ(size.rc, 2);
    Result range = Cli({"--formula", "t", "plot", "--out", (dir / "x.png").string(), "--y-min", "2", "--y-max", "1"});
    EXPECT_EQ(range.rc, 1);
    EXPECT_EQ(range.err, "Invalid values: The minimum exceeds the maximum. Reenter numbers or select Cancel\n");
}
// The y axis fits the curves the plot shows, as switching them in the
// Display dialog fits it; --y-min/--y-max still win. Read from the SVG's
// tick labels.
TEST(CliPlot, TheYAxisFitsTheShownCurves) {
    const fs::path out = Scratch() / "fit.svg";
    // Draws t*t with the extra options and returns the text of the SVG's labels. From each closing
    // tag it goes back to the nearest '>' and takes what lies between: ">-10</text>" gives "-10".
    // Each call overwrites the same file, so it is read before the next one.
    auto labels = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--formula", "t*t", "plot", "--out", out.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Result r = Cli(args);
        EXPECT_EQ(r.rc, 0) << r.err;
        std::vector<std::string> found;
        const std::string svg = Slurp(out);
        for (std::size_t at = svg.find("</text>"); at != std::string::npos; at = svg.find("</text>", at + 1))
            found.push_back(svg.substr(svg.rfind('>', at) + 1, at - svg.rfind('>', at) - 1));
        return found;
    };
    // Whole labels are compared, so "-20" is not mistaken for "20", as it would be in a search of
    // the raw text.
    auto has = [](const std::vector<std::string>& v, const char* s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    // f = t^2 spans 0 ... 25, its derivative -10 ... 9.8.
    EXPECT_TRUE(has(labels({}), "-10"));
    const std::vector<std::string> f_alone = labels({"--no-derivative"});
    EXPECT_FALSE(has(f_alone, "-10"));
    EXPECT_TRUE(has(f_alone, "20"));
    EXPECT_TRUE(has(labels({"--no-derivative", "--y-min", "-20", "--y-max", "30"}), "-20"));
}

// The picture replaces the old one only once it was completely written.
TEST(CliPlot, AFailedSaveKeepsTheOldFileAndLinksAreFollowed) {
    const fs::path dir = Scratch() / "plotsafe";
    fs::create_directories(dir);
    const fs::path old = dir / "old.png";
    const std::string old_bytes = "an old picture, byte for byte\n";
    std::ofstream(old, std::ios::binary) << old_bytes;
    // Only the child is killed by SIGXFSZ unless it ignores it: the limit is
    // set here and inherited, the signal's handling is the program's own.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit tiny = saved;
    // Only the soft limit is lowered. The hard limit stays, and that is what lets this process
    // raise the soft one again without special rights.
    tiny.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Result full = Cli({"--formula", "sin(t)", "plot", "--out", old.string()});
    // Restored straight after the run and before any check: the limit holds for the test process
    // too and would cut short files it writes later.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(full.rc, 1) << full.err;
    EXPECT_EQ(full.err.rfind("Write error: Unable to write to file specified", 0), 0u) << full.err;
    EXPECT_EQ(Slurp(old), old_bytes);
    // One entry means that only old.png is there: the failed save left no partial or temporary
    // file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // The target is relative, so it is resolved from the link's own directory. The link must
    // survive the save while old.png receives the picture; replacing the link itself by a file
    // would fail both checks below.
    fs::create_symlink("old.png", dir / "link.png");
    Result linked = Cli({"--formula", "sin(t)", "plot", "--out", (dir / "link.png").string()});
    ASSERT_EQ(linked.rc, 0) << linked.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(Slurp(old).substr(0, 4), "\x89PNG");
}

// The big-endian width and height of a PNG's header.
std::pair<unsigned, unsigned> PngSize(const std::string& png) {
    // The height ends at byte 23, so a shorter string has no complete size. It gives 0 by 0, which
    // matches no expected size, instead of reading past the end.
    if (png.size() < 24) return {0, 0};
    // Each byte is made unsigned before the shift, since a byte of 128 or more shifted by 24 would
    // not fit a signed int. The bytes 0, 0, 2, 8 give 2*256 + 8 = 520.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    return {be32(16), be32(20)};
}

// fourier --plot draws the Fourier window's picture instead of printing the
// values: in the form asked for, with the explanation's lines under it when
// asked, at the window's size unless --size says otherwise.
TEST(CliFourierPlot, DrawsTheFourierWindowsPicture) {
    const fs::path dir = Scratch() / "fourierplot";
    fs::create_directories(dir);
    const std::vector<std::string> cosine = {"--formula", "cos(2*pi*t)", "fourier"};
    // Runs the common cosine command with --plot and returns the file's bytes. It also requires
    // both output streams to be empty, so every picture drawn through it shows that the values are
    // not printed as well.
    auto draw = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = cosine;
        args.insert(args.end(), {"--plot", (dir / name).string()});
        args.insert(args.end(), extra.begin(), extra.end());
        const Result r = Cli(args);
        EXPECT_EQ(r.rc, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_EQ(r.err, "") << name;
        return Slurp(dir / name);
    };
    EXPECT_EQ(draw("f.png", {}).substr(0, 4), "\x89PNG");
    EXPECT_EQ(draw("f.pdf", {}).substr(0, 4), "%PDF");
    const std::string svg = draw("f.svg", {});
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_EQ(PngSize(Slurp(dir / "f.png")), std::make_pair(520u, 360u));
    EXPECT_EQ(PngSize(draw("big.png", {"--size", "800x600"})), std::make_pair(800u, 600u));

    // The legend names the form's two series; the explanation is drawn only
    // when asked for, and with the grid the picture holds more lines.
    EXPECT_NE(svg.find(">Real part<"), std::string::npos);
    EXPECT_NE(svg.find(">Imaginary part<"), std::string::npos);
    EXPECT_EQ(svg.find("N = 100 samples"), std::string::npos);
    const std::string polar = draw("polar.svg", {"--form", "amp-phase", "--explain"});
    EXPECT_NE(polar.find(">Amplitude<"), std::string::npos);
    EXPECT_NE(polar.find(">Phase<"), std::string::npos);
    EXPECT_EQ(polar.find(">Real part<"), std::string::npos);
    EXPECT_NE(polar.find("N = 100 samples, half-length M = 50 = 2*5^2"), std::string::npos);
    // Size stands in for content: the grid's extra lines take up more SVG text, and the margin of
    // 1000 bytes keeps small differences from passing as a grid.
    EXPECT_GT(draw("grid.svg", {"--grid"}).size(), svg.size() + 1000);

    // Without --plot the values are printed as ever, and no file is made.
    const Result values = Cli(cosine);
    EXPECT_EQ(values.rc, 0);
    // 100 samples give 100 / 2 + 1 = 51 values, and the range line makes 52.
    EXPECT_EQ(values.lines().size(), 52u);
}

// Its refusals, usage errors and failed saves are plot's.
TEST(CliFourierPlot, RefusalsUsageErrorsAndFailedSavesAsPlotGivesThem) {
    const fs::path dir = Scratch() / "fourierplotbad";
    fs::create_directories(dir);
    const std::string png = (dir / "x.png").string();
    // Options that belong to the other command are named as not applying, in both directions. For
    // the path in a missing directory the comparison ends after the colon, which leaves the
    // system's own reason unchecked.
    const struct {
        std::vector<std::string> args;
        int rc;
        std::string err;  // the start of standard error
    } cases[] = {
        {{"--formula", "t", "fourier", "--plot", png, "--size", "0x5"},
         2,
         "kurvelon-cli: --size takes WxH, such as 640x480\n"},
        {{"--formula", "t", "fourier", "--plot", png, "--size", "640"}, 2, "kurvelon-cli: --size takes WxH"},
        {{"--formula", "t", "fourier", "--size", "640x480"}, 2, "kurvelon-cli: --size is for --plot only\n"},
        {{"--formula", "t", "fourier", "--grid"}, 2, "kurvelon-cli: --grid is for --plot only\n"},
        {{"--formula", "t", "fourier", "--plot"}, 2, "kurvelon-cli: option --plot needs a value\n"},
        {{"--formula", "t", "fourier", "--plot", png, "--out", png},
         2,
         "kurvelon-cli: option --out does not apply to fourier\n"},
        {{"--formula", "t", "fourier", "--plot", png, "--pen-size", "2"},
         2,
         "kurvelon-cli: option --pen-size does not apply to fourier\n"},
        {{"--formula", "t", "plot", "--out", png, "--plot", png},
         2,
         "kurvelon-cli: option --plot does not apply to plot\n"},
        {{"--formula", "t", "fourier", "--plot", (dir / "x.gif").string()},
         1,
         "Export error: unsupported file type of " + (dir / "x.gif").string() + " (use .png, .svg or .pdf)\n"},
        {{"--formula", "t", "fourier", "--plot", (dir / "no" / "x.png").string()},
         1,
         "Write error: Unable to write to file specified (" + (dir / "no" / "x.png").string() + ": "},
        // The transform's own refusal comes first, as without --plot.
        {{"--formula", "t^-2", "fourier", "--plot", png},
         1,
         "Invalid settings: There are undefined function values so the fourier transform"},
    };
    for (const auto& c : cases) {
        const Result r = Cli(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.err;
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(r.out, "") << c.err;
    }
    // Most cases name this path, including the one refused by the transform, so it shows that no
    // case created the picture before failing.
    EXPECT_FALSE(fs::exists(png));
    EXPECT_FALSE(fs::exists(dir / "x.gif"));

    // A save that fails for a file-size limit leaves the old file as it was.
    const fs::path old = dir / "old.png";
    const std::string old_bytes = "an old picture, byte for byte\n";
    std::ofstream(old, std::ios::binary) << old_bytes;
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // As for plot, only the soft limit changes, it is put back before the checks, and the old file
    // is written before it applies.
    struct rlimit tiny = saved;
    tiny.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const Result full = Cli({"--formula", "sin(t)", "fourier", "--plot", old.string()});
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(full.rc, 1) << full.err;
    EXPECT_EQ(full.err.rfind("Write error: Unable to write to file specified (" + old.string() + ": ", 0), 0u)
        << full.err;
    EXPECT_EQ(Slurp(old), old_bytes);
    // Only old.png may be in the directory, which covers a leftover temporary file as well as a
    // picture from the refused cases above.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}
#endif

}  // namespace

namespace {

// Long outputs go out in blocks: a point file of 60,000 lines (more than two
// blocks) comes back from sample byte for byte, and its transform (through
// FFTW) prints every value as "%.14g" writes it, the cosine where it is.
TEST(CliCurves, LongPointFilesComeOutWhole) {
    const fs::path file = Scratch() / "long.pts";
    std::string text;
    // Large enough for the longest text put in it: three numbers of at most 21 characters in
    // "%.14g" and two gaps of six blanks make 75, plus the closing zero.
    char line[96];
    const int n = 60000;
    for (int k = 0; k < n; ++k) {
        const double t = -3 + k * 0.001;
        // The line is written in sample's own format so that the texts can be compared directly.
        // The cosine repeats every 20 points; the small slope added to it makes the y values
        // differ between periods, so a block repeated or out of place shows in both columns.
        std::snprintf(line, sizeof line, "%.14g      %.14g\n", t, std::cos(2 * 3.14159265358979 * 50 * t) + 1e-7 * k);
        text += line;
    }
    std::ofstream(file, std::ios::binary) << text;
    const Result sample = Cli({"--points", file.string(), "sample"});
    ASSERT_EQ(sample.rc, 0) << sample.err;
    EXPECT_EQ(sample.out, text);

    const Result ft = Cli({"--points", file.string(), "fourier"});
    ASSERT_EQ(ft.rc, 0) << ft.err;
    const std::vector<std::string> lines = ft.lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(n / 2 + 2));
    double peak = 0, at = 0;
    // Stops one short of the end because the last line is the F-axis range and not a value.
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        double f = 0, re = 0, im = 0;
        ASSERT_EQ(std::sscanf(lines[k].c_str(), "%lf %lf %lf", &f, &re, &im), 3) << lines[k];
        // Reading the three numbers and printing them again must give the same line. A double
        // keeps 14 digits through that round trip, so any difference is in the program's own
        // formatting.
        std::snprintf(line, sizeof line, "%.14g      %.14g      %.14g", f, re, im);
        ASSERT_EQ(lines[k], line);
        // Row 0 is frequency 0 and holds the mean, not an oscillation, so it is left out of the
        // search for the peak.
        if (k > 0 && std::hypot(re, im) > peak) {
            peak = std::hypot(re, im);
            at = f;
        }
    }
    // The points span 60, so rows are 1/60 or about 0.017 apart, and the tolerance admits little
    // more than one row to either side.
    EXPECT_NEAR(at, 50, 0.02);
    // Real and imaginary parts share a cosine between its positive and negative frequency, so an
    // amplitude of 1 shows as 0.5 here. The amp-phase form gives 1 for such a cosine.
    EXPECT_NEAR(peak, 0.5, 0.01);
    EXPECT_EQ(lines.back().rfind("# F-axis ", 0), 0u);
}

}  // namespace

namespace {

// Output that cannot be written is a failure with a message, not success:
// short text kept in the stream's buffer and curves written block by block
// alike.
TEST(CliOutput, AFullDeviceIsReported) {
    // On Linux, writes to /dev/full fail as on a full disk. Where the device does not exist the
    // test is skipped, since nothing could be proved.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    const std::vector<std::vector<std::string>> commands = {
        {"--formula", "t^2", "keys"},
        {"--formula", "t^2", "sample"},
        {"--formula", "cos(t)", "fourier"},
        {"--formula", "t^2-2", "zero", "--start", "1"},
    };
    for (const auto& args : commands) {
        // The third argument sends the child's standard output to the device. Even the zero
        // search, which converges from 1, must exit with 1: for short text the failure may appear
        // only when the buffer is flushed, so that result has to be checked too.
        const Result r = Cli(args, nullptr, "/dev/full");
        EXPECT_EQ(r.rc, 1) << args.back();
        EXPECT_EQ(r.err, "kurvelon-cli: cannot write to standard output\n") << args.back();
    }
}

}  // namespace
