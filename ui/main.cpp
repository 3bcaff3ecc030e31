// Kurvelon: main().
#include <QApplication>

#include "platform/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kurvelon"));
    kurvelon::SetUpProcess();
    kurvelon::MainWindow window;
    window.show();
    return QApplication::exec();
}
