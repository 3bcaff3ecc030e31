// Kurvelon: main().
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/version.h"
#include "expr/tr.h"
#include "platform/application.h"
#include "ui/main_window.h"
#include "ui/startup.h"

// Returns 0 after printing the version, 2 for arguments that cannot be used, and otherwise the
// event loop's exit code.
int main(int argc, char** argv) {
    // --version needs no display: it is answered before Qt starts.
    if (kurvelon::ParseDesktopArguments(std::vector<std::string>(argv + 1, argv + argc)).version) {
        std::cout << kurvelon::VersionLine("kurvelon") << "\n";
        return 0;
    }
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    QCoreApplication::setApplicationName(QStringLiteral("Kurvelon"));
    kurvelon::SetUpProcess();
    kurvelon::SetUpMessages();
    kurvelon::InstallQtTranslations(kurvelon::MessageLanguage());
    // Parsed again because argc and argv have shrunk: with "-style fusion" given, the first pass
    // saw both words, this one neither. That is why only this pass checks for an error.
    const kurvelon::DesktopArguments arguments =
        kurvelon::ParseDesktopArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.error) {
        std::cerr << *arguments.error << "\n";
        return 2;
    }
    // Held in a local so that it lives until exec returns.
    const auto window = kurvelon::StartMainWindow(arguments);
    return QApplication::exec();
}
