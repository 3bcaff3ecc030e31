// Starting Qt for a program of Kurvelon: the process set up first, then the
// application object the windows and the drawing into files need.
#pragma once
#include <memory>
#include <string>

class QApplication;

namespace kurvelon {

// What every program of Kurvelon sets once Qt's application exists (Qt
// takes the locale from the environment when it starts): numbers written
// and read with '.', whatever the user's locale; no floating-point
// operation traps; a file-size limit fails a save instead of killing the
// program (and the user's unsaved work).
void SetUpProcess();

// Qt's own texts (the buttons of its standard dialogs, the file dialogs) in
// `language` ("de"), from the qtbase catalogue Qt is installed with; nothing
// for an empty language or one Qt has no catalogue of.
void InstallQtTranslations(const std::string& language);

// Qt's application for a program that draws without windows (the batch
// tool's pictures), made unless the process has one already (tests), named
// `name`, with the process set up.
class QtSession {
public:
    QtSession(int argc, char** argv, const std::string& name);
    ~QtSession();
    QtSession(const QtSession&) = delete;
    QtSession& operator=(const QtSession&) = delete;

private:
    int argc_;
    std::unique_ptr<QApplication> app_;
};

}  // namespace kurvelon
