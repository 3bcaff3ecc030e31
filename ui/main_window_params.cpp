// The main window's parameters: the panel's changes resample the function
// and redraw whatever is drawn from it, live.
#include <QDockWidget>
#include <QLayout>
#include <algorithm>

#include "app/placement.h"
#include "platform/widgets.h"
#include "ui/main_plot.h"
#include "ui/main_window.h"

namespace kurvelon {

void MainWindow::ParamsChanging() {
    RecordUndo();
    dirty_ = true;
}

void MainWindow::ParamChanged(int index, const ParamRange& r) {
    params_.ranges[static_cast<std::size_t>(index)] = r;
    ApplyParams();
}

void MainWindow::ParamRefused(const Message& m) { ShowMessage(m); }

void MainWindow::ShowParamPanel() {
    std::array<bool, kParamCount> used{};
    if (!map_->IsPointList()) used = ParamsUsed(map_->Tokens());
    param_panel_->Show(params_, used);
    const bool any = std::find(used.begin(), used.end(), true) != used.end();
    if (any == param_dock_->isVisible()) return;
    // The plot keeps its width: the window grows or shrinks by the panel's.
    const int before = plot_->width();
    param_dock_->setVisible(any);
    if (!isVisible()) return;
    if (QLayout* l = layout()) l->activate();
    const int grow = before - plot_->width();
    if (grow == 0) return;
    // Grown, the window stays on the screen: moved back from its edge, and
    // the plot narrower where the screen is too narrow for both. Worked out
    // from the frame as it was, since a window manager applies a resize later.
    const Rect frame = FrameRectOf(*this);
    const int border = frame.Width() - width();
    const Rect at = KeepInside({frame.left, frame.top, frame.right + grow, frame.bottom}, AvailableAreaOf(*this));
    resize(at.Width() - border, height());
    if (at.left != frame.left) move(at.left, at.top);
}

void MainWindow::ApplyParams() {
    map_->SetParams(params_.Values());
    if (map_->IsPointList() || map_->Tokens().empty()) return;
    // The y axis only widens while a parameter moves: a fitted axis would
    // hide a change of amplitude.
    const Ranges before = map_->Limits();
    map_->CalcFunc();
    const Ranges& now = map_->Limits();
    if (before.min_y < before.max_y)
        map_->SetYRange({std::min(before.min_y, now.min_y), std::max(before.max_y, now.max_y)});
    ComputeCurves(*map_, settings_);
    if (fourier_ && map_->NumSamples() != 0) {
        if (!CalcFourierForForm(*map_, settings_)) ShowMessage(msg::kFourierNoMemory);
        fourier_->SetArrays(ArraysOf(*map_, settings_));
    }
    RefreshTangent();
    RedoZeroSearch();
    ReDraw();
}

void MainWindow::RefreshTangent() {
    if (!tangent_point_) return;
    const std::optional<CurveReading> r = map_->ReadCurve(tangent_curve_, settings_.deriv_method, tangent_point_->t);
    if (!r) {
        tangent_point_.reset();
        return;
    }
    tangent_point_->y = r->value;
    tangent_gradient_ = r->gradient;
}

void MainWindow::RedoZeroSearch() {
    if (!zero_path_ || zero_path_->points.empty()) return;
    const ZeroSettings& z = zero_settings_;
    const std::vector<Point>& was = zero_path_->points;
    ZeroResult result;
    switch (zero_path_->method) {
    case ZeroMethod::Newton: result = map_->Newton(was.front().t, z.accuracy, z.niter); break;
    case ZeroMethod::Bisection: {
        if (was.size() < 2) return;
        const double t1 = was[0].t, t2 = was[1].t;
        // No bracket any more: nothing to search between.
        if (!OppositeSigns(map_->Findy(t1), map_->Findy(t2))) {
            ForgetZeroPath();
            found_zero_.reset();
            return;
        }
        result = map_->Bisection(t1, t2, z.accuracy, z.niter);
        break;
    }
    case ZeroMethod::FixPoint: result = map_->FixPoint(was.front().t, z.fix_tokens, z.accuracy, z.niter); break;
    }
    zero_path_ = MakeIterationPath(z.method, map_->ZeroSequence(), z, result.zero.has_value());
    zero_path_->params = map_->Params();
    found_zero_ = result.zero;
    SetStatus(StatusField::Iterate, "");
    if (CobwebWindow* c = Cobweb()) c->SetPath(&*zero_path_);
}

}  // namespace kurvelon
