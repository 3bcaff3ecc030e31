// The main window's file commands: open (also a dropped file and the recent
// files), save, export, print, help and the exercises window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <fstream>
#include <sstream>
#include <new>

#include "app/pointfile.h"
#include "app/safesave.h"
#include "app/version.h"
#include "platform/export.h"
#include "platform/services.h"
#include "platform/store.h"
#include "ui/exercise_window.h"
#include "ui/main_window.h"
#include "expr/tr.h"

namespace kurvelon {

namespace {
// Serves twice: as the filter the file dialogs are given, and as the value file_name_ holds until
// the chosen path replaces it.
constexpr const char* kPointPattern = "*.PTS";

// The help pages in the language of the messages where they are written in
// it (ui/help/LANGUAGE/), else the English ones.
std::string HelpContents() {
    const std::string language = MessageLanguage();
    // The same page has two spellings: QFile wants ":/help/...", while the returned address starts
    // with "qrc:/help/...". With the language "de" it tests ":/help/de/index.html" and returns
    // "qrc:/help/de/index.html". An empty language goes straight to the English page.
    if (!language.empty() && QFile::exists(QString::fromStdString(":/help/" + language + "/index.html")))
        return "qrc:/help/" + language + "/index.html";
    return "qrc:/help/index.html";
}
}  // namespace

std::string MainWindow::FileTitle(const std::string& path) {
    // Only '/' separates: "/data/a.PTS" gives "a.PTS", a bare name comes back whole, and a path
    // ending in '/' gives an empty title.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> MainWindow::RecentFiles() const {
    std::vector<std::string> files;
    std::istringstream in(GetStore().Get(kKeyRecent).value_or(""));
    // The stored text holds one path per line, newest first. Empty lines are skipped without
    // counting towards the limit, and a missing key gives an empty list.
    for (std::string line; std::getline(in, line) && files.size() < kRecentFiles;)
        if (!line.empty()) files.push_back(line);
    return files;
}

void MainWindow::AddRecent(const std::string& path) {
    std::vector<std::string> files = RecentFiles();
    // Erasing before inserting moves a known path to the front instead of listing it twice: A, B,
    // C becomes C, A, B when C is opened. Paths are compared as text, so two spellings of one file
    // make two entries.
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > kRecentFiles) files.resize(kRecentFiles);
    std::string joined;
    for (const std::string& f : files) joined += f + "\n";
    GetStore().Set(kKeyRecent, joined);
    FillRecentFiles();
}

void MainWindow::OpenRecent(std::size_t index) {
    const std::vector<std::string> files = RecentFiles();
    // The list is read afresh from the store, so an index beyond its end is ignored before the
    // mode or file_name_ changes.
    if (index >= files.size()) return;
    ClearModeIfActive();
    file_name_ = files[index];
    LoadFile();
}

namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    // Qt delivers the drop only if the drag was accepted here. The file's kind is not looked at;
    // LoadFile reports a file it can't read as points.
    if (!LocalFiles(e->mimeData()).empty()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
    const std::vector<std::string> paths = LocalFiles(e->mimeData());
    if (paths.empty()) return;
    e->acceptProposedAction();
    // The window shows one function, so of several dropped files only the first is opened.
    OpenFile(paths.front());
}

void MainWindow::OpenFile(const std::string& path) {
    ClearModeIfActive();
    file_name_ = path;
    LoadFile();
}

// ---- files, printing, help ----

void MainWindow::FileOpen() {
    // Comes before the dialog, so the mode ends even when the user then cancels.
    ClearModeIfActive();
    file_name_ = kPointPattern;
    auto path = GetServices().FileOpen(this, {N_("Point files"), file_name_});
    if (!path) return;
    file_name_ = *path;
    LoadFile();
}

