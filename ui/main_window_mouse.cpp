// The main window's mouse, wheel and keys: the view (zoom and pan) and the
// modes (marks, tangents, zero searches and their paths).
#include <QTableWidget>
#include <cmath>

#include "app/convergencereport.h"
#include "ui/iteration_window.h"
#include "expr/cformat.h"
#include "platform/services.h"
#include "ui/cobweb_window.h"
#include "ui/main_window.h"
#include "ui/zero_dialog.h"

namespace kurvelon {

// ---- the view ----

PlotGeometry MainWindow::Geometry() const {
    return GetScaleAndLimits(PlotRect(), *map_, view_.Active() ? &*view_.Range() : nullptr);
}

// A repaint after which only the view, the marks or the mode differ: the
// samples are those of the last paint, so its column summaries still hold.
void MainWindow::RedrawView() {
    view_only_paint_ = true;
    ReDraw();
    view_only_paint_ = false;
}

void MainWindow::ResetView() {
    view_.Reset();
    RedrawView();
}

void MainWindow::SampleView() {
    if (map_->IsPointList()) {
        ShowMessage(msg::kAxeTUserDefined);
        return;
    }
    if (!map_->FunctionDefined()) {
        ShowMessage(msg::kNoFunction);
        return;
    }
    const PlotGeometry g = Geometry();
    if (!CheckNewRange(g.min_t, g.max_t, AXIS_T)) {
        ShowMessage(msg::kTooManyOrFewPoints);
        return;
    }
    SetNewRange(g.min_t, g.max_t, AXIS_T);
}

void MainWindow::MouseWheel(int x, int y, int steps, Qt::KeyboardModifiers modifiers) {
    if (!map_->FunctionDefined() || map_->NumSamples() <= 0) return;
    const PlotGeometry g = Geometry();
    double t = 0, v = 0;
    PixelToValues(g, x, y, t, v);
    // Shift zooms t only, Ctrl y only, neither both.
    const bool shift = modifiers & Qt::ShiftModifier, control = modifiers & Qt::ControlModifier;
    const bool zoom_t = !control || shift;
    const bool zoom_y = !shift || control;
    view_.ZoomAbout({g.min_t, g.max_t, g.min_y, g.max_y}, t, v, steps, zoom_t, zoom_y);
    RedrawView();
}

void MainWindow::LeftButtonUp() { drag_.End(); }

void MainWindow::MouseMove(int x, int y) {
    if (drag_.Active()) {
        drag_.MoveTo(view_, x, y);
        RedrawView();
    }
    if (!map_->FunctionDefined() || map_->NumSamples() <= 0) {
        SetStatus(StatusField::Position, "");
        return;
    }
    const PlotGeometry g = Geometry();
    if (!InsidePlot(g, x, y)) {
        SetStatus(StatusField::Position, "");
        return;
    }
    double t = 0, v = 0;
    PixelToValues(g, x, y, t, v);
    SetStatus(StatusField::Position, cformat_dd("t = %.4g   y = %.4g", t, v));
}

void MainWindow::MouseLeave() { SetStatus(StatusField::Position, ""); }

// ---- modes ----

void MainWindow::ModeClear() {
    mode_ = MODE_NONE;
    points_.clear();
    ForgetZeroPath();
    UpdateStatus();
    RedrawView();
}

void MainWindow::ClearModeIfActive() {
    if (mode_ != MODE_NONE) ModeClear();
}

void MainWindow::ModeDisplay() {
    ClearModeIfActive();
    mode_ = MODE_DISPLAY;
    UpdateStatus();
}

void MainWindow::ModeTangent() {
    ClearModeIfActive();
    mode_ = MODE_TANGENT;
    UpdateStatus();
    RedrawView();
}

void MainWindow::LeftButtonDown(int x, int y) {
    const PlotGeometry g = Geometry();
    // Remembered for View > Error against step size.
    if (map_->FunctionDefined() && map_->NumSamples() > 0 && InsidePlot(g, x, y)) {
        double t = 0, v = 0;
        PixelToValues(g, x, y, t, v);
        last_click_t_ = t;
        cursor_moved_since_click_ = false;
    }
    if (mode_ == MODE_NONE) {
        // Dragging in no mode pans the view.
        if (!map_->FunctionDefined() || map_->NumSamples() <= 0) return;
        drag_.Begin(x, y, {g.min_t, g.max_t, g.min_y, g.max_y}, g.t_scale, g.y_scale);
        return;
    }
    // A search starts only from the t axis, so that a click meant for
    // something else does not set one off.
    if (mode_ == MODE_ZERO && !NearTAxis(g, x, y)) return;
    double tval = 0, yval = 0;
    PixelToValues(g, x, y, tval, yval);
    ClickAt(tval, yval);
}

std::vector<Curve> MainWindow::ShownCurves() const {
    std::vector<Curve> shown;
    if (settings_.function) shown.push_back(Curve::Function);
    if (settings_.derivative) shown.push_back(Curve::Derivative);
    if (settings_.integral) shown.push_back(Curve::Integral);
    return shown;
}

void MainWindow::ClickAt(double tval, double yval) {
    if (mode_ == MODE_NONE) return;
    if (mode_ == MODE_ZERO) {
        HandZeroClick(tval);
        return;
    }
    Point p(tval, yval);
    double gradient = 0;
    // The nearest shown curve takes the click, so a click on the derivative
    // is not taken by f where the two run close together.
    const std::vector<Curve> shown = ShownCurves();
    const std::optional<Curve> curve = map_->NearestCurve(p, shown, settings_.deriv_method, gradient);
    if (!curve) return;
    if (mode_ == MODE_DISPLAY) {
        points_.push_back(p);
    } else {
        tangent_point_ = p;
        tangent_gradient_ = gradient;
        tangent_curve_ = *curve;
        // Known now: the tangent outlives the function it was drawn on.
        tangent_exact_ = map_->ExactGradient(*curve);
    }
    // The picture is repainted whole: the new mark or tangent is drawn exactly
    // as the drawing routine draws every mark.
    RedrawView();
}

void MainWindow::HandZeroClick(double tval) {
    const ZeroSettings& z = zero_settings_;
    // A long search shows its progress and can be cancelled.
    std::unique_ptr<ProgressMonitor> monitor;
    const ZeroProgress progress = [&](int iteration) {
        if (!monitor)
            monitor = GetServices().BeginProgress(this, Tr(msg::kZeroProgressCaption), Tr(msg::kZeroProgressLabel));
        return monitor->Update(static_cast<double>(iteration) / z.niter);
    };
    ZeroResult result;
    if (z.method == ZeroMethod::Newton) {
        result = map_->Newton(tval, z.accuracy, z.niter, progress);
    } else if (z.method == ZeroMethod::Bisection) {
        if (!first_point_) {
            first_point_ = Point(tval, map_->Findy(tval));
            UpdatePlotSummary();
            return;
        }
        const double y2 = map_->Findy(tval);
        const Point first = *first_point_;
        first_point_.reset();
        if (!OppositeSigns(first.y, y2)) {
            ShowMessage(msg::kBisectionSigns);
            return;
        }
        result = map_->Bisection(first.t, tval, z.accuracy, z.niter, progress);
    } else {
        result = map_->FixPoint(tval, z.fix_tokens, z.accuracy, z.niter, progress);
    }
    monitor.reset();
    if (result.error == ZeroError::Cancelled) return;
    KeepZeroPath(result);
    Message m = ZeroResultMessage(ZeroMethodName(z.method, z.fix_name), result);
    if (result.zero) {
        dirty_ = true;
        found_zero_ = *result.zero;
        const PlotGeometry g = Geometry();
        const Point& p = *result.zero;
        if (p.t < g.min_t || p.t > g.max_t || p.y < g.min_y || p.y > g.max_y)
            m.text += std::string("\n") + Tr(msg::kZeroOutsideView);
        RedrawView();
    }
    ShowMessage(m);
}

void MainWindow::KeepZeroPath(const ZeroResult& result) {
    zero_path_ =
        MakeIterationPath(zero_settings_.method, map_->ZeroSequence(), zero_settings_, result.zero.has_value());
    zero_path_->params = map_->Params();
    path_keys_ = true;
    SetStatus(StatusField::Iterate, "");
    if (IterationsWindow()) ShowIterations();
    if (zero_path_->method == ZeroMethod::FixPoint) {
        if (!Cobweb()) {
            cobweb_ = new CobwebWindow(this);
            ShowBeside(*cobweb_);
        }
        cobweb_->SetPath(&*zero_path_);
    } else {
        CloseCobweb();
    }
    RedrawView();
}

void MainWindow::CloseCobweb() {
    if (!Cobweb()) return;
    QPointer<CobwebWindow> window = cobweb_;
    cobweb_ = nullptr;
    window->close();
}

void MainWindow::ForgetZeroPath() {
    CloseCobweb();
    if (QPointer<IterationWindow> w = iterations_) {
        iterations_ = nullptr;
        w->close();
    }
    if (zero_path_) SetStatus(StatusField::Iterate, "");
    zero_path_.reset();
}

// Left and Right step through the iterates of the drawn path, Home and End
// go to the first and the last; the status bar shows k, t and f(t).

bool MainWindow::KeyDown(int key) {
    if (mode_ != MODE_ZERO || !zero_path_ || zero_path_->points.empty() || !path_keys_) return false;
    const int last = static_cast<int>(zero_path_->points.size()) - 1;
    int& k = zero_path_->current;
    switch (key) {
    case Qt::Key_Right: k = k < 0 ? 0 : std::min(k + 1, last); break;
    case Qt::Key_Left: k = k < 0 ? last : std::max(k - 1, 0); break;
    case Qt::Key_Home: k = 0; break;
    case Qt::Key_End: k = last; break;
    default: return false;
    }
    SetStatus(StatusField::Iterate, IterateReadout(*zero_path_, k));
    RedrawView();
    if (CobwebWindow* c = Cobweb()) c->Redraw();
    return true;
}

// The table of the drawn path's iterates: a new window beside this one, or
// the open one brought up to date and to the front.
void MainWindow::ShowIterations() {
    if (!zero_path_ || zero_path_->points.empty()) return;
    IterationTable table = MakeIterationTable(zero_path_->points, zero_path_->accuracy, zero_path_->converged);
    if (IterationWindow* w = IterationsWindow()) {
        w->SetTable(std::move(table));
        w->raise();
        return;
    }
    iterations_ = new IterationWindow(this);
    iterations_->SetTable(std::move(table));
    iterations_->Cells()->setFocus(Qt::OtherFocusReason);  // the keys scroll the table at once
    ShowBeside(*iterations_);
}

void MainWindow::RightButtonDown() {
    if (mode_ == MODE_ZERO) {
        ShowIterations();
        if (IterationWindow* w = IterationsWindow()) w->activateWindow();
    } else if (mode_ == MODE_TANGENT && tangent_point_) {
        GetServices().MessageBox(this,
                                 TangentReport(tangent_point_->t, tangent_point_->y, tangent_gradient_, tangent_exact_),
                                 Tr(msg::kTangentCaption), MsgButtons::OK, MsgIcon::None, true);
    }
}

void MainWindow::ModeZero() {
    if (auto refusal = ZeroCommandRefusal(*map_)) {
        ShowMessage(*refusal);
        return;
    }
    // Zero finding chosen again keeps the last path until the next search.
    if (mode_ != MODE_ZERO) {
        ClearModeIfActive();
        mode_ = MODE_NONE;
    }
    auto* dialog = new ZeroDialog(this, static_cast<MainWindowHub*>(this));
    dialog->show();
    dialog->SetZeroSettings(zero_settings_);
}

void MainWindow::ZeroSet(ZeroSettings new_settings) {
    // The path drawn stays until the next search replaces it; the arrow
    // keys move the cursor again, to the next search's start.
    path_keys_ = false;
    zero_settings_ = std::move(new_settings);
    mode_ = MODE_ZERO;
    UpdateStatus();
}

}  // namespace kurvelon
