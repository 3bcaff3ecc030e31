#include "ui/cobweb.h"

namespace kurvelon {

TCobwebWindow::TCobwebWindow(TWindow* parent, TCobwebWindow** slot)
    : TWindow(parent, "Kurvelon: Fix-point cobweb"), slot_(slot) {
    Resize(kWidth, kHeight);
    SetResizable(true);
}

void TCobwebWindow::SetPath(const IterationPath* path) {
    path_ = path;
    ReDraw();
}

void TCobwebWindow::Paint(DC& dc, const Rect& client) {
    if (path_) DrawCobweb(*path_, dc, client);
}

}  // namespace kurvelon

namespace kurvelon {

void TCobwebWindow::WMDestroy() {
    if (slot_ && *slot_ == this) *slot_ = nullptr;
    path_ = nullptr;
    TWindow::WMDestroy();
}

}  // namespace kurvelon