// Takes its path from file_name_, which callers set first. The points are read into a separate
// result, so the function map stays untouched until cancelling and refusal are ruled out.
void MainWindow::LoadFile() {
    // A large file shows its progress after a moment and can be cancelled;
    // a cancelled load leaves the current function as it was.
    auto monitor = GetServices().BeginProgress(this, Tr("Opening"), cformat_any(Tr("Reading %s"), file_name_.c_str()));
    PointFileResult file = ReadPointFile(file_name_, [&monitor](double fraction) { return monitor->Update(fraction); });
    // Ends the progress display before a refusal's message can appear.
    monitor.reset();
    if (file.cancelled) return;
    if (file.refusal) {
        ShowMessage(*file.refusal, true);
        return;
    }
    // Must precede DefineFunc, since the snapshot has to hold the old function, and follows the
    // early returns so that a cancelled or refused file adds no undo step.
    RecordUndo();
    view_.Reset();
    // The function map's arrays for a huge list may not fit: then the
    // previous function comes back whole.
    SampledFunction previous = *map_;
    try {
        map_->DefineFunc(file.points);
        file_title_ = FileTitle(file_name_);
        AddRecent(file_name_);
        FuncChange();
    } catch (const std::bad_alloc&) {
        *map_ = std::move(previous);
        ShowMessage(msg::kFileTooBig, true);
        ReDraw();
    }
}

void MainWindow::SaveCurve(SavedCurve tosave) {
    // Asked before the dialog opens, so the user never picks a name for a curve that can't be
    // saved.
    if (auto refusal = SaveRefusal(*map_, settings_, tosave)) {
        ShowMessage(*refusal);
        return;
    }
    SaveFile(CollectCurve(*map_, tosave));
}

void MainWindow::SaveZeroSequence() {
    if (auto refusal = SaveZeroRefusal(*map_)) {
        ShowMessage(*refusal);
        return;
    }
    SaveFile(CollectZeroSequence(*map_));
}

void MainWindow::SaveFile(const PointList& points) {
    file_name_ = kPointPattern;
    auto path = GetServices().FileSave(this, {N_("Point files"), file_name_});
    if (!path) return;
    file_name_ = *path;
    std::string why;
    if (!WritePointFile(file_name_, points, &why)) {
        ShowMessage(Message(WriteErrorText(why), Tr(msg::kWriteError.caption)));
        return;
    }
    // Reached only after a successful write: a cancelled or failed save leaves the unsaved mark as
    // it was.
    dirty_ = false;
    AddRecent(file_name_);
}

bool MainWindow::ExportDrawing(const std::string& path, std::string* error) {
    const Rect client = PlotRect();
    std::string bytes;
    // The picture is rendered into memory first, so a failed rendering returns before anything is
    // saved to the path.
    if (!RenderPicture(
            path, client.Width(), client.Height(), [this](DC& dc, const Rect& area) { Draw(dc, area); }, &bytes, error))
        return false;
    std::string why;
    if (SaveBytesSafely(path, bytes, &why)) return true;
    // The caller may pass null for error and learn of the failure from the return value alone.
    if (error) *error = WriteErrorText(why);
    return false;
}

void MainWindow::ExportCommand() {
    const FileFilter drawings{N_("Drawings"), "*.png *.svg *.pdf"};
    auto path = GetServices().FileSave(this, drawings);
    if (!path) return;
    std::string error;
    if (!ExportDrawing(*path, &error)) ShowMessage(Message(error, Tr(msg::kExportErrorCaption)));
}

void MainWindow::PrintDrawing() {
    const std::string name = DocumentName();
    auto job = GetServices().BeginPrint(this, name.empty() ? "Kurvelon" : name);
    if (!job) return;
    // The picture the window shows, laid out at the window's size as an
    // export is, and scaled whole onto the page.
    const Rect client = PlotRect();
    job->DrawPicture(client.Width(), client.Height(), [this](DC& dc, const Rect& area) { Draw(dc, area); });
    job->End();
}

void MainWindow::Help() { GetServices().HelpShow(this, HelpContents()); }

void MainWindow::About() { GetServices().MessageBox(this, AboutText(), AboutCaption()); }

void MainWindow::ShowExercises() {
    // A closed window awaiting deletion counts as gone here, so it is replaced by a new one rather
    // than reused.
    if (!ExercisesWindow()) {
        exercises_ = new ExerciseWindow(this);
        ShowBeside(*exercises_);
    }
    // Runs for a window already open too, bringing it to the current exercise.
    exercises_->ShowExercise(problem_);
}

}  // namespace kurvelon
