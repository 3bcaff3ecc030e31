// The Fourier transform window: the transform's two series against
// frequency, painted by PaintFourier (app/fourier_plot.h). It borrows the
// function map's arrays and is handed them again after every transform.
#pragma once
#include "app/fourier_plot.h"
#include "app/hub.h"
#include "app/settings.h"
#include "app/view.h"
#include "engine/fmap.h"
#include "platform/window.h"

namespace kurvelon {

class TFTWindow : public TWindow {
public:
    static constexpr int kDefaultWidth = kFourierWidth;
    static constexpr int kDefaultHeight = kFourierHeight;
    // The window's own command: back to the arrays' frequency range (Ctrl+0).
    static constexpr int kResetView = 2101;

    TFTWindow(TWindow* parent, MainWindowHub* hub);
    ~TFTWindow() override;

    // The frequency range becomes the arrays' first to last frequency.
    void SetArrays(const FourierArrays& arrays);
    void SetNewRange(double min_val, double max_val, int range_type);
    void SetGridAndType(bool grd, FourierForm ft_type);
    const FourierView& View() const { return view_; }
    // The View menu's command that shows or hides the explanation.
    static constexpr int kExplainCommand = 4101;
    void SetExplain(bool explain);
    // What is drawn: the view with the zoomed or panned frequency range.
    FourierView Drawn() const;
    // Back to the frequency range of the arrays (Home or Ctrl+0).
    void ResetView();

protected:
    bool CanClose() override;
    void Paint(DC& dc, const Rect& client) override;
    // The wheel zooms the frequency axis about the cursor; dragging with the
    // left button pans it; Home resets. The amplitude axis keeps its limits.
    void WMMouseWheel(int x, int y, int steps, unsigned modifiers) override;
    void WMLButtonDown(int x, int y) override;
    void WMLButtonUp(int x, int y) override;
    void WMMouseMove(int x, int y) override;
    bool WMKeyDown(Key key, unsigned modifiers) override;
    void WMDestroy() override;

private:
    MainWindowHub* hub_;
    FourierView view_;
    int line_height_ = 16;  // of the last paint
    // Frequency as t; the amplitude part is not used.
    PlotView zoom_;
    PlotDrag drag_;
};

}  // namespace kurvelon
