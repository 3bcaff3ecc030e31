/*
 * Holds the whole menu bar as one constant tree of entries, built when MainMenu is first called. A
 * reader walks it from the top and looks at an entry's kind before anything else: only a Command
 * entry has a meaningful command, since sub-menus and the recent-files entry carry Command::Open
 * as a filler. The order of the entries here is the order in which a reader meets them.
 */
#include "app/main_menu.h"

#include "expr/tr.h"

namespace kurvelon {

const std::vector<MenuEntry>& MainMenu() {
    using E = MenuEntry;
    using C = Command;
    // Labels are only marked with N_, not translated, so whoever shows them has to pass them
    // through Tr. Within each list of siblings the '&' letters differ, and no shortcut occurs
    // twice; a new entry should keep to both. The {} before true in the Mode entries skips the
    // shortcut to reach the checkable flag. Clear lacks that flag, being an action and not a mode
    // that stays in effect.
    static const std::vector<MenuEntry> menu = {
        E::Submenu(N_("&File"),
                   {
                       E::Item(N_("&Open..."), C::Open, "Ctrl+O"),
                       E::RecentFiles(N_("Recent &files")),
                       E::Submenu(N_("&Save"), {E::Item(N_("&Function..."), C::SaveFunction, "Ctrl+S"),
                                                E::Item(N_("&Derivative..."), C::SaveDerivative),
                                                E::Item(N_("&Integral..."), C::SaveIntegral),
                                                E::Item(N_("&Zero find sequence..."), C::SaveZeroSequence)}),
                       E::Submenu(N_("&Print"), {E::Item(N_("&Drawing..."), C::PrintDrawing, "Ctrl+P")}),
                       E::Item(N_("&Export drawing..."), C::ExportDrawing, "Ctrl+E"),
                       E::Item(N_("&Quit"), C::Quit, "Ctrl+Q"),
                   }),
        E::Submenu(N_("&Help"), {E::Item(N_("&Contents"), C::HelpContents, "F1"),
                                 E::Item(N_("&Exercises..."), C::Exercises), E::Item(N_("&About Kurvelon"), C::About)}),
        E::Submenu(N_("&Setup"),
                   {
                       E::Submenu(N_("&Function"), {E::Item(N_("&General..."), C::DefineFunction),
                                                    E::Item(N_("&Square wave..."), C::SquareWave),
                                                    E::Item(N_("&Triangular wave..."), C::TriangularWave)}),
                       E::Item(N_("Sampling &Interval..."), C::SamplingInterval),
                       E::Submenu(N_("&Axes limits"),
                                  {E::Item(N_("&t-axis..."), C::TAxis), E::Item(N_("&y-axis..."), C::YAxis),
                                   E::Item(N_("&F-axis..."), C::FAxis)}),
                       E::Item(N_("&Display..."), C::Display),
                       E::Item(N_("&Restore defaults"), C::RestoreDefaults),
                   }),
        E::Submenu(N_("&Mode"),
                   {E::Item(N_("&Display position"), C::ModeDisplay, {}, true),
                    E::Item(N_("&Zero find..."), C::ModeZero, {}, true),
                    E::Item(N_("&Tangents"), C::ModeTangents, {}, true), E::Item(N_("&Clear"), C::ModeClear)}),
        E::Submenu(N_("&Edit"),
                   {E::Item(N_("&Undo"), C::Undo, "Ctrl+Z"), E::Item(N_("&Redo"), C::Redo, "Ctrl+Shift+Z")}),
        E::Submenu(N_("&View"),
                   {E::Item(N_("&Reset view"), C::ResetView, "Ctrl+0"), E::Item(N_("&Sample this view"), C::SampleView),
                    E::Item(N_("&Error against step size"), C::ErrorAgainstStep, "Ctrl+Shift+E")}),
    };
    return menu;
}

}  // namespace kurvelon
