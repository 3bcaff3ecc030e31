// Platform-internal: the Qt side of the windows, shared by the platform's
// .cpp files. Application code never includes this header.
#pragma once
#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/window.h"

class QAction;
class QButtonGroup;
class QLabel;
class QMenuBar;
class QToolBar;
class QPainter;
class QPrinter;

namespace kurvelon {

class PrintJob;

namespace detail {

// Fixed fonts, so that output is reproducible: drawings use DejaVu Sans of
// kFontPixels (times the device scale); the controls of plain windows, placed
// in pixels, use its semi-condensed face of kDialogFontPixels. Dialogs laid
// out by FormDialog take the desktop's font instead.
inline constexpr int kFontPixels = 13;
inline constexpr int kDialogFontPixels = 12;
QFont PlatformFont(int pixelSize);
QFont DialogFont();

// The width a top-level window needs for `caption` in its title bar: the
// text in a bold face of the application font (as window managers commonly
// draw it) and room for the frame's icon and buttons.
int CaptionRoom(const QString& caption);

inline QString ToQ(const std::string& s) { return QString::fromStdString(s); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }

// Takes a printer that is set up for output; starts the document.
std::unique_ptr<PrintJob> StartPrintJob(std::unique_ptr<QPrinter> printer);

// The one way a picture is drawn, for the exports and the printer alike: a
// white width x height area and `draw` on an antialiased QtDC of one device
// pixel per picture pixel, under the painter's transformation.
void DrawPicture(QPainter& painter, int width, int height, const DrawFunction& draw);

}  // namespace detail

// What a window's top-level Qt widget knows of its TWindow: the window while
// it is open, and the window itself when the widget owns it (made with
// MakeChild), so that deleting the widget deletes the window.
class FrameLink {
public:
    virtual ~FrameLink() = default;
    TWindow* linked = nullptr;  // null once the window is destroyed
    std::unique_ptr<TWindow> owned;     // set for windows made with MakeChild
};

// The open TWindow a widget belongs to, or null.
TWindow* WindowOfWidget(const QWidget* widget);

struct TWindow::Impl {
    struct Control {
        int id;
        ControlKind kind;
        QPointer<QWidget> widget;
    };

    TWindow* self = nullptr;
    QPointer<QWidget> frame;   // a QMainWindow, or a QDialog for dialogs
    QPointer<QWidget> canvas;  // the client area
    QPointer<QMenuBar> menuBar;  // a host's
    QPointer<QButtonGroup> radioGroup;  // group the next radio button joins
    std::vector<TWindow*> children;  // open children, oldest first
    std::map<int, std::function<void(int)>> handlers;
    std::vector<Control> controls;
    std::vector<std::function<void()>> onDestroyed;  // the platform's own
    std::vector<std::function<void()>> watchers;     // OnDestroyed's
    unsigned long long serial = 0;  // order of making
    int executing = 0;            // modal loops running for this window
    bool ownedByFrame = false;
    bool destroyed = false;
    bool borrowed = false;  // a host's frame: never hidden or deleted here

    const Control* Find(int id) const;
    const Control* FindButton(int id) const;
    FrameLink* Link() const;
    void Layout();
    void Detach();
    void ScheduleDelete();
};

// Lets the platform's own code reach a window's Qt side and its protected
// hooks.
struct WindowAccess {
    using Impl = TWindow::Impl;
    static Impl& Of(const TWindow& w) { return *w.impl_; }
    static void CloseFromFrame(TWindow& w) { w.CloseFromFrame(); }
};

}  // namespace kurvelon
