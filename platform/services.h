// Services: the standard dialogs and the help viewer the program uses
// (message box, one-line input box, file open and save, printing). The
// program asks GetServices(); it is the real Qt implementation unless a test
// installs another one (ScriptedServices) with ScopedServices.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/export.h"
#include "toolkit/dc.h"
#include "toolkit/geometry.h"

class QWidget;

namespace kurvelon {

// SaveDiscardCancel: the prompt before unsaved work is lost; Escape and the
// box's close button answer Cancel.
enum class MsgButtons { OK, YesNo, SaveDiscardCancel };
// The button a message box was left with.
enum class MsgAnswer { Ok, Yes, No, Save, Discard, Cancel };

// A kind of file the file dialogs offer: its name and its patterns, e.g.
// {"Point files", "*.PTS"}. The patterns are offered in either case.
struct FileFilter {
    std::string name;
    std::string patterns;  // blank-separated
};
enum class MsgIcon { None, Warning, Question, Information };

// One printed page. End() (or destruction) ends the page and the document.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // {0, 0, width, height} of the printable area, in device pixels.
    virtual Rect PageRect() const = 0;
    // Draws a picture laid out at width x height pixels, exactly as an
    // export of that size draws it, scaled to fill the printable area as far
    // as its aspect ratio allows, centred across the page at its top.
    // Returns where it went on the page (device pixels; empty when nothing
    // was drawn).
    virtual Rect DrawPicture(int width, int height, const DrawFunction& draw) = 0;
    virtual void End() = 0;
};

// Feedback on long work done on the program's one thread: the work calls
// Update now and then; the monitor keeps the window responsive, shows a
// progress dialog with a Cancel button once the work has taken half a second,
// and answers false from then on when the user cancelled (Cancel or Escape).
// While it exists, input to the program's other windows waits.
class ProgressMonitor {
public:
    virtual ~ProgressMonitor() = default;
    // fraction: 0 … 1 of the work done, or negative when unknown.
    virtual bool Update(double fraction) = 0;
    virtual bool Cancelled() const = 0;
};

class Services {
public:
    virtual ~Services() = default;

    // Modal; answers Ok for an OK box, Yes or No for a Yes/No box, Save,
    // Discard or Cancel for a Save/Discard/Cancel box.
    // `fixedPitch` shows the text in a fixed-pitch font, so that the columns
    // of a report line up.
    virtual MsgAnswer MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                 MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                                 bool fixedPitch = false) = 0;
    // An OK box with a check box labelled `checkLabel` under the text; the
    // box starts from `checked` and leaves the user's choice in it.
    virtual void MessageBoxWithCheck(QWidget* owner, const std::string& text, const std::string& caption,
                                     const std::string& checkLabel, bool& checked) = 0;
    // Modal one-line input, starting from `text`; on OK stores what was
    // entered (at most maxChars - 1 characters) in `text` and returns true.
    virtual bool InputBox(QWidget* owner, const std::string& caption, const std::string& prompt, std::string& text,
                          int maxChars) = 0;
    // File dialogs offering the files of `filter` and all files; nullopt
    // when cancelled.
    virtual std::optional<std::string> FileOpen(QWidget* owner, const FileFilter& filter) = 0;
    virtual std::optional<std::string> FileSave(QWidget* owner, const FileFilter& filter) = 0;
    // The print dialog, then a document called `docName`; null when cancelled.
    virtual std::unique_ptr<PrintJob> BeginPrint(QWidget* owner, const std::string& docName) = 0;
    // Starts watching long work titled `caption`, described by `label`.
    virtual std::unique_ptr<ProgressMonitor> BeginProgress(QWidget* owner, const std::string& caption,
                                                           const std::string& label) = 0;
    // Opens the help viewer at `url` (e.g. "qrc:/help/index.html"), or raises
    // it when it is open already; HelpQuit closes it.
    virtual void HelpShow(QWidget* owner, const std::string& url) = 0;
    virtual void HelpQuit() = 0;
    virtual bool HelpIsOpen() const = 0;
};

Services& GetServices();
// The services with the real Qt dialogs, whatever is installed.
Services& QtDialogServices();

// Installs `services` as the current ones for its lifetime.
class ScopedServices {
public:
    explicit ScopedServices(Services& services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services* previous_;
};

// A saved file's path with the filter's first extension added when the
// name has none: "run" with "*.PTS" gives "run.pts" (lower case, as the
// patterns are offered in either case). A pattern without one ("*") adds
// nothing.
std::string WithFilterExtension(const std::string& path, const FileFilter& filter);

// The file a print job named `docName` is offered to print into where no
// printer is installed: the name with the characters a file name cannot
// hold, or that shells trip on, as '_' (a function's "1/t" gives "1_t"), at
// most 100 bytes, and ".pdf"; "Kurvelon.pdf" for an empty name.
std::string PrintFileName(const std::string& docName);

// The Qt file-dialog filter text: {"Point files", "*.PTS"} gives
// "Point files (*.PTS *.pts);;All files (*)".
std::string FileFilterFor(const FileFilter& filter);

}  // namespace kurvelon
