#include "platform/application.h"

#include <QApplication>
#include <QTimer>
#include <cfenv>
#include <csignal>
#include <clocale>

#include "platform/qtprivate.h"

namespace kurvelon {

void SetUpProcess() {
    // Qt takes the process locale from the environment; numbers are always
    // written and read with '.'.
    std::setlocale(LC_NUMERIC, "C");
    // No floating-point operation may trap: failures give their IEEE values.
    fedisableexcept(FE_ALL_EXCEPT);
    // A file-size limit makes a save fail with EFBIG instead of killing the
    // program with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
}

struct TApplication::Impl {
    int argc;
    std::unique_ptr<QApplication> app;
};

TApplication::TApplication(int argc, char** argv, const std::string& name) : impl_(new Impl{argc, nullptr}), name_(name) {
    if (!QApplication::instance()) impl_->app = std::make_unique<QApplication>(impl_->argc, argv);
    QCoreApplication::setApplicationName(detail::ToQ(name));
    SetUpProcess();
}

TApplication::~TApplication() {
    if (main_) main_->Destroy();
    main_.reset();
}

void TApplication::SetMainWindow(std::unique_ptr<TWindow> window) {
    if (main_) main_->Destroy();
    main_ = std::move(window);
}

int TApplication::Run() {
    InitMainWindow();
    if (!main_) return 1;
    QApplication::setQuitOnLastWindowClosed(false);
    WindowAccess::Of(*main_).onDestroyed.push_back([] { QCoreApplication::exit(0); });
    main_->Show();
    const int status = main_->IsDestroyed() ? 0 : QApplication::exec();
    main_->Destroy();
    main_.reset();
    return status;
}

void TApplication::PostCall(std::function<void()> fn) {
    QTimer::singleShot(0, qApp, std::move(fn));
}

}  // namespace kurvelon
