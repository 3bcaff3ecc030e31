#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cfenv>
#include <clocale>
#include <csignal>

namespace kurvelon {

void SetUpProcess() {
    std::setlocale(LC_NUMERIC, "C");
    // Failures give their IEEE values.
    fedisableexcept(FE_ALL_EXCEPT);
    // A save then fails with EFBIG instead of the program dying of SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
}

void InstallQtTranslations(const std::string& language) {
    if (language.empty()) return;
    // Owned by the application, so it lives as long as the texts it gives.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QLocale(QString::fromStdString(language)), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

QtSession::QtSession(int argc, char** argv, const std::string& name) : argc_(argc) {
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv);
    QCoreApplication::setApplicationName(QString::fromStdString(name));
    SetUpProcess();
}

QtSession::~QtSession() = default;

}  // namespace kurvelon
