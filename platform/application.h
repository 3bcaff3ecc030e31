// TApplication: starts the Qt application, keeps numbers in the "C" locale
// and floating-point exceptions masked, makes the main window and runs the
// event loop until the main window has gone.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/window.h"

namespace kurvelon {

// What every program of Kurvelon sets before it starts Qt's application:
// numbers written and read with '.', whatever the user's locale; no
// floating-point operation traps; a file-size limit fails a save instead of
// killing the program (and the user's unsaved work).
void SetUpProcess();

class TApplication {
public:
    // Uses the process's QApplication when there is one already (tests).
    TApplication(int argc, char** argv, const std::string& name);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Makes the main window, with SetMainWindow.
    virtual void InitMainWindow() = 0;

    // InitMainWindow, show the main window, run the event loop until the
    // main window is destroyed; returns the exit status.
    int Run();

    // Runs fn later from the event loop. Prefer TWindow::PostCall, which
    // drops the call when its window has gone.
    static void PostCall(std::function<void()> fn);

    const std::string& Name() const { return name_; }
    TWindow* MainWindow() const { return main_.get(); }

protected:
    void SetMainWindow(std::unique_ptr<TWindow> window);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::unique_ptr<TWindow> main_;
};

}  // namespace kurvelon
