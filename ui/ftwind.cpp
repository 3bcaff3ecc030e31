#include "ui/ftwind.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/graph.h"
#include "app/settings.h"

namespace kurvelon {

namespace {

constexpr double kFract = 0.075;
// Values this far outside the vertical range are still drawn.
constexpr double kBand = 0.0001;
constexpr int kRadius = 4;


// Entries that may be read: never past the end of a borrowed array.
int Readable(int nfpnts, const std::vector<_mycomplex>* data, const std::vector<double>* frequency) {
    if (nfpnts <= 0 || !data || !frequency) return 0;
    const std::size_t n = std::min(data->size(), frequency->size());
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(nfpnts), n));
}

}  // namespace

std::vector<PixelPoint> LastOfEachPlace(const std::vector<PixelPoint>& centres) {
    std::unordered_map<std::uint64_t, std::size_t> last;
    last.reserve(centres.size());
    auto key = [](const PixelPoint& p) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
               static_cast<std::uint32_t>(p.y);
    };
    for (std::size_t i = 0; i < centres.size(); ++i) last[key(centres[i])] = i;
    std::vector<PixelPoint> kept;
    kept.reserve(last.size());
    for (std::size_t i = 0; i < centres.size(); ++i)
        if (last[key(centres[i])] == i) kept.push_back(centres[i]);
    return kept;
}

void PaintFourier(const FourierView& view, DC& dc, const Rect& client) {
    if (view.nfpnts <= 0) return;
    const int W = client.Width();
    const int H = client.Height();
    const int pf1 = static_cast<int>(W * kFract);
    const int pa1 = static_cast<int>(static_cast<double>(3LL * H) * kFract);
    const int pf2 = W - pf1;
    const int pa2 = H - pa1;

    double min_f, max_f, min_amp, max_amp;
    DrawnRange(view.min_f, view.max_f, pf2 - pf1, min_f, max_f);
    DrawnRange(view.min_amp, view.max_amp, pa2 - pa1, min_amp, max_amp);
    const double amp_scale = (pa2 - pa1) / (max_amp - min_amp);
    const double f_scale = (pf2 - pf1) / (max_f - min_f);
    const double amp_pos = (min_amp < 0 && 0 < max_amp) ? 0.0 : min_amp;
    const double f_pos = (min_f < 0 && 0 < max_f) ? 0.0 : min_f;

    DrawAxesAndGrid(dc, pf1, pf2, pa1, pa2, f_scale, amp_scale, f_pos, amp_pos, min_f, max_f, min_amp, max_amp,
                    view.grid);

    const bool cartesian = view.fourier_type == FourierForm::RealImaginary;
    const std::vector<_mycomplex>* data = cartesian ? view.ft : view.ft_polar;
    const int n = Readable(view.nfpnts, data, view.frequency);

    const bool many = n > 2 * (static_cast<long long>(pf2) - pf1);
    auto series = [&](double _mycomplex::*part) {
        std::vector<PixelPoint> centres;
        centres.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double f = (*view.frequency)[i];
            const double v = (*data)[i].*part;
            // Written so that a value that is not a number is left out too.
            if (!std::isfinite(f) || !(v >= min_amp - kBand && v <= max_amp + kBand)) continue;
            centres.push_back({pix(pf1 + (f - min_f) * f_scale), pix(pa1 + (max_amp - v) * amp_scale)});
        }
        if (many) centres = LastOfEachPlace(centres);
        for (const PixelPoint& c : centres)
            dc.Ellipse(c.x - kRadius, c.y + kRadius, c.x + kRadius, c.y - kRadius);
    };

    dc.SelectPen(view.real_pen);
    int key = -(pa1 / 6);
    key += pa1 / 3;
    dc.MoveTo(0, key);
    dc.LineTo(pf1, key);
    dc.TextOut(pf1, 0, cartesian ? "Real part" : "Amplitude");
    series(&_mycomplex::x);

    dc.SelectPen(view.imag_pen);
    key += pa1 / 3;
    dc.MoveTo(0, key);
    dc.LineTo(pf1, key);
    dc.TextOut(pf1, key - pa1 / 6, cartesian ? "Imaginary part" : "Phase");
    series(&_mycomplex::y);
}

TFTWindow::TFTWindow(TWindow* parent, MainWindowHub* hub)
    : TWindow(parent, "Kurvelon: Fourier Transform"), hub_(hub) {
    Move(100, 100);
    Resize(kDefaultWidth, kDefaultHeight);
    SetResizable(true);
}

TFTWindow::~TFTWindow() = default;

FourierArrays ArraysOf(const Fmap& map, const Settings& settings) {
    return {.ft = &map.fourier,
            .ft_polar = &map.fourier_polar,
            .frequency = &map.freq,
            .nfpnts = map.nfpnts,
            .min_amp = map.min_amp,
            .max_amp = map.max_amp,
            .form = settings.fourier_type,
            .grid = settings.grid};
}

void TFTWindow::SetArrays(const FourierArrays& arrays) {
    // Kept by address: the function map replaces its arrays in place, and the
    // window is handed them again after every transform.
    view_.ft = arrays.ft;
    view_.ft_polar = arrays.ft_polar;
    view_.frequency = arrays.frequency;
    view_.nfpnts = arrays.nfpnts;
    view_.min_amp = arrays.min_amp;
    view_.max_amp = arrays.max_amp;
    view_.grid = arrays.grid;
    view_.fourier_type = arrays.form;
    const long long n =
        arrays.frequency ? std::min<long long>(arrays.nfpnts, static_cast<long long>(arrays.frequency->size())) : 0;
    if (n >= 1)
        SetNewRange((*arrays.frequency)[0], (*arrays.frequency)[n - 1], 4);
    else
        ReDraw();
}

void TFTWindow::SetNewRange(double min_val, double max_val, int range_type) {
    if (range_type == AXIS_F) {
        view_.min_amp = min_val;
        view_.max_amp = max_val;
    } else {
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

bool TFTWindow::CanClose() { return true; }

void TFTWindow::Paint(DC& dc, const Rect& client) { PaintFourier(view_, dc, client); }

void TFTWindow::WMDestroy() {
    if (hub_) hub_->FTClose();
    TWindow::WMDestroy();
}

}  // namespace kurvelon
