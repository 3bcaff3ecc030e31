#include "ui/ftwind.h"

#include <algorithm>

namespace kurvelon {

TFTWindow::TFTWindow(TWindow* parent, MainWindowHub* hub)
    : TWindow(parent, "Kurvelon: Fourier Transform"), hub_(hub) {
    SetMenu({{"&View", 0, {{"&Why this length?", kExplainCommand, {}}}}});
    CheckMenuItem(kExplainCommand, false);
    Bind(kExplainCommand, [this](int) { SetExplain(!view_.explain); });
    Resize(kDefaultWidth, kDefaultHeight);
    SetResizable(true);
    AddShortcut(kResetView, "Ctrl+0");
    Bind(kResetView, [this](int) { ResetView(); });
}

TFTWindow::~TFTWindow() = default;

void TFTWindow::SetArrays(const FourierArrays& arrays) {
    // Kept by address: the function map replaces its arrays in place, and the
    // window is handed them again after every transform.
    const double min_f = view_.min_f, max_f = view_.max_f;
    TakeArrays(view_, arrays);
    // A new frequency range is a new picture: the zoom does not carry over.
    if (view_.min_f != min_f || view_.max_f != max_f) zoom_.Reset();
    ReDraw();
}

void TFTWindow::SetNewRange(double min_val, double max_val, int range_type) {
    // Any value other than AXIS_F sets the frequency range, as SetArrays does with AXIS_T.
    if (range_type == AXIS_F) {
        view_.min_amp = min_val;
        view_.max_amp = max_val;
    } else {
        // A new frequency range is a new picture: the zoom does not carry over.
        if (min_val != view_.min_f || max_val != view_.max_f) zoom_.Reset();
        // Stored only after the comparison above, which needs the old range; an unchanged range
        // keeps the user's zoom.
        view_.min_f = min_val;
        view_.max_f = max_val;
    }
    ReDraw();
}

void TFTWindow::SetGridAndType(bool grd, FourierForm ft_type) {
    view_.grid = grd;
    view_.fourier_type = ft_type;
    ReDraw();
}

void TFTWindow::SetExplain(bool explain) {
    view_.explain = explain;
    CheckMenuItem(kExplainCommand, explain);
    view_.explanation = ExplanationOf(view_);
    ReDraw();
}

bool TFTWindow::CanClose() { return true; }

void TFTWindow::Paint(DC& dc, const Rect& client) {
    // Kept because the mouse handlers have no drawing context to measure with.
    line_height_ = std::max(dc.GetTextExtent("N").height, 1);
    PaintFourier(Drawn(), dc, client);
}

FourierView TFTWindow::Drawn() const {
    FourierView drawn = view_;
    // Only the copy is narrowed; view_ keeps the full range, which ResetView returns to.
    const ViewRange r = zoom_.Drawn({view_.min_f, view_.max_f, view_.min_amp, view_.max_amp});
    drawn.min_f = r.min_t;  // the amplitude axis is not zoomed
    drawn.max_f = r.max_t;
    return drawn;
}

void TFTWindow::ResetView() {
    // Ended first, so that moving on with the button still held does not shift the view again.
    drag_.End();
    zoom_.Reset();
    ReDraw();
}

void TFTWindow::WMMouseWheel(int x, int, int steps, unsigned) {
    if (view_.nfpnts <= 0) return;
    const FourierGeometry g = PlotGeometryOf(Drawn(), GetClientRect(), line_height_);
    // Painting's mapping reversed, to zoom about the frequency under the pointer: with min_f 1,
    // pf1 50 and 100 pixels per unit, x = 250 gives 3.
    const double f = g.min_f + (x - g.pf1) / g.f_scale;
    zoom_.ZoomAbout({g.min_f, g.max_f, g.min_amp, g.max_amp}, f, 0, steps, true, false);
    ReDraw();
}

void TFTWindow::WMLButtonDown(int x, int) {
    if (view_.nfpnts <= 0) return;
    const FourierGeometry g = PlotGeometryOf(Drawn(), GetClientRect(), line_height_);
    // Range and scale are taken once, at the press; later moves pass only the pointer position.
    drag_.Begin(x, 0, {g.min_f, g.max_f, g.min_amp, g.max_amp}, g.f_scale, 0);  // frequencies only
}

void TFTWindow::WMLButtonUp(int, int) { drag_.End(); }

void TFTWindow::WMMouseMove(int x, int y) {
    if (drag_.Active()) {
        drag_.MoveTo(zoom_, x, y);
        ReDraw();
        return;
    }
    // Hovering reads off the entry under the pointer.
    const auto i = FourierEntryAt(Drawn(), GetClientRect(), x, y, line_height_);
    // An index found in the zoomed copy fits view_ too, since both share the same arrays. With no
    // entry near, the field is emptied.
    SetStatusField(0, i ? FourierEntryText(view_, *i) : std::string());
}

bool TFTWindow::WMKeyDown(Key key, unsigned) {
    if (key != Key::Home) return false;
    ResetView();
    return true;
}

void TFTWindow::WMDestroy() {
    // The hub is told before the base class handles the destruction.
    if (hub_) hub_->FTClose();
    TWindow::WMDestroy();
}

}  // namespace kurvelon
