// The GUI tests run with a real QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "expr/tr.h"

namespace {

// The offscreen platform reports every window operation it lacks; those
// notes say nothing about the tests.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (msg.startsWith("This plugin does not support")) return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    // No display needed, also when the test list is collected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    // Settings a test forgets to redirect go to a test location, never to
    // the user's own configuration.
    QStandardPaths::setTestModeEnabled(true);
#ifndef KURVELON_TEST_KEEPS_LANGUAGE
    // The tests read the program's English texts, whatever language the
    // developer's environment asks for; the locale's other categories stay.
    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        setenv("LANG", all, 1);
        unsetenv("LC_ALL");
    }
    unsetenv("LANGUAGE");
    setenv("LC_MESSAGES", "C", 1);
#endif
    QApplication app(argc, argv);
    // A locale asked for but not installed would fall back to C unnoticed.
    const char* wanted = std::getenv("LC_ALL");
    if (!wanted || !*wanted) wanted = std::getenv("LANG");
    if (wanted && *wanted && !std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr, "locale %s is not installed (scripts/install-deps.sh makes de_DE.UTF-8)\n", wanted);
        return 1;
    }
    // The messages in the language the environment asks for (LANGUAGE=de
    // for the German run), from the build tree's catalogues.
    kurvelon::SetUpMessages();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
