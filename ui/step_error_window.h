// View > Error against step size: the errors of the difference derivatives
// and the integration rules at one t against the step size, on log-log
// axes, painted by PaintStepStudy (app/errorstudy_plot.h). The main window
// hands it a new study whenever the function, the settings or the chosen t
// change; it goes when closed.
#pragma once
#include <QMainWindow>

#include "app/errorstudy_plot.h"
#include "platform/widgets.h"

namespace kurvelon {

class StepErrorWindow : public QMainWindow {
public:
    static constexpr int kDefaultWidth = kStudyWidth;
    static constexpr int kDefaultHeight = kStudyHeight;

    explicit StepErrorWindow(QWidget* parent);
    void SetStudy(StepStudy study);
    const StepStudy& Study() const { return study_; }
    Rect PlotRect() const;
    void SetPlotSize(int width, int height);

private:
    class Plot;
    Plot* plot_ = nullptr;
    StepStudy study_;
};

}  // namespace kurvelon
