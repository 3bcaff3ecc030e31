/*
 * Plots a borrowed iteration path and replaces its text summary whenever the path is handed over.
 */
#include "ui/cobweb_window.h"
#include "expr/tr.h"

#include "app/plot_summary.h"

namespace kurvelon {

CobwebWindow::CobwebWindow(QWidget* parent) : PlotWidget(parent) {
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Tr("Kurvelon: Fix-point cobweb")));
    resize(kWidth, kHeight);
    SetSummary(SummarizeCobweb(nullptr));
}

void CobwebWindow::SetPath(const IterationPath* path) {
    // Only the pointer is kept, so the path must outlive it; null draws no cobweb.
    path_ = path;
    SetSummary(SummarizeCobweb(path));
    Redraw();
}

void CobwebWindow::Draw(DC& dc, const Rect& area) {
    if (path_) DrawCobweb(*path_, dc, area);
}

}  // namespace kurvelon
