/*
 * Shows an iteration path it only borrows: each SetPath stores the pointer and redraws, and
 * painting draws nothing while it is null.
 */
#include "ui/cobweb.h"

namespace kurvelon {

TCobwebWindow::TCobwebWindow(TWindow* parent) : TWindow(parent, "Kurvelon: Fix-point cobweb") {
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


}  // namespace kurvelon
