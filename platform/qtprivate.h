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

#include "platform/window.h"

class QButtonGroup;
class QMenuBar;
class QPrinter;

namespace kurvelon {

class PrintJob;

namespace detail {

// Marks a platform call-back into application code. Windows destroyed while
// one is running are deleted when the outermost one ends, so a handler never
// runs on a deleted window.
class Dispatch {
public:
    Dispatch();
    ~Dispatch();
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
};

// Fixed fonts, so that output is reproducible: drawings use DejaVu Sans of
// kFontPixels (times the device scale); controls use its semi-condensed face
// of kDialogFontPixels, narrow enough for the labels that the dialog
// templates size in dialog units.
inline constexpr int kFontPixels = 13;
inline constexpr int kDialogFontPixels = 12;
QFont PlatformFont(int pixelSize);
QFont DialogFont();

inline QString ToQ(const std::string& s) { return QString::fromStdString(s); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }

// Takes a printer that is set up for output; starts the document.
std::unique_ptr<PrintJob> StartPrintJob(std::unique_ptr<QPrinter> printer);

}  // namespace detail

struct TWindow::Impl {
    struct Control {
        int id;
        ControlKind kind;
        QPointer<QWidget> widget;
    };

    TWindow* self = nullptr;
    QPointer<QWidget> frame;
    QPointer<QWidget> canvas;  // the client area
    QPointer<QMenuBar> menuBar;
    QPointer<QButtonGroup> radioGroup;  // group the next radio button joins
    std::vector<TWindow*> children;                // open children, oldest first
    std::vector<std::unique_ptr<TWindow>> owned;  // those made with MakeChild
    std::map<int, std::function<void(int)>> handlers;
    std::vector<Control> controls;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::vector<std::function<void()>> onDestroyed;
    int paintCount = 0;
    bool painting = false;
    bool destroyed = false;
    bool erase = true;

    const Control* Find(int id) const;
    const Control* FindButton(int id) const;
    int MenuBarHeight() const;
    void Layout();
    void Detach();
};

// Lets the platform's own code reach a window's Qt side and its protected
// handlers.
struct WindowAccess {
    using Impl = TWindow::Impl;
    static Impl& Of(const TWindow& w) { return *w.impl_; }
    static void Paint(TWindow& w, DC& dc, const Rect& r) { w.Paint(dc, r); }
    static void LButtonDown(TWindow& w, int x, int y) { w.WMLButtonDown(x, y); }
    static void LButtonUp(TWindow& w, int x, int y) { w.WMLButtonUp(x, y); }
    static void RButtonDown(TWindow& w, int x, int y) { w.WMRButtonDown(x, y); }
    static void MouseMove(TWindow& w, int x, int y) { w.WMMouseMove(x, y); }
    static void CloseFromFrame(TWindow& w) { w.CloseFromFrame(); }
    // All windows that are open (made and not yet destroyed), oldest first.
    static const std::vector<TWindow*>& Open();
};

}  // namespace kurvelon
