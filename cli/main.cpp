#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/safesave.h"
#include "app/version.h"
#include "cli/cli.h"
#include "expr/cformat.h"
#include "expr/tr.h"

#ifdef KURVELON_PLOT_PROGRAM
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits.h>

namespace {

// `plot` and `fourier --plot` are drawn by kurvelon-plot, the batch tool with the GUI library, so
// that every other command starts without loading it. The program is found
// from this executable's own path, never from the current folder or a search
// path: in the installed layout first, then beside this one (the build tree).
// The same argument vector goes over unchanged, so its parsing, messages and
// exit statuses are the batch tool's own. Returns only when it cannot start.
int HandOverPlot(char** argv) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = KURVELON_PLOT_PROGRAM;
    int error = ENOENT;
    if (n > 0) {
        self[n] = '\0';
        const std::string dir = std::string(self, std::strrchr(self, '/') + 1);
        path = std::filesystem::path(dir + KURVELON_PLOT_INSTALLED).lexically_normal();
        if (access(path.c_str(), X_OK) != 0 && access((dir + KURVELON_PLOT_PROGRAM).c_str(), X_OK) == 0)
            path = dir + KURVELON_PLOT_PROGRAM;
        execv(path.c_str(), argv);
        error = errno;
    }
    std::cerr << "kurvelon-cli: "
              << kurvelon::cformat_any(kurvelon::Tr("cannot start the plot program %s: %s"), path.c_str(),
                                       std::strerror(error))
              << "\n";
    return kurvelon::cli::kExitRefused;
}

}  // namespace
#endif

int main(int argc, char** argv) {
    // A file-size limit must fail a save, not kill the process.
    kurvelon::IgnoreFileSizeSignal();
    kurvelon::SetUpMessages();
    std::vector<std::string> args(argv + 1, argv + argc);
    // The plot program answers as the batch tool it is a part of.
    switch (kurvelon::cli::InfoWanted(args)) {
    case kurvelon::cli::Info::kHelp: std::cout << kurvelon::cli::HelpText(); return kurvelon::cli::kExitOk;
    case kurvelon::cli::Info::kVersion:
        std::cout << kurvelon::VersionLine("kurvelon-cli") << "\n";
        return kurvelon::cli::kExitOk;
    case kurvelon::cli::Info::kNone: break;
    }
    auto parsed = kurvelon::cli::ParseArguments(args, std::cerr);
    if (!parsed) return kurvelon::cli::kExitUsage;
#ifdef KURVELON_PLOT_PROGRAM
    // --plot is an option of `fourier` only: it draws the Fourier window.
    if (parsed->command == "plot" || parsed->Has("plot")) return HandOverPlot(argv);
#endif
    try {
        const int rc = kurvelon::cli::Run(*parsed, std::cout, std::cerr);
        // Output lost to a full disk must not pass for a finished command.
        if (!std::cout.flush()) {
            std::cerr << "kurvelon-cli: " << kurvelon::Tr("cannot write to standard output") << "\n";
            return kurvelon::cli::kExitRefused;
        }
        return rc;
    } catch (const std::bad_alloc&) {
        // Huge point lists: a refusal, not an abort.
        std::cerr << "kurvelon-cli: " << kurvelon::Tr("not enough memory for this command") << "\n";
        return kurvelon::cli::kExitRefused;
    }
}
