/*
 * Shows one step study in a window of its own. SetStudy stores the study, gives the plot its
 * summary and asks for a redraw. The nested Plot keeps no copy but paints from the window's
 * study_, so that member must be replaced before the other two calls.
 */
#include "ui/step_error_window.h"

#include "app/plot_summary.h"
#include "expr/tr.h"

namespace kurvelon {

class StepErrorWindow::Plot : public PlotWidget {
public:
    explicit Plot(StepErrorWindow& window) : PlotWidget(&window), window_(window) {}

protected:
    void Draw(DC& dc, const Rect& area) override { PaintStepStudy(window_.study_, dc, area); }

private:
    StepErrorWindow& window_;
};

StepErrorWindow::StepErrorWindow(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    // Closing deletes the object, so a plain pointer kept elsewhere would dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Tr("Kurvelon: Error against step size")));
    plot_ = new Plot(*this);
    setCentralWidget(plot_);
    SetPlotSize(kDefaultWidth, kDefaultHeight);
}

void StepErrorWindow::SetStudy(StepStudy study) {
    study_ = std::move(study);
    plot_->SetSummary(SummarizeStepStudy(study_));
    plot_->Redraw();
}

Rect StepErrorWindow::PlotRect() const { return plot_->Area(); }

void StepErrorWindow::SetPlotSize(int width, int height) { ResizeClient(*this, width, height); }

}  // namespace kurvelon
