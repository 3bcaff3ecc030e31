/*
 * Turns the words of the command line into an Arguments value, or writes one reason and the usage
 * line and yields nullopt. The tables below say which options exist, which take a value, which
 * commands accept them and which words they may hold; ParseArguments first sorts the words into
 * command, values, flags and parameters, then checks the collected set against the tables and
 * against rules between options. Values stay text throughout: numbers are only tested here.
 * InfoWanted has to be asked before ParseArguments, which knows neither --help nor --version.
 */
#include <ostream>

#include "app/parameters.h"
#include "cli/cli.h"
#include "expr/cformat.h"
#include "expr/tr.h"

namespace kurvelon::cli {

namespace {

// Stored untranslated and passed through Tr when printed, because this constant is set up before
// main calls SetUpMessages.
const char* const kUsage =
    N_("usage: kurvelon-cli (--formula TEXT | --square A,P,PH,OFF | --triangle A,P,PH,OFF | --points FILE) "
       "[--t-min X] [--t-max X] [--t-inc X] (keys | sample | derivative | integral | fourier | zero | plot) "
       "[OPTIONS]");

// Plain text that nothing ties to the tables below: a new option or choice has to be entered both
// here and there.
const char* const kHelp =
    N_("kurvelon-cli runs Kurvelon's engine without a window.\n"
       "\n"
       "usage: kurvelon-cli FUNCTION [RANGE] COMMAND [OPTIONS]\n"
       "       kurvelon-cli --help                this text\n"
       "       kurvelon-cli --version             the version, as \"kurvelon-cli VERSION\"\n"
       "\n"
       "FUNCTION (exactly one):\n"
       "  --formula TEXT          a keypad function written as text, e.g. \"sin(2*t)+t^2\"\n"
       "  --square A,P,PH,OFF     square wave: amplitude, period, phase, offset\n"
       "  --triangle A,P,PH,OFF   triangular wave, likewise\n"
       "  --points FILE           a point file (one \"t y\" pair a line)\n"
       "  --param NAME=VALUE      the value of a parameter a, b, c or d of --formula and\n"
       "                          --fix (default 1); one --param for each parameter\n"
       "\n"
       "RANGE (not for --points):\n"
       "  --t-min X  --t-max X    the t-axis limits (defaults -5 and 5)\n"
       "  --t-inc X               the sampling interval (default 0.1)\n"
       "\n"
       "COMMAND:\n"
       "  keys                    the keypad keys of --formula and its display text\n"
       "  sample                  the sampled function, as File > Save > Function writes it\n"
       "  derivative              the derivative; --method exact|forward|central,\n"
       "                          --error (t and difference - exact, forward or central,\n"
       "                          for --formula); --error-study T (|error| of the forward\n"
       "                          and central differences at t = T against the step h)\n"
       "  integral                the integral; --method trapezoidal|simpson, --initial-t X;\n"
       "                          --error-study T (|error| of the trapezoidal and Simpson\n"
       "                          integrals from the initial t to T against the step h)\n"
       "  fourier                 the transform; --form real-imag|amp-phase, --explain (the\n"
       "                          length's factors, work and sampling facts as \"# \" lines);\n"
       "                          --plot FILE (.png, .svg, .pdf): the Fourier window's picture\n"
       "                          into FILE instead, --size WxH (default 520x360), --grid,\n"
       "                          --explain (its lines under the plot)\n"
       "  zero                    a zero search; --method newton|bisection|fixpoint, --start T,\n"
       "                          --start2 T (bisection), --fix FORMULA (fixpoint),\n"
       "                          --accuracy N (1 to 14, default 4), --niter N (default 100),\n"
       "                          --convergence (each iterate's step and order, then \"# order P\",\n"
       "                          with \"rate R\" for linear convergence)\n"
       "  plot                    the main window's drawing into --out FILE (.png, .svg, .pdf);\n"
       "                          --size WxH (default 640x480), --no-function, --no-derivative,\n"
       "                          --integral, --deriv-method exact|forward|central,\n"
       "                          --integ-method trapezoidal|simpson, --initial-t X, --grid,\n"
       "                          --pen-size N (1 to 10), --y-min Y --y-max Y\n"
       "\n"
       "Exit status: 0 done; 1 refused (message on standard error) or the zero search failed;\n"
       "2 the command line is wrong.\n");

// --param is absent because it may be repeated, while a name listed here may be given once. A new
// name also needs a place in kCommon or kCommandOptions, or every command refuses it.
const std::set<std::string> kValueOptions = {"formula",      "square",   "triangle",  "points", "t-min", "t-max",
                                             "t-inc",        "method",   "initial-t", "form",   "start", "start2",
                                             "fix",          "accuracy", "niter",     "out",    "size",  "deriv-method",
                                             "integ-method", "pen-size", "y-min",     "y-max",  "plot",  "error-study"};
// Looked up before the value options, so a name put in both sets would act as a flag and refuse a
// value.
const std::set<std::string> kFlagOptions = {"no-function", "no-derivative", "integral", "grid",
                                            "convergence", "explain",       "error"};
// Options whose value is a number, read as the program reads its dialog
// fields: a text that is not wholly a finite number is a usage error.
const std::set<std::string> kNumberOptions = {"t-min",    "t-max", "t-inc",    "initial-t", "start", "start2",
                                              "accuracy", "niter", "pen-size", "y-min",     "y-max", "error-study"};
// Each name here needs an entry in kCommandOptions, even an empty one, since ParseArguments looks
// it up with at(), which throws for a missing key.
const std::set<std::string> kCommands = {"keys", "sample", "derivative", "integral", "fourier", "zero", "plot"};
// These pass the per-command check whatever the command is, so they are not repeated in
// kCommandOptions.
const std::set<std::string> kCommon = {"formula", "square", "triangle", "points", "t-min", "t-max", "t-inc"};

// The options each command takes besides the function and range.
const std::map<std::string, std::set<std::string>> kCommandOptions = {
    {"keys", {}},
    {"sample", {}},
    {"derivative", {"method", "error", "error-study"}},
    {"integral", {"method", "initial-t", "error-study"}},
    {"fourier", {"form", "explain", "plot", "size", "grid"}},
    {"zero", {"method", "start", "start2", "fix", "accuracy", "niter", "convergence"}},
    {"plot",
     {"out", "size", "no-function", "no-derivative", "integral", "deriv-method", "integ-method", "initial-t", "grid",
      "pen-size", "y-min", "y-max"}},
};

// Keyed by command and option together because --method means different things: "simpson" is a
// choice for integral but not for derivative. An option without an entry is not restricted here.
const std::map<std::string, std::set<std::string>> kChoices = {
    {"derivative/method", {"exact", "forward", "central"}}, {"integral/method", {"trapezoidal", "simpson"}},
    {"zero/method", {"newton", "bisection", "fixpoint"}},   {"fourier/form", {"real-imag", "amp-phase"}},
    {"plot/deriv-method", {"exact", "forward", "central"}}, {"plot/integ-method", {"trapezoidal", "simpson"}},
};

// Returns the empty result itself, so that a check can report and leave in one statement. `why`
// must already be translated; only the usage line goes through Tr here.
std::optional<Arguments> Fail(std::ostream& err, const std::string& why) {
    err << "kurvelon-cli: " << why << "\n" << Tr(kUsage) << "\n";
    return std::nullopt;
}

}  // namespace

// Keeps empty parts, so n commas give n + 1 parts: "1,2,,4" yields "1", "2", "" and "4", and an
// empty text yields one empty part. The caller checks the count and the numbers.
std::vector<std::string> WaveParts(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// Looks at each word without regard to its place, so "--out --help" asks for help even though
// --help stands where a file name would.
Info InfoWanted(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return Info::kHelp;
        if (a == "--version") return Info::kVersion;
    }
    return Info::kNone;
}

const char* HelpText() { return Tr(kHelp); }

// Stops at the first fault, so the order of the checks decides which message appears. The later
// checks rely on the earlier ones: once the command and its options are known to fit, a rule about
// an option need not ask again which command it belongs to.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::ostream& err) {
    Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // True only for a match at position 0. A word with a single dash, such as "-5", is
        // therefore taken as a command and refused, unless a preceding option has consumed it as
        // its value.
        if (word.rfind("--", 0) == 0) {
            std::string name = word.substr(2);
            std::optional<std::string> value;
            // Only the first '=' separates, so "--param=a=2" gives the name "param" and the value
            // "a=2". "--formula=" gives an empty value, which still counts as given.
            std::size_t eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
            // "--integral" is a plot flag; it never takes a value.
            if (kFlagOptions.count(name)) {
                // Tests whether a value is present, not whether it has text, so "--grid=" is
                // refused like "--grid=1".
                if (value) return Fail(err, cformat_any(Tr("option --%s takes no value"), name.c_str()));
                if (!a.flags.insert(name).second)
                    return Fail(err, cformat_any(Tr("option --%s given twice"), name.c_str()));
                continue;
            }
            // Handled before the kValueOptions test, which would reject the name, and kept in a
            // list because the values map holds one text per name.
            if (name == "param") {
                if (!value) {
                    if (i + 1 >= args.size()) return Fail(err, Tr("option --param needs a value"));
                    value = args[++i];
                }
                a.params.push_back(*value);
                continue;
            }
            if (!kValueOptions.count(name)) return Fail(err, cformat_any(Tr("unknown option --%s"), name.c_str()));
            if (!value) {
                if (i + 1 >= args.size()) return Fail(err, cformat_any(Tr("option --%s needs a value"), name.c_str()));
                // Takes the next word whatever it looks like, which lets "--t-min -5" work; it
                // also means "--formula --grid" makes "--grid" the formula.
                value = args[++i];
            }
            // emplace leaves an existing entry alone and reports false, which is how a repeated
            // option is noticed.
            if (!a.values.emplace(name, *value).second)
                return Fail(err, cformat_any(Tr("option --%s given twice"), name.c_str()));
        } else {
            if (!kCommands.count(word)) return Fail(err, cformat_any(Tr("unknown command \"%s\""), word.c_str()));
            if (!a.command.empty()) return Fail(err, Tr("more than one command"));
            a.command = word;
        }
    }
    if (a.command.empty()) return Fail(err, Tr("no command given"));
    int functions = 0;
    // Counts presence, not content, so an option given with an empty value still counts as a
    // function.
    for (const char* f : {"formula", "square", "triangle", "points"}) functions += a.Has(f) ? 1 : 0;
    if (functions != 1) return Fail(err, Tr("give exactly one of --formula, --square, --triangle, --points"));

    const auto& allowed = kCommandOptions.at(a.command);
    for (const auto& [name, value] : a.values) {
        if (!kCommon.count(name) && !allowed.count(name))
            return Fail(err, cformat_any(Tr("option --%s does not apply to %s"), name.c_str(), a.command.c_str()));
        // For derivative with --method the key is "derivative/method". The comparison is exact, so
        // abbreviations and capitals are refused.
        auto choice = kChoices.find(a.command + "/" + name);
        if (choice != kChoices.end() && !choice->second.count(value))
            return Fail(err, cformat_any(Tr("\"%s\" is not a choice of --%s"), value.c_str(), name.c_str()));
    }
    // The word "integral" is both a command and a flag of plot: "plot --integral" passes here,
    // while "integral --integral" is refused.
    for (const auto& name : a.flags)
        if (!allowed.count(name))
            return Fail(err, cformat_any(Tr("option --%s does not apply to %s"), name.c_str(), a.command.c_str()));
    auto not_a_number = [&err](const std::string& name, const std::string& value) {
        return Fail(err, cformat_any(Tr("--%s: \"%s\" is not a number"), name.c_str(), value.c_str()));
    };
    // Only tests that the text can be read; limits such as the 1 to 14 of --accuracy are not
    // checked here.
    for (const auto& [name, value] : a.values)
        if (kNumberOptions.count(name) && !ReadFieldNumber(value)) return not_a_number(name, value);
    for (const char* wave : {"square", "triangle"}) {
        if (!a.Has(wave)) continue;
        const std::vector<std::string> parts = WaveParts(a.Get(wave));
        if (parts.size() != 4) return Fail(err, Tr("a wave needs four values A,P,PH,OFF"));
        for (const std::string& part : parts)
            if (!ReadFieldNumber(part)) return not_a_number(wave, part);
    }
    // Holds parameter indices rather than texts, so "a=1" and "a=2" clash although the two texts
    // differ.
    std::set<int> given;
    for (const std::string& p : a.params) {
        std::string why;
        const std::optional<ParamAssignment> set = ReadParamAssignment(p, &why);
        if (!set) return Fail(err, "--param: " + why);
        if (!given.insert(set->index).second)
            return Fail(err, cformat_any(Tr("--param %s given twice"), ParamName(set->index)));
    }
    // Comes after the loop, so a malformed assignment is reported before the missing --formula.
    if (!a.params.empty() && !a.Has("formula")) return Fail(err, Tr("--param is for --formula only"));
    if (a.command == "keys" && !a.Has("formula")) return Fail(err, Tr("keys needs --formula"));
    if (a.command == "zero") {
        if (!a.Has("start")) return Fail(err, Tr("zero needs --start"));
        // Get gives an empty text when --method is absent, so --start2 and --fix are refused
        // unless their method is named outright.
        if (a.Get("method") == "bisection" && !a.Has("start2")) return Fail(err, Tr("bisection needs --start2"));
        if (a.Has("start2") && a.Get("method") != "bisection") return Fail(err, Tr("--start2 is for bisection only"));
        if (a.Has("fix") && a.Get("method") != "fixpoint") return Fail(err, Tr("--fix is for fixpoint only"));
    }
    // Without --method this also refuses, since the empty text is neither forward nor central.
    if (a.flags.count("error") && a.Get("method") != "forward" && a.Get("method") != "central")
        return Fail(err, Tr("--error needs --method forward or central"));
    if (a.flags.count("error") && a.Has("error-study")) return Fail(err, Tr("--error and --error-study go apart"));
    if (a.command == "plot" && !a.Has("out")) return Fail(err, Tr("plot needs --out"));
    // The table allows --size and --grid for fourier, but they shape only the picture, so they
    // need --plot. --explain is left out because it also applies to the printed transform.
    if (a.command == "fourier" && !a.Has("plot")) {
        if (a.Has("size")) return Fail(err, Tr("--size is for --plot only"));
        if (a.flags.count("grid")) return Fail(err, Tr("--grid is for --plot only"));
    }
    // Both or neither: RunPlot tests only for --y-min and then reads both limits.
    if (a.Has("y-min") != a.Has("y-max")) return Fail(err, Tr("--y-min and --y-max go together"));
    return a;
}

}  // namespace kurvelon::cli
