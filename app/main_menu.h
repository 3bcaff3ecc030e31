// The main window's menu as data: what each entry says (with its '&'
// mnemonic), the command it runs and its shortcut. Qt-free, so that the
// interface builds its actions from it and tests read it without a window.
#pragma once
#include <string>
#include <vector>

#include "expr/tr.h"

namespace kurvelon {

// Everything the main window's menu can ask for. Handled by a switch in
// the window, so that a new command without a handler does not compile
// quietly (-Wswitch).
enum class Command {
    Open,
    SaveFunction,
    SaveDerivative,
    SaveIntegral,
    SaveZeroSequence,
    PrintDrawing,
    ExportDrawing,
    Quit,
    HelpContents,
    Exercises,
    About,
    DefineFunction,
    SquareWave,
    TriangularWave,
    SamplingInterval,
    TAxis,
    YAxis,
    FAxis,
    Display,
    RestoreDefaults,
    ModeDisplay,
    ModeZero,
    ModeTangents,
    ModeClear,
    Undo,
    Redo,
    ResetView,
    SampleView,
    ErrorAgainstStep,
};

// One entry: a command, a sub-menu, or the list of recent files (filled by
// the window from what it remembers).
struct MenuEntry {
    enum class Kind { Command, Submenu, RecentFiles };

    static MenuEntry Item(std::string label, Command command, std::string shortcut = {}, bool checkable = false) {
        return {Kind::Command, std::move(label), command, {}, std::move(shortcut), checkable};
    }
    static MenuEntry Submenu(std::string label, std::vector<MenuEntry> children) {
        return {Kind::Submenu, std::move(label), Command::Open, std::move(children), {}, false};
    }
    static MenuEntry RecentFiles(std::string label) {
        return {Kind::RecentFiles, std::move(label), Command::Open, {}, {}, false};
    }

    Kind kind = Kind::Command;
    std::string label;
    Command command = Command::Open;  // for Kind::Command
    std::vector<MenuEntry> children;  // for Kind::Submenu
    std::string shortcut;             // e.g. "Ctrl+O"; empty for none
    bool checkable = false;           // shows whether it is in effect (the modes)
};

// The menu bar, left to right.
const std::vector<MenuEntry>& MainMenu();

// What the recent-files sub-menu shows while there are none.
inline constexpr const char* kNoRecentFiles = N_("(none)");

}  // namespace kurvelon
