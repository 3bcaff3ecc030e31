/*
 * Turns the command line into a DesktopArguments and opens the main window from it.
 * ParseDesktopArguments prints nothing and stops at the first error it meets. StartMainWindow
 * looks only at the file, so its caller must deal with version and error first.
 */
#include "ui/startup.h"

#include "ui/main_window.h"
#include "expr/cformat.h"
#include "expr/tr.h"

namespace kurvelon {

namespace {
constexpr const char* kUsage = N_("usage: kurvelon [FILE]\n       kurvelon --version");
}  // namespace

DesktopArguments ParseDesktopArguments(std::span<const std::string> args) {
    DesktopArguments a;
    for (const std::string& arg : args) {
        if (arg == "--version") {
            a.version = true;
            return a;
        }
    }
    for (const std::string& arg : args) {
        // A lone "-" is one character long and so counts as a file name, while "-x" is an unknown
        // option.
        if (arg.size() > 1 && arg[0] == '-') {
            a.error = "kurvelon: " + cformat_any(Tr("unknown option %s"), arg.c_str()) + "\n" + Tr(kUsage);
            return a;
        }
        if (a.file) {
            a.error = "kurvelon: " + std::string(Tr("one point file at most")) + "\n" + Tr(kUsage);
            return a;
        }
        a.file = arg;
    }
    return a;
}

std::unique_ptr<MainWindow> StartMainWindow(const DesktopArguments& arguments) {
    auto window = std::make_unique<MainWindow>();
    if (arguments.file) window->SkipStartupExercise();
    window->show();
    // After show(), so that a refusal or the progress of a long file stands
    // over the window.
    if (arguments.file) window->OpenFile(*arguments.file);
    return window;
}

}  // namespace kurvelon
