#include "app/main_menu.h"

namespace kurvelon {

const std::vector<MenuEntry>& MainMenu() {
    using E = MenuEntry;
    using C = Command;
    static const std::vector<MenuEntry> menu = {
        E::Submenu("&File",
                   {
                       E::Item("&Open...", C::Open, "Ctrl+O"),
                       E::RecentFiles("Recent &files"),
                       E::Submenu("&Save", {E::Item("&Function...", C::SaveFunction, "Ctrl+S"),
                                            E::Item("&Derivative...", C::SaveDerivative),
                                            E::Item("&Integral...", C::SaveIntegral),
                                            E::Item("&Zero find sequence...", C::SaveZeroSequence)}),
                       E::Submenu("&Print", {E::Item("&Drawing...", C::PrintDrawing, "Ctrl+P")}),
                       E::Item("&Export drawing...", C::ExportDrawing, "Ctrl+E"),
                       E::Item("&Quit", C::Quit, "Ctrl+Q"),
                   }),
        E::Submenu("&Help", {E::Item("&Contents", C::HelpContents, "F1"), E::Item("&Exercises...", C::Exercises),
                             E::Item("&About Kurvelon", C::About)}),
        E::Submenu("&Setup",
                   {
                       E::Submenu("&Function",
                                  {E::Item("&General...", C::DefineFunction), E::Item("&Square wave...", C::SquareWave),
                                   E::Item("&Triangular wave...", C::TriangularWave)}),
                       E::Item("Sampling &Interval...", C::SamplingInterval),
                       E::Submenu("&Axes limits", {E::Item("&t-axis...", C::TAxis), E::Item("&y-axis...", C::YAxis),
                                                   E::Item("&F-axis...", C::FAxis)}),
                       E::Item("&Display...", C::Display),
                       E::Item("&Restore defaults", C::RestoreDefaults),
                   }),
        E::Submenu("&Mode", {E::Item("&Display position", C::ModeDisplay, {}, true),
                             E::Item("&Zero find...", C::ModeZero, {}, true),
                             E::Item("&Tangents", C::ModeTangents, {}, true), E::Item("&Clear", C::ModeClear)}),
        E::Submenu("&Edit", {E::Item("&Undo", C::Undo, "Ctrl+Z"), E::Item("&Redo", C::Redo, "Ctrl+Shift+Z")}),
        E::Submenu("&View",
                   {E::Item("&Reset view", C::ResetView, "Ctrl+0"), E::Item("&Sample this view", C::SampleView),
                    E::Item("&Error against step size", C::ErrorAgainstStep, "Ctrl+Shift+E")}),
    };
    return menu;
}

}  // namespace kurvelon
