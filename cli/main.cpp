#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "app/safesave.h"
#include "cli/cli.h"

int main(int argc, char** argv) {
    // A file-size limit must fail a save, not kill the process.
    kurvelon::IgnoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (kurvelon::cli::WantsHelp(args)) {
        std::cout << kurvelon::cli::HelpText();
        return kurvelon::cli::kExitOk;
    }
    auto parsed = kurvelon::cli::ParseArguments(args, std::cerr);
    if (!parsed) return kurvelon::cli::kExitUsage;
    try {
        const int rc = kurvelon::cli::Run(*parsed, std::cout, std::cerr);
        // A full disk or a closed pipe must not pass for a finished command.
        if (!std::cout.flush()) {
            std::cerr << "kurvelon-cli: cannot write to standard output\n";
            return kurvelon::cli::kExitRefused;
        }
        return rc;
    } catch (const std::bad_alloc&) {
        // Huge point lists: a refusal, not an abort.
        std::cerr << "kurvelon-cli: not enough memory for this command\n";
        return kurvelon::cli::kExitRefused;
    }
}
