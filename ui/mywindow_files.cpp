// The main window's file commands: open (also a dropped file and the recent
// files), save, export, print, help and the exercises window.
#include <fstream>
#include <new>

#include "app/pointfile.h"
#include "app/safesave.h"
#include "platform/export.h"
#include "platform/services.h"
#include "platform/store.h"
#include "ui/exercisewind.h"
#include "ui/mywindow.h"

namespace kurvelon {

namespace {
constexpr const char* kHelpContents = "qrc:/help/index.html";
constexpr const char* kPointPattern = "*.PTS";
}  // namespace

// Everything after the last slash is the title, so "data/run.PTS" gives "run.PTS". A path with no
// slash comes back whole, and one ending in a slash gives an empty title.
std::string TMyWindow::FileTitle(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The store keeps the list as one string with a path per line, newest first. A missing key reads
// as an empty list, blank lines are skipped, and reading stops once kRecentFiles paths are
// collected.
std::vector<std::string> TMyWindow::RecentFiles() const {
    std::vector<std::string> files;
    std::istringstream in(GetStore().Get(kKeyRecent).value_or(""));
    for (std::string line; std::getline(in, line) && files.size() < kRecentFiles;)
        if (!line.empty()) files.push_back(line);
    return files;
}

void TMyWindow::AddRecent(const std::string& path) {
    std::vector<std::string> files = RecentFiles();
    // Removing the path before putting it in front makes a reopened file move up instead of
    // appearing twice: adding C to A, B, C gives C, A, B.
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > kRecentFiles) files.resize(kRecentFiles);
    std::string joined;
    for (const std::string& f : files) joined += f + "\n";
    GetStore().Set(kKeyRecent, joined);
    RebuildMenu();
}

// The index counts from the newest file, 0. The list is read afresh from the store, and an index
// past its end is ignored.
void TMyWindow::OpenRecent(int index) {
    const std::vector<std::string> files = RecentFiles();
    if (index < 0 || index >= static_cast<int>(files.size())) return;
    ClearModeIfActive();
    FileName = files[static_cast<std::size_t>(index)];
    OpenFile();
}

TMyWindow::~TMyWindow() {
    // The dialogs and the Fourier window call back into this window when they
    // go, so they go first, while everything they may touch still exists.
    MyFTWindow = nullptr;
    // The slots are emptied before the children go, so the callbacks set by ForgetWhenDestroyed
    // find no match and do nothing.
    AFunDialog = nullptr;
    MyCobwebWindow = nullptr;
    MyExerciseWindow = nullptr;
    for (TWindow* child : Children()) child->Destroy();
    MyFmap.reset();
    GetServices().HelpQuit();
}

// Only the first of several dropped files is opened; an empty drop leaves the mode and the
// function alone.
void TMyWindow::WMDropFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    ClearModeIfActive();
    FileName = paths.front();
    OpenFile();
}

// ---- files, printing, help ----

void TMyWindow::CMFileOpen() {
    if (mode != MODE_NONE) SendCommand(CM_MODECLEAR);
    FileName = kPointPattern;
    auto path = GetServices().FileOpen(this, {"Point files", FileName});
    if (!path) return;
    FileName = *path;
    OpenFile();
}

void TMyWindow::OpenFile() {
    // A large file shows its progress after a moment and can be cancelled;
    // a cancelled load leaves the current function as it was.
    auto monitor = GetServices().BeginProgress(this, "Opening", "Reading " + FileName);
    PointFileResult file =
        ReadPointFile(FileName, [&monitor](double fraction) { return monitor->Update(fraction); });
    // The progress display goes before any message box can open.
    monitor.reset();
    if (file.cancelled) return;
    if (file.refusal) {
        ShowMessage(*file.refusal, 1);
        return;
    }
    // Undo is recorded only after the file has been read, so a cancelled or refused load adds no
    // undo step.
    RecordUndo();
    view_.Reset();
    // The function map's arrays for a huge list may not fit: then the
    // previous function comes back whole.
    Fmap previous = *MyFmap;
    try {
        MyFmap->DefineFunc(file.points);
        // The title and the recent list change only once DefineFunc has taken the points.
        file_title_ = FileTitle(FileName);
        AddRecent(FileName);
        FuncChange();
    } catch (const std::bad_alloc&) {
        *MyFmap = std::move(previous);
        ShowMessage(msg::kFileTooBig, 1);
        ReDraw();
    }
}

void TMyWindow::SaveSomething(SavedCurve tosave) {
    if (auto refusal = SaveRefusal(*MyFmap, TheSettings, tosave)) {
        ShowMessage(*refusal);
        return;
    }
    SaveFile(CollectCurve(*MyFmap, tosave));
}

void TMyWindow::CMSaveZeroFind() {
    if (auto refusal = SaveZeroRefusal(*MyFmap)) {
        ShowMessage(*refusal);
        return;
    }
    SaveFile(CollectZeroSequence(*MyFmap));
}

void TMyWindow::SaveFile(const TPointArray& points) {
    FileName = kPointPattern;
    auto path = GetServices().FileSave(this, {"Point files", FileName});
    if (!path) return;
    FileName = *path;
    std::string why;
    if (!WritePointFile(FileName, points, &why)) {
        ShowMessage(Message(WriteErrorText(why), msg::kWriteError.caption));
        return;
    }
    IsDirty = 0;
    AddRecent(FileName);
}

bool TMyWindow::ExportDrawing(const std::string& path, std::string* error) {
    const Rect client = GetClientRect();
    std::string bytes;
    if (!RenderPicture(
            path, client.Width(), client.Height(), [this](DC& dc, const Rect& area) { Draw(area, dc); }, &bytes,
            error))
        return false;
    std::string why;
    if (SaveBytesSafely(path, bytes, &why)) return true;
    if (error) *error = WriteErrorText(why);
    return false;
}

void TMyWindow::CMExportDrawing() {
    const FileFilter drawings{"Drawings", "*.png *.svg *.pdf"};
    auto path = GetServices().FileSave(this, drawings);
    if (!path) return;
    std::string error;
    if (!ExportDrawing(*path, &error)) ShowMessage(Message(error, msg::kExportErrorCaption));
}

void TMyWindow::CMPrintDrawing() {
    const std::string name = DocumentName();
    auto job = GetServices().BeginPrint(this, name.empty() ? "Kurvelon" : name);
    if (!job) return;
    // The picture the window shows, laid out at the window's size as an
    // export is, and scaled whole onto the page.
    const Rect client = GetClientRect();
    job->DrawPicture(client.Width(), client.Height(), [this](DC& dc, const Rect& area) { Draw(area, dc); });
    job->End();
}

void TMyWindow::CMHelp() { GetServices().HelpShow(this, kHelpContents); }

void TMyWindow::CMExercises() {
    // The window is made once and reused while it is open. Closing it empties the pointer through
    // ForgetWhenDestroyed, so the next command makes a new one.
    if (!MyExerciseWindow) {
        MyExerciseWindow = MakeChild<TExerciseWindow>();
        ForgetWhenDestroyed(MyExerciseWindow);
        ShowBeside(*MyExerciseWindow);
    }
    MyExerciseWindow->ShowExercise(MyProblem);
}

}  // namespace kurvelon
