// kurvelon-cli: the batch front end. Runs the program's engine and rules on
// one function and prints what the program would save or show.
#pragma once
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/graph.h"
#include "app/rules.h"
#include "app/settings.h"
#include "engine/sampled_function.h"

namespace kurvelon::cli {

enum ExitCode { kExitOk = 0, kExitRefused = 1, kExitUsage = 2 };

struct Arguments {
    std::string command;
    std::map<std::string, std::string> values;  // options with a value, by name without "--"
    std::set<std::string> flags;                // options without a value
    std::vector<std::string> params;            // each --param NAME=VALUE, in order
    bool Has(const std::string& name) const { return values.count(name) != 0; }
    std::string Get(const std::string& name, const std::string& fallback = std::string()) const {
        auto it = values.find(name);
        return it == values.end() ? fallback : it->second;
    }
};

// The state the commands work on: what the main window would hold.
struct Session {
    SampledFunction map = MakeDefaultFunction();
    Settings settings;
    WaveValues wave;
    ZeroSettings zero;
    std::ostream* out;
    std::ostream* err;
    // Set for the commands that print: only what they print is computed
    // (plot draws, and computes, everything the settings show).
    bool only_printed = false;
};

// The four values of --square or --triangle, split at the commas.
std::vector<std::string> WaveParts(const std::string& text);

// Parses the command line; on a usage error writes the reason and the usage
// line to err and returns nullopt.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::ostream& err);
// What the command line asks for instead of a command: the help text
// (--help or -h) or the version (--version), anywhere on the line; with
// both, the one given first.
enum class Info { kNone, kHelp, kVersion };
Info InfoWanted(const std::vector<std::string>& args);
// The usage with every option, for --help.
const char* HelpText();
int Run(const Arguments& args, std::ostream& out, std::ostream& err);

// Writes a refusal as "caption: text" and returns kExitRefused.
int Refuse(Session& s, const Message& m);

// Confirms the Display dialog with `wanted` as the user left it, as the
// program does: the initial t field is read back and checked, the dialog's
// corrections are made (their messages go to the error stream) and the
// settings are adopted. Returns kExitOk or the refusal's exit code.
int ConfirmDisplay(Session& s, Settings wanted, const std::string& initial_t_text);
// The initial t field as the dialog would show it, or --initial-t.
std::string InitialTText(const Session& s, const Arguments& a);
// The methods named on the command line.
DerivativeMethod DerivativeMethodNamed(const std::string& name);
IntegralMethod IntegralMethodNamed(const std::string& name);
ZeroMethod ZeroMethodNamed(const std::string& name);

// The main window's drawing of the session's state into an image, SVG or PDF
// file. Provided by plot.cpp in builds with the platform layer.
int RunPlot(Session& s, const Arguments& args);
// The Fourier window's picture of the session's transform into the --plot
// file, in the form and with the explanation the command asks for. Provided
// by plot.cpp likewise.
int RunFourierPlot(Session& s, const Arguments& args);

}  // namespace kurvelon::cli
