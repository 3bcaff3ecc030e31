// The desktop program's start: what its command line asks for, and the main
// window it opens with. main() is these two and Qt's event loop.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kurvelon {

class MainWindow;

// What `kurvelon [FILE]` or `kurvelon --version` asks for.
struct DesktopArguments {
    bool version = false;              // --version: print the version line, no window
    std::optional<std::string> file;   // a point file to open at start
    std::optional<std::string> error;  // a usage error, with the usage, to print instead
};

// The arguments after the program's name. --version anywhere wins; else at
// most one point file and no other option. Qt's own options must have been
// taken out first (QApplication does), except for finding --version, which
// is answered before Qt starts.
DesktopArguments ParseDesktopArguments(std::span<const std::string> args);

// The main window, shown. A file given is opened as File > Open opens it,
// refusals included; then no exercise pops up over its plot.
std::unique_ptr<MainWindow> StartMainWindow(const DesktopArguments& arguments);

}  // namespace kurvelon
