// The Fourier transform window: the transform's two series against
// frequency, painted by PaintFourier (app/fourier_plot.h). It borrows the
// function map's arrays and is handed them again after every transform.
#pragma once
#include <QMainWindow>
#include <string>

#include "app/fourier_plot.h"
#include "app/hub.h"
#include "app/settings.h"
#include "app/view.h"
#include "engine/map_values.h"
#include "platform/widgets.h"

class QAction;
class QLabel;

namespace kurvelon {

class FourierPlot;

class FourierWindow : public QMainWindow {
public:
    static constexpr int kDefaultWidth = kFourierWidth;
    static constexpr int kDefaultHeight = kFourierHeight;

    // A window of its own, over `parent`; it goes when closed. It tells
    // `hub` once, when it is closed or deleted.
    FourierWindow(QWidget* parent, MainWindowHub* hub);
    ~FourierWindow() override;

    // The frequency range becomes the arrays' first to last frequency.
    void SetArrays(const FourierArrays& arrays);
    void SetNewRange(double min_val, double max_val, int range_type);
    void SetGridAndType(bool grd, FourierForm ft_type);
    const FourierView& View() const { return view_; }
    // View > Why this length?: shows or hides the explanation.
    void SetExplain(bool explain);
    QAction* ExplainAction() const { return explain_; }
    // What is drawn: the view with the zoomed or panned frequency range.
    FourierView Drawn() const;
    // Back to the frequency range of the arrays (Home or Ctrl+0).
    void ResetView();
    // The status bar: the entry under the pointer.
    std::string StatusText() const;
    Rect PlotRect() const;
    void SetPlotSize(int width, int height);
    void Redraw();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    friend class FourierPlot;
    void Report();
    void Paint(DC& dc, const Rect& area);
    // The wheel zooms the frequency axis about the cursor; dragging with the
    // left button pans it; Home resets. The amplitude axis keeps its limits.
    void Wheel(int x, int steps);
    void LeftButtonDown(int x);
    void LeftButtonUp();
    void MouseMove(int x, int y);

    MainWindowHub* hub_;
    FourierPlot* plot_ = nullptr;
    QAction* explain_ = nullptr;
    QLabel* status_ = nullptr;
    FourierView view_;
    int line_height_ = 16;  // of the last paint
    int line_count_ = -1;   // lines under the plot in the last paint
    // Frequency as t; the amplitude part is not used.
    PlotView zoom_;
    PlotDrag drag_;
};

}  // namespace kurvelon
