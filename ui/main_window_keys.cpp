// The main window's keyboard: the cursor in the plot, which does with keys
// what the mouse does there, and the formula field's keys.
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <algorithm>

#include "expr/cformat.h"
#include "ui/main_plot.h"
#include "ui/main_window.h"

namespace kurvelon {

namespace {

std::span<const double> CurveValues(const SampledFunction& map, Curve c) {
    switch (c) {
    case Curve::Derivative: return map.DerivativeValues();
    case Curve::Integral: return map.IntegralValues();
    default: return map.Values();
    }
}

// A cursor key pans the view by this part of the drawn range.
constexpr double kPanPart = 0.1;

}  // namespace

// The cursor's curve, or the first shown when the Display dialog has hidden it.
std::optional<Curve> MainWindow::CursorCurve() const {
    const std::vector<Curve> shown = ShownCurves();
    if (shown.empty()) return std::nullopt;
    return std::find(shown.begin(), shown.end(), cursor_curve_) == shown.end() ? shown.front() : cursor_curve_;
}

std::optional<Point> MainWindow::KeyCursor() const {
    const int n = map_->NumSamples();
    if (!map_->FunctionDefined() || n <= 0 || cursor_sample_ < 0) return std::nullopt;
    const std::optional<Curve> curve = CursorCurve();
    if (!curve) return std::nullopt;
    const std::span<const double> values = CurveValues(*map_, *curve);
    const auto k = static_cast<std::size_t>(std::min(cursor_sample_, n - 1));
    if (k >= values.size() || k >= map_->Times().size()) return std::nullopt;
    return Point(map_->Times()[k], values[k]);
}

void MainWindow::ShowCursorPosition() {
    const std::optional<Point> p = plot_->hasFocus() ? KeyCursor() : std::nullopt;
    SetStatus(StatusField::Position, p ? cformat_dd("t = %.4g   y = %.4g", p->t, p->y) : "");
}

// The cursor is placed when the plot first gets the focus: in the middle of
// the drawn t range, on the first shown curve.
void MainWindow::PlotFocusChanged() {
    if (shut_down_) return;  // the window going takes the focus with it
    const int n = map_->NumSamples();
    const std::vector<Curve> shown = ShownCurves();
    if (plot_->hasFocus() && map_->FunctionDefined() && n > 0 && !shown.empty()) {
        cursor_curve_ = *CursorCurve();
        if (cursor_sample_ < 0 || cursor_sample_ >= n) {
            const PlotGeometry g = Geometry();
            const double middle = (g.min_t + g.max_t) / 2;
            const std::span<const double> t = map_->Times();
            cursor_sample_ = static_cast<int>(std::lower_bound(t.begin(), t.end(), middle) - t.begin());
            cursor_sample_ = std::clamp(cursor_sample_, 0, n - 1);
        }
    }
    ShowCursorPosition();
    RedrawView();
}

bool MainWindow::CursorKey(int key, Qt::KeyboardModifiers modifiers) {
    const int n = map_->NumSamples();
    if (!map_->FunctionDefined() || n <= 0) return false;
    if (cursor_sample_ < 0 || cursor_sample_ >= n) PlotFocusChanged();
    const std::optional<Point> at = KeyCursor();
    if (!at) return false;
    const bool control = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    const PlotGeometry g = Geometry();
    const ViewRange drawn{g.min_t, g.max_t, g.min_y, g.max_y};
    if (control) {
        double dt = 0, dy = 0;
        switch (key) {
        case Qt::Key_Left: dt = -kPanPart * (g.max_t - g.min_t); break;
        case Qt::Key_Right: dt = kPanPart * (g.max_t - g.min_t); break;
        case Qt::Key_Down: dy = -kPanPart * (g.max_y - g.min_y); break;
        case Qt::Key_Up: dy = kPanPart * (g.max_y - g.min_y); break;
        default: return false;
        }
        view_.PanFrom(drawn, dt, dy);
        RedrawView();
        return true;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int step = (shift ? 10 : 1) * (key == Qt::Key_Left ? -1 : 1);
        cursor_sample_ = std::clamp(cursor_sample_ + step, 0, n - 1);
        cursor_moved_since_click_ = true;
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const std::vector<Curve> shown = ShownCurves();
        const auto count = static_cast<long>(shown.size());
        const long i = std::find(shown.begin(), shown.end(), *CursorCurve()) - shown.begin();
        cursor_curve_ = shown[static_cast<std::size_t>((i + (key == Qt::Key_Up ? count - 1 : 1)) % count)];
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: ClickAt(at->t, at->y); break;
    case Qt::Key_Menu: RightButtonDown(); return true;
    case Qt::Key_F10:
        if (!shift) return false;
        RightButtonDown();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus: view_.ZoomAbout(drawn, at->t, at->y, key == Qt::Key_Minus ? -1 : 1, true, true); break;
    default: return false;
    }
    ShowCursorPosition();
    RedrawView();
    return true;
}

// Escape hands the focus to the plot. The menu's shortcuts win over the
// field's own keys (Ctrl+E, Ctrl+Z), except that the field undoes its own
// typing while its text differs from the function shown.
bool MainWindow::FormulaKey(QEvent* e) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyPress && k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
        plot_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (e->type() != QEvent::ShortcutOverride) return false;
    const QKeySequence pressed(k->keyCombination());
    const bool edited = formula_->text().toStdString() != map_->Name().value_or(std::string());
    for (const auto& [command, action] : actions_) {
        if (action->shortcut() != pressed) continue;
        if (edited && (command == Command::Undo || command == Command::Redo)) return false;
        e->ignore();
        return true;
    }
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == formula_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride))
        return FormulaKey(e);
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace kurvelon
