// The main window's mouse, wheel and keys: the view (zoom and pan) and the
// modes (marks, tangents, zero searches and their paths).
#include <cmath>

#include "app/convergencereport.h"
#include "expr/cformat.h"
#include "platform/services.h"
#include "ui/cobweb.h"
#include "ui/mywindow.h"
#include "ui/zerodiag.h"

namespace kurvelon {

// ---- the view ----

PlotGeometry TMyWindow::Geometry() const {
    // An active zoom or pan supplies its own range; a null pointer means there is none. Clicks,
    // the wheel and the status readout convert through this one geometry, so they agree on the
    // visible limits.
    return GetScaleAndLimits(GetClientRect(), *MyFmap, view_.Active() ? &*view_.Range() : nullptr);
}

// A repaint after which only the view, the marks or the mode differ: the
// samples are those of the last paint, so its column summaries still hold.
void TMyWindow::RedrawView() {
    view_only_paint_ = true;
    ReDraw();
    view_only_paint_ = false;
}

void TMyWindow::CMViewReset() {
    view_.Reset();
    RedrawView();
}

// Makes the t limits now on view the function's own t range, through the same CheckNewRange and
// SetNewRange pair that the Axis Range window uses. The check must come first, since a range
// giving too many or too few points is refused.
void TMyWindow::CMViewSample() {
    if (MyFmap->user_defined) {
        ShowMessage(msg::kAxeTUserDefined);
        return;
    }
    if (!MyFmap->FunctionDefined()) {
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

void TMyWindow::WMMouseWheel(int x, int y, int steps, unsigned modifiers) {
    if (!MyFmap->FunctionDefined() || MyFmap->npoints <= 0) return;
    const PlotGeometry g = Geometry();
    double t = 0, v = 0;
    PixelToValues(g, x, y, t, v);
    // Shift zooms t only, Ctrl y only, neither both.
    const bool zoom_t = !(modifiers & kControl) || (modifiers & kShift);
    const bool zoom_y = !(modifiers & kShift) || (modifiers & kControl);
    view_.ZoomAbout({g.min_t, g.max_t, g.min_y, g.max_y}, t, v, steps, zoom_t, zoom_y);
    RedrawView();
}

void TMyWindow::WMLButtonUp(int, int) { drag_.End(); }

void TMyWindow::WMMouseMove(int x, int y) {
    if (drag_.Active()) {
        drag_.MoveTo(view_, x, y);
        RedrawView();
    }
    if (!MyFmap->FunctionDefined() || MyFmap->npoints <= 0) {
        SetStatusField(0, "");
        return;
    }
    const PlotGeometry g = Geometry();
    if (!InsidePlot(g, x, y)) {
        SetStatusField(0, "");
        return;
    }
    double t = 0, v = 0;
    PixelToValues(g, x, y, t, v);
    SetStatusField(0, cformat_dd("t = %.4g   y = %.4g", t, v));
}

void TMyWindow::WMMouseLeave() { SetStatusField(0, ""); }

// ---- modes ----

void TMyWindow::CMModeClear() {
    mode = MODE_NONE;
    Points.flush();
    ForgetZeroPath();
    UpdateStatus();
    RedrawView();
}

// With no mode active this does nothing, which spares the marks and a repaint.
void TMyWindow::ClearModeIfActive() {
    if (mode != MODE_NONE) CMModeClear();
}

void TMyWindow::CMModeDisplay() {
    ClearModeIfActive();
    mode = MODE_DISPLAY;
    UpdateStatus();
}

void TMyWindow::CMModeTangent() {
    ClearModeIfActive();
    mode = MODE_TANGENT;
    UpdateStatus();
    RedrawView();
}

void TMyWindow::WMLButtonDown(int x, int y) {
    const PlotGeometry g = Geometry();
    if (mode == MODE_NONE) {
        // Dragging in no mode pans the view.
        if (!MyFmap->FunctionDefined() || MyFmap->npoints <= 0) return;
        drag_.Begin(x, y, {g.min_t, g.max_t, g.min_y, g.max_y}, g.t_scale, g.y_scale);
        return;
    }
    double tval = 0, yval = 0;
    PixelToValues(g, x, y, tval, yval);
    if (mode == MODE_ZERO) {
        HandZeroClick(tval);
        return;
    }
    TPoint p(tval, yval);
    double gradient = 0;
    // The nearest shown curve takes the click, so a click on the derivative
    // is not taken by f where the two run close together.
    std::vector<Curve> shown;
    if (TheSettings.function) shown.push_back(Curve::Function);
    if (TheSettings.derivative) shown.push_back(Curve::Derivative);
    if (TheSettings.integral) shown.push_back(Curve::Integral);
    if (!MyFmap->NearestCurve(p, shown, TheSettings.deriv_method, gradient)) return;
    if (mode == MODE_DISPLAY) {
        Points.add(p);
    } else {
        TangentPoint = p;
        TangentGradient = gradient;
    }
    // The picture is repainted whole: the new mark or tangent is drawn exactly
    // as the drawing routine draws every mark.
    RedrawView();
}

void TMyWindow::HandZeroClick(double tval) {
    const ZSettings& z = TheZeroSettings;
    // A long search shows its progress and can be cancelled.
    std::unique_ptr<ProgressMonitor> monitor;
    const ZeroProgress progress = [&](int iteration) {
        if (!monitor) monitor = GetServices().BeginProgress(this, msg::kZeroProgressCaption, msg::kZeroProgressLabel);
        return monitor->Update(static_cast<double>(iteration) / z.niter);
    };
    ZeroResult result;
    if (z.method == ZeroMethod::Newton) {
        result = MyFmap->Newton(tval, z.accuracy, z.niter, progress);
    } else if (z.method == ZeroMethod::Bisection) {
        if (!FirstPoint) {
            FirstPoint = TPoint(tval, MyFmap->Findy(tval));
            return;
        }
        const double y2 = MyFmap->Findy(tval);
        const TPoint first = *FirstPoint;
        FirstPoint.reset();
        if (!OppositeSigns(first.Y, y2)) {
            ShowMessage(msg::kBisectionSigns);
            return;
        }
        result = MyFmap->Bisection(first.X, tval, z.accuracy, z.niter, progress);
    } else {
        result = MyFmap->FixPoint(tval, z.FixButtonList, z.accuracy, z.niter, progress);
    }
    monitor.reset();
    if (result.error == ZeroError::Cancelled)
        return;
    KeepZeroPath(result);
    Message m = ZeroResultMessage(ZeroMethodName(z.method, z.FixFuncName), result);
    if (result.zero) {
        IsDirty = 1;
        FoundZero = *result.zero;
        const PlotGeometry g = Geometry();
        const TPoint& p = *result.zero;
        if (p.X < g.min_t || p.X > g.max_t || p.Y < g.min_y || p.Y > g.max_y)
            m.text += std::string("\n") + msg::kZeroOutsideView;
        RedrawView();
    }
    ShowMessage(m);
}

void TMyWindow::KeepZeroPath(const ZeroResult& result) {
    ZeroPath = MakeIterationPath(TheZeroSettings.method, MyFmap->ZeroSequence, TheZeroSettings,
                                 result.zero.has_value());
    SetStatusField(kIterateField, "");
    if (ZeroPath->method == ZeroMethod::FixPoint) {
        if (!MyCobwebWindow) {
            MyCobwebWindow = MakeChild<TCobwebWindow>();
            ForgetWhenDestroyed(MyCobwebWindow);
            ShowBeside(*MyCobwebWindow);
        }
        MyCobwebWindow->SetPath(&*ZeroPath);
    } else if (MyCobwebWindow) {
        MyCobwebWindow->Destroy();
    }
    RedrawView();
}

void TMyWindow::ForgetZeroPath() {
    if (MyCobwebWindow) MyCobwebWindow->Destroy();  // clears MyCobwebWindow
    if (ZeroPath) SetStatusField(kIterateField, "");
    ZeroPath.reset();
}

// Left and Right step through the iterates of the drawn path, Home and End
// go to the first and the last; the status bar shows k, t and f(t).

bool TMyWindow::WMKeyDown(Key key, unsigned) {
    if (mode != MODE_ZERO || !ZeroPath || ZeroPath->points.empty()) return false;
    const int last = static_cast<int>(ZeroPath->points.size()) - 1;
    int& k = ZeroPath->current;
    switch (key) {
    case Key::Right: k = k < 0 ? 0 : std::min(k + 1, last); break;
    case Key::Left: k = k < 0 ? last : std::max(k - 1, 0); break;
    case Key::Home: k = 0; break;
    case Key::End: k = last; break;
    default: return false;
    }
    SetStatusField(kIterateField, IterateReadout(*ZeroPath, k));
    RedrawView();
    if (MyCobwebWindow) MyCobwebWindow->ReDraw();
    return true;
}

void TMyWindow::WMRButtonDown(int, int) {
    if (mode == MODE_ZERO) {
        std::string report = ConvergenceReport(MyFmap->ZeroSequence, TheZeroSettings.accuracy,
                                               ZeroPath && ZeroPath->converged);
        if (!report.empty())
            GetServices().MessageBox(this, report, msg::kReportCaption, MsgButtons::OK, MsgIcon::None, true);
    } else if (mode == MODE_TANGENT && TangentPoint) {
        GetServices().MessageBox(this, TangentReport(TangentPoint->X, TangentPoint->Y, TangentGradient),
                                 msg::kTangentCaption, MsgButtons::OK, MsgIcon::None, true);
    }
}

// The mode stays MODE_NONE while the dialog is open. Only its OK, through ZeroSet, starts
// MODE_ZERO, so cancelling leaves no mode active.
void TMyWindow::CMModeZero() {
    if (auto refusal = ZeroCommandRefusal(*MyFmap)) {
        ShowMessage(*refusal);
        return;
    }
    ClearModeIfActive();
    mode = MODE_NONE;
    auto* dialog = MakeChild<TZeroDialog>(static_cast<MainWindowHub*>(this));
    dialog->Show();
    dialog->SetZeroSettings(TheZeroSettings);
}

// The old path was made under the previous settings, so it goes before they are replaced.
void TMyWindow::ZeroSet(ZSettings new_settings) {
    ForgetZeroPath();
    TheZeroSettings = std::move(new_settings);
    mode = MODE_ZERO;
    UpdateStatus();
}

}  // namespace kurvelon
