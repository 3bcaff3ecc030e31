/*
 * Shows a Fourier transform as a plot in its own window, with zooming and panning along the
 * frequency axis and a readout of the entry under the pointer. The plot widget keeps no view
 * state: it hands painting and input to the window, which holds the full view and the zoom apart
 * and combines them in Drawn() for painting, hit testing and the summary. Painting also records
 * the text metrics that mouse handling needs to find the same plot area again. Changes to the view
 * or zoom end in Redraw().
 */
#include "ui/fourier_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWheelEvent>
#include <algorithm>
#include "expr/tr.h"

#include "app/plot_summary.h"

namespace kurvelon {

// Turns Qt events into plain calls on the window, reaching its private handlers as a friend.
class FourierPlot : public PlotWidget {
public:
    explicit FourierPlot(FourierWindow& window) : PlotWidget(&window), window_(window) {}

protected:
    void Draw(DC& dc, const Rect& area) override { window_.Paint(dc, area); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) window_.LeftButtonDown(e->position().toPoint().x());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) window_.LeftButtonUp();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        window_.MouseMove(p.x(), p.y());
    }
    void wheelEvent(QWheelEvent* e) override {
        // Accepted before the steps are counted, so a wheel event that yields zero steps does not
        // travel on to the parent either.
        e->accept();
        if (const int steps = WheelSteps(*e)) window_.Wheel(e->position().toPoint().x(), steps);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Home) {
            PlotWidget::keyPressEvent(e);
            return;
        }
        e->accept();
        window_.ResetView();
    }

private:
    FourierWindow& window_;
};

FourierWindow::FourierWindow(QWidget* parent, MainWindowHub* hub) : QMainWindow(parent, Qt::Window), hub_(hub) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Tr("Kurvelon: Fourier Transform")));
    plot_ = new FourierPlot(*this);
    setCentralWidget(plot_);
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    explain_ = bar->addMenu(QString::fromUtf8(Tr("&View")))->addAction(QString::fromUtf8(Tr("&Why this length?")));
    explain_->setCheckable(true);
    // triggered fires when the user picks the entry, not on setChecked, so SetExplain can set the
    // tick without calling itself again.
    connect(explain_, &QAction::triggered, this, [this] { SetExplain(!view_.explain); });
    setMenuBar(bar);
    auto* reset = new QAction(this);
    reset->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    reset->setShortcutContext(Qt::WindowShortcut);
    connect(reset, &QAction::triggered, this, [this] { ResetView(); });
    addAction(reset);
    status_ = new QLabel(statusBar());
    status_->setTextFormat(Qt::PlainText);
    status_->setContentsMargins(4, 0, 4, 0);
    status_->setAccessibleDescription(QString::fromUtf8(Tr("Entry under the mouse pointer")));
    statusBar()->addWidget(status_, 1);
    SetPlotSize(kDefaultWidth, kDefaultHeight);
    // The keyboard reaches the plot (Home resets its zoom) and a screen
    // reader hears what it shows from the start.
    plot_->setFocusPolicy(Qt::StrongFocus);
    plot_->SetSummary(SummarizeFourier(Drawn()));
}

FourierWindow::~FourierWindow() { Report(); }

// Runs on closing and again on destruction. Clearing hub_ before the call makes the second run do
// nothing, even if the hub deletes the window from inside its handler.
void FourierWindow::Report() {
    MainWindowHub* hub = hub_;
    hub_ = nullptr;
    if (hub) hub->FourierWindowClosed();
}

void FourierWindow::closeEvent(QCloseEvent* e) {
    Report();
    e->accept();
}

std::string FourierWindow::StatusText() const { return status_->text().toStdString(); }

Rect FourierWindow::PlotRect() const { return plot_->Area(); }

void FourierWindow::SetPlotSize(int width, int height) { ResizeClient(*this, width, height); }

// The summary is rebuilt with every redraw, so a screen reader hears the same zoomed range that is
// painted.
void FourierWindow::Redraw() {
    plot_->SetSummary(SummarizeFourier(Drawn()));
    plot_->Redraw();
}

