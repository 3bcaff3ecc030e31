// Kurvelon: the application object and main().
#include "ui/mywindow.h"
#include "platform/application.h"

namespace kurvelon {

class TMyApp : public TApplication {
public:
    using TApplication::TApplication;
    void InitMainWindow() override { SetMainWindow(std::make_unique<TMyWindow>(nullptr, Name())); }
};

}  // namespace kurvelon

int main(int argc, char** argv) {
    kurvelon::TMyApp app(argc, argv, "Kurvelon");
    return app.Run();
}
