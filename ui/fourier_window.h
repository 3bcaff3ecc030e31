// The Fourier transform window: the transform's two series against
// frequency. It borrows the function map's arrays and is handed them again
// after every transform.
#pragma once
#include <QMainWindow>
#include <optional>
#include <string>
#include <vector>

#include "app/hub.h"
#include "app/settings.h"
#include "app/view.h"
#include "engine/fmap.h"
#include "platform/widgets.h"

class QAction;
class QLabel;

namespace kurvelon {

// What the window paints from (borrowed arrays, ranges, form, grid).
struct FourierView {
    const std::vector<_mycomplex>* ft = nullptr;
    const std::vector<_mycomplex>* ft_polar = nullptr;
    const std::vector<double>* frequency = nullptr;
    double min_f = 0.0, max_f = 5.0;
    double min_amp = 0.0, max_amp = 1.0;
    bool grid = false;
    int nfpnts = 0;
    FourierForm fourier_type = FourierForm::RealImaginary;
    Pen real_pen{1, {0, 50, 50}};
    Pen imag_pen{1, {255, 0, 255}};
    // Why this length: the transform's facts in lines under the plot.
    bool explain = false;
    int nsamples = 0;       // N, the samples transformed
    double interval = 0.0;  // their sampling interval
    // The explanation's lines while `explain` is on, worked out when the
    // transform or the choice changes (not at every paint or mouse move).
    std::vector<std::string> explanation;
};

// What the window is handed after every transform: the function map's arrays
// (borrowed), the amplitude range and how to show them.
struct FourierArrays {
    const std::vector<_mycomplex>* ft = nullptr;
    const std::vector<_mycomplex>* ft_polar = nullptr;
    const std::vector<double>* frequency = nullptr;
    int nfpnts = 0;
    double min_amp = 0.0, max_amp = 1.0;
    FourierForm form = FourierForm::RealImaginary;
    bool grid = false;
    int nsamples = 0;
    double interval = 0.0;
};

// The map's current transform, shown as the settings say.
FourierArrays ArraysOf(const Fmap& map, const Settings& settings);

// Paints the window's picture into `client` (Qt-free, shared with tests).
// A frequency or amplitude range of zero width (a single frequency, equal
// limits) or with a non-finite limit is widened for drawing around its
// lower limit c to [c - d, c + d], d = max(|c| / 2, 1), as the main graph
// does; entries whose frequency or value is not a finite number are left out.
// Entries crowd when there are more than twice as many as the plot is wide
// in pixels; then only the last circle drawn at each place is drawn (see
// LastOfEachPlace).
void PaintFourier(const FourierView& view, DC& dc, const Rect& client);

// The entry drawn within a few pixels of (x, y) in `client`, if any (the
// nearest), and its status bar text: frequency and the two values.
// `line_height` is the text height of the paint (for the explanation's room).
std::optional<int> FourierEntryAt(const FourierView& view, const Rect& client, int x, int y, int line_height = 16);
std::string FourierEntryText(const FourierView& view, int index);
// A filled circle repaints every pixel it covers the same way each time, so
// of circles drawn at one place only the last one shows: the others are left
// out, the rest keep their order. Same picture, at most one circle a pixel.
std::vector<PixelPoint> LastOfEachPlace(const std::vector<PixelPoint>& centres);
// Where the picture of `view` lies in `client`: the plot's pixel edges and
// the (widened) ranges it is drawn with.
struct FourierGeometry {
    int pf1 = 0, pf2 = 0, pa1 = 0, pa2 = 0;
    double min_f = 0, max_f = 0, min_amp = 0, max_amp = 0;
    double f_scale = 1, amp_scale = 1;  // pixels per unit
};
FourierGeometry FourierGeometryOf(const FourierView& view, const Rect& client);

class FourierPlot;

class FourierWindow : public QMainWindow {
public:
    static constexpr int kDefaultWidth = 520;
    static constexpr int kDefaultHeight = 360;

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
    // Works out the explanation's lines for the current transform.
    void Explain();
    void Report();
    // The wheel zooms the frequency axis about the cursor; dragging with the
    // left button pans it; Home resets. The amplitude axis keeps its limits.
    void Paint(DC& dc, const Rect& area);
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
    // Frequency as t; the amplitude part is not used.
    PlotView zoom_;
    PlotDrag drag_;
};

}  // namespace kurvelon