void FourierWindow::SetArrays(const FourierArrays& arrays) {
    // Kept by address: the function map replaces its arrays in place, and the
    // window is handed them again after every transform.
    const double min_f = view_.min_f, max_f = view_.max_f;
    TakeArrays(view_, arrays);
    // A new frequency range is a new picture: the zoom does not carry over.
    if (view_.min_f != min_f || view_.max_f != max_f) zoom_.Reset();
    Redraw();
}

void FourierWindow::SetNewRange(double min_val, double max_val, int range_type) {
    // AXIS_F selects the amplitude limits here; every other value sets the frequency limits.
    if (range_type == AXIS_F) {
        view_.min_amp = min_val;
        view_.max_amp = max_val;
    } else {
        // A new frequency range is a new picture: the zoom does not carry over.
        if (min_val != view_.min_f || max_val != view_.max_f) zoom_.Reset();
        view_.min_f = min_val;
        view_.max_f = max_val;
    }
    Redraw();
}

void FourierWindow::SetGridAndType(bool grd, FourierForm ft_type) {
    view_.grid = grd;
    view_.fourier_type = ft_type;
    Redraw();
}

void FourierWindow::SetExplain(bool explain) {
    view_.explain = explain;
    explain_->setChecked(explain);
    view_.explanation = ExplanationOf(view_);
    Redraw();
}

void FourierWindow::Paint(DC& dc, const Rect& client) {
    // Kept for the mouse handlers, which have no DC to measure with. The floor of 1 keeps a font
    // that reports no height from giving a zero line height.
    line_height_ = std::max(dc.GetTextExtent("N").height, 1);
    line_count_ = LinesUnderCount(Drawn(), dc, client);
    PaintFourier(Drawn(), dc, client);
}

FourierView FourierWindow::Drawn() const {
    FourierView drawn = view_;
    const ViewRange r = zoom_.Drawn({view_.min_f, view_.max_f, view_.min_amp, view_.max_amp});
    drawn.min_f = r.min_t;  // the amplitude axis is not zoomed
    drawn.max_f = r.max_t;
    return drawn;
}

void FourierWindow::ResetView() {
    // Ended first, so that moves with the button still held read off entries instead of panning
    // the restored range.
    drag_.End();
    zoom_.Reset();
    Redraw();
}

void FourierWindow::Wheel(int x, int steps) {
    if (view_.nfpnts <= 0) return;
    const FourierGeometry g = PlotGeometryOf(Drawn(), PlotRect(), line_height_, line_count_);
    // Pixel to frequency: with min_f 0, pf1 50 and f_scale 100 pixels per unit, x 250 gives 0 +
    // 200 / 100 = 2, the frequency that the zoom is centred on.
    const double f = g.min_f + (x - g.pf1) / g.f_scale;
    zoom_.ZoomAbout({g.min_f, g.max_f, g.min_amp, g.max_amp}, f, 0, steps, true, false);
    Redraw();
}

void FourierWindow::LeftButtonDown(int x) {
    if (view_.nfpnts <= 0) return;
    const FourierGeometry g = PlotGeometryOf(Drawn(), PlotRect(), line_height_, line_count_);
    drag_.Begin(x, 0, {g.min_f, g.max_f, g.min_amp, g.max_amp}, g.f_scale, 0);  // frequencies only
}

void FourierWindow::LeftButtonUp() { drag_.End(); }

void FourierWindow::MouseMove(int x, int y) {
    if (drag_.Active()) {
        drag_.MoveTo(zoom_, x, y);
        Redraw();
        return;
    }
    // Hovering reads off the entry under the pointer.
    const auto i = FourierEntryAt(Drawn(), PlotRect(), x, y, line_height_, line_count_);
    // The hit test uses the drawn range, but the text comes from the full view. Away from an entry
    // the label is emptied.
    status_->setText(QString::fromStdString(i ? FourierEntryText(view_, *i) : std::string()));
}

}  // namespace kurvelon
