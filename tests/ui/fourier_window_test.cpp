#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/hub.h"
#include "app/rules.h"
#include "expr/cformat.h"
#include "ui/fourier_window.h"
#include "testing/recordingdc.h"
#include "testing/uitest.h"
#include "settings_hub.h"

namespace kurvelon {
namespace {

// Only FourierWindowClosed matters to this window.
class FourierHub : public settings_test::MapHub {
public:
    int ftclose = 0;
    int GetAxisRangeType() override { return AXIS_F; }
    void FourierWindowClosed() override { ++ftclose; }
};

constexpr Pen kRealPen{1, {0, 50, 50}};
constexpr Pen kImagPen{1, {255, 0, 255}};
constexpr Pen kAxisPen{2, {0, 0, 0}};
constexpr Rgb kGrey{128, 128, 128};
const Rect kClient{0, 0, 410, 210};  // plot 30..380 x 47..163

struct Circle {
    int cx, cy;
    Pen pen;
};

// The circles drawn, with the pen each was drawn with; every one must be
// the 8-pixel box around its centre.
std::vector<Circle> Circles(const RecordingDC& dc) {
    std::vector<Circle> out;
    Pen pen;
    for (const DrawCall& c : dc.calls) {
        if (c.kind == DrawCall::Pen) pen = c.pen;
        if (c.kind != DrawCall::Ellipse) continue;
        EXPECT_EQ(c.x2 - c.x1, 8);
        EXPECT_EQ(c.y1 - c.y2, 8);
        out.push_back({(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, pen});
    }
    return out;
}

std::vector<Circle> CirclesWith(const RecordingDC& dc, const Pen& pen) {
    std::vector<Circle> out;
    for (const Circle& c : Circles(dc))
        if (c.pen == pen) out.push_back(c);
    return out;
}

// The two axis lines: the black segment across the plot and the one down it.
struct Axes {
    int yaxis = -1, taxis = -1;
};
Axes FindAxes(const RecordingDC& dc, int left, int right, int top, int bottom) {
    Axes a;
    for (const auto& s : dc.segments) {
        if (!(s.pen == kAxisPen)) continue;
        if (s.x1 == left && s.x2 == right && s.y1 == s.y2) a.yaxis = s.y1;
        if (s.y1 == top && s.y2 == bottom && s.x1 == s.x2) a.taxis = s.x1;
    }
    return a;
}

// Every coordinate the picture used lies in a box around the client area.
void ExpectAllInside(const RecordingDC& dc, int lo, int hi) {
    for (const DrawCall& c : dc.calls) {
        if (c.kind == DrawCall::Pen) continue;
        for (int v : {c.x1, c.y1}) {
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
        }
        if (c.kind == DrawCall::Ellipse)
            for (int v : {c.x2, c.y2}) {
                EXPECT_GE(v, lo);
                EXPECT_LE(v, hi);
            }
    }
}

class FourierWindowTest : public ::testing::Test {
protected:
    // Hands the window arrays by address, as the main window hands the map's.
    void Fill(std::vector<double> freq, std::vector<Complex> ft, std::vector<Complex> polar, double min_amp,
              double max_amp, FourierForm type = FourierForm::RealImaginary, bool grid = false) {
        frequency = std::move(freq);
        fourier = std::move(ft);
        fourier_polar = std::move(polar);
        w->SetArrays({.ft = &fourier,
                      .ft_polar = &fourier_polar,
                      .frequency = &frequency,
                      .nfpnts = static_cast<int>(frequency.size()),
                      .min_amp = min_amp,
                      .max_amp = max_amp,
                      .form = type,
                      .grid = grid});
    }
    RecordingDC Paint(const Rect& client = kClient) const {
        RecordingDC dc;
        PaintFourier(w->View(), dc, client);
        return dc;
    }

    // Arrays of any values a transform could leave, kept where the window
    // reads them.
    std::vector<double> frequency;
    std::vector<Complex> fourier, fourier_polar;
    FourierHub hub;
    // The main window stands in as its parent: deleting it deletes the window.
    std::unique_ptr<QWidget> main = std::make_unique<QWidget>();
    FourierWindow* w = new FourierWindow(main.get(), &hub);
};

TEST_F(FourierWindowTest, IsAResizableTopLevelWindowWithItsTitle) {
    w->show();
    EXPECT_EQ(w->windowTitle().toStdString(), "Kurvelon: Fourier Transform");
    const Rect r = w->PlotRect();
    EXPECT_GE(r.Width(), 410);
    EXPECT_GE(r.Height(), 210);
    const QWidget* frame = nullptr;
    for (QWidget* q : QApplication::allWidgets())
        if (q->windowTitle() == "Kurvelon: Fourier Transform" && q->isVisible()) frame = q;
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isWindow());
    EXPECT_NE(frame->minimumSize(), frame->maximumSize());
    EXPECT_TRUE(frame->screen()->availableGeometry().contains(frame->frameGeometry().topLeft()));
    w->SetPlotSize(410, 210);
    EXPECT_EQ(w->PlotRect(), kClient);
}

TEST_F(FourierWindowTest, DrawsNothingWithoutEntries) {
    RecordingDC dc = Paint();
    EXPECT_TRUE(dc.calls.empty());
    Fill({}, {}, {}, 0, 1);
    dc = Paint();
    EXPECT_TRUE(dc.calls.empty());
}

TEST_F(FourierWindowTest, LaysOutMarginsLegendAndCirclesForTheClientArea) {
    Fill({0, 2.5, 5}, {{0.5, -1}, {1, 0}, {-1, 0.25}}, {{9, 9}, {9, 9}, {9, 9}}, -1, 1);
    EXPECT_EQ(w->View().min_f, 0);
    EXPECT_EQ(w->View().max_f, 5);
    const RecordingDC dc = Paint();

    const Axes axes = FindAxes(dc, 30, 380, 47, 163);
    EXPECT_EQ(axes.yaxis, 105);  // value 0, halfway down 47..163
    EXPECT_EQ(axes.taxis, 30);   // frequency 0 on the left edge

    struct Legend {
        Pen pen;
        int key;
        const char* label;
        int label_y;
    };
    const Legend legends[] = {{kRealPen, 8, "Real part", 0}, {kImagPen, 23, "Imaginary part", 16}};
    for (const Legend& l : legends) {
        SCOPED_TRACE(l.label);
        bool line = false;
        for (const auto& s : dc.segments)
            line |= s.x1 == 0 && s.y1 == l.key && s.x2 == 30 && s.y2 == l.key && s.pen == l.pen;
        EXPECT_TRUE(line);
        const auto* t = dc.FindText(l.label);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, 30);
        EXPECT_EQ(t->y, l.label_y);
    }

    // x = 30 + f * 70, y = 47 + (1 - v) * 58, each + 0.5 truncated.
    const auto real = CirclesWith(dc, kRealPen);
    const auto imag = CirclesWith(dc, kImagPen);
    ASSERT_EQ(real.size(), 3u);
    ASSERT_EQ(imag.size(), 3u);
    const int want_real[][2] = {{30, 76}, {205, 47}, {380, 163}};
    const int want_imag[][2] = {{30, 163}, {205, 105}, {380, 91}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(real[i].cx, want_real[i][0]) << i;
        EXPECT_EQ(real[i].cy, want_real[i][1]) << i;
        EXPECT_EQ(imag[i].cx, want_imag[i][0]) << i;
        EXPECT_EQ(imag[i].cy, want_imag[i][1]) << i;
    }
    EXPECT_EQ(Circles(dc).size(), 6u);

    // A larger client area rescales everything: 640 x 480 gives 48..592 x 108..372.
    const RecordingDC big = Paint({0, 0, 640, 480});
    const Axes big_axes = FindAxes(big, 48, 592, 108, 372);
    EXPECT_EQ(big_axes.yaxis, 240);
    EXPECT_EQ(big_axes.taxis, 48);
}

TEST_F(FourierWindowTest, AxesCrossAtZeroOnlyWhenTheRangeHoldsIt) {
    struct Case {
        double min_f, max_f, min_amp, max_amp;
        int taxis, yaxis;
    };
    const Case cases[] = {
        {0, 5, -3.2, 3.2, 30, 105},  // value 0 halfway
        {0, 5, 0.5, 3.2, 30, 163},   // along 0.5, the bottom
        {0, 5, -4, -1, 30, 163},     // all below 0: the bottom
        {-2, 3, 0, 1, 170, 163},     // frequency 0 inside: 30 + 2 * 70
        {1, 6, -1, 3, 30, 134},      // 47 + 3 * 29
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min_f << ".." << c.max_f << " x " << c.min_amp << ".." << c.max_amp);
        Fill({1}, {{0, 0}}, {{0, 0}}, c.min_amp, c.max_amp);
        w->SetNewRange(c.min_f, c.max_f, 4);
        const Axes a = FindAxes(Paint(), 30, 380, 47, 163);
        EXPECT_EQ(a.taxis, c.taxis);
        EXPECT_EQ(a.yaxis, c.yaxis);
    }
}

TEST_F(FourierWindowTest, ValuesJustOutsideTheVerticalRangeAreDrawnOthersLeftOut) {
    struct Case {
        double v;
        bool drawn;
        int cy;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {1.00005, true, 47}, {1.001, false, 0}, {-1.00005, true, 163}, {-1.001, false, 0},
        {1, true, 47},       {nan, false, 0},   {inf, false, 0},       {-inf, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        Fill({0, 5}, {{c.v, c.v}, {0, 0}}, {{0, 0}, {0, 0}}, -1, 1);
        const RecordingDC dc = Paint();
        const auto real = CirclesWith(dc, kRealPen);
        const auto imag = CirclesWith(dc, kImagPen);
        // Entry 1 (value 0) is always there; entry 0 only when in the band.
        ASSERT_EQ(real.size(), c.drawn ? 2u : 1u);
        ASSERT_EQ(imag.size(), real.size());
        if (c.drawn) {
            EXPECT_EQ(real[0].cy, c.cy);
            EXPECT_EQ(imag[0].cy, c.cy);
        }
    }
}

TEST_F(FourierWindowTest, FormAndGridSwitchWithoutNewData) {
    Fill({0, 5}, {{0.2, 0.4}, {0.2, 0.4}}, {{0.6, 0.8}, {0.6, 0.8}}, 0, 1);
    struct Case {
        bool grid;
        FourierForm type;
        const char* first;
        const char* second;
        int first_y, second_y;  // 47 + (1 - v) * 116, rounded
    };
    const Case cases[] = {
        {0, FourierForm::AmplitudePhase, "Amplitude", "Phase", 93, 70},
        {1, FourierForm::RealImaginary, "Real part", "Imaginary part", 140, 117},
        {1, FourierForm::AmplitudePhase, "Amplitude", "Phase", 93, 70},
        {0, FourierForm::RealImaginary, "Real part", "Imaginary part", 140, 117},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << " " << static_cast<int>(c.type));
        w->SetGridAndType(c.grid, c.type);
        const RecordingDC dc = Paint();
        ASSERT_NE(dc.FindText(c.first), nullptr);
        ASSERT_NE(dc.FindText(c.second), nullptr);
        EXPECT_EQ(dc.FindText(c.first)->y, 0);
        EXPECT_EQ(dc.FindText(c.second)->y, 16);
        EXPECT_EQ(dc.FindText(c.type == FourierForm::RealImaginary ? "Amplitude" : "Real part"), nullptr);
        const auto real = CirclesWith(dc, kRealPen);
        const auto imag = CirclesWith(dc, kImagPen);
        ASSERT_EQ(real.size(), 2u);
        ASSERT_EQ(imag.size(), 2u);
        EXPECT_EQ(real[0].cy, c.first_y);
        EXPECT_EQ(imag[0].cy, c.second_y);
        bool grey = false;
        for (const auto& s : dc.segments) grey |= s.pen.colour == kGrey;
        EXPECT_EQ(grey, c.grid);
    }
}

TEST_F(FourierWindowTest, NewRangesAndSettingsRepaintTheShownWindow) {
    w->show();
    uitest::ProcessEvents();
    Fill({0, 1, 2}, {{0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}, -1, 1);
    EXPECT_EQ(w->View().min_f, 0);
    EXPECT_EQ(w->View().max_f, 2);

    struct Case {
        double lo, hi;
        int type;
        double min_f, max_f, min_amp, max_amp;
    };
    const Case cases[] = {
        {-2, 7, 3, 0, 2, -2, 7},  // the vertical axis
        {0.5, 1.5, 4, 0.5, 1.5, -2, 7},
        {-9, 9, 1, -9, 9, -2, 7},  // any code but 3 is the frequency axis
        {3, 4, 3, -9, 9, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " " << c.hi << " " << c.type);
        const int before = uitest::PaintCount(*w);
        w->SetNewRange(c.lo, c.hi, c.type);
        EXPECT_GT(uitest::PaintCount(*w), before);
        EXPECT_EQ(w->View().min_f, c.min_f);
        EXPECT_EQ(w->View().max_f, c.max_f);
        EXPECT_EQ(w->View().min_amp, c.min_amp);
        EXPECT_EQ(w->View().max_amp, c.max_amp);
    }
    const int before = uitest::PaintCount(*w);
    w->SetGridAndType(true, FourierForm::AmplitudePhase);
    EXPECT_GT(uitest::PaintCount(*w), before);
    EXPECT_TRUE(w->View().grid);
    EXPECT_EQ(w->View().fourier_type, FourierForm::AmplitudePhase);
}

// The window's own paint draws the picture: the phase circles (magenta) of
// 410 x 210 are centred at x = 30, 205, 380 on y = 76.
TEST_F(FourierWindowTest, TheWindowPaintsThePicture) {
    w->SetPlotSize(410, 210);
    w->show();
    uitest::ProcessEvents();
    Fill({0, 2.5, 5}, {{0, 0}, {0, 0}, {0, 0}}, {{-1, 0.5}, {-1, 0.5}, {-1, 0.5}}, -1, 1, FourierForm::AmplitudePhase);
    QTemporaryDir dir;
    const std::string png = dir.filePath("ft.png").toStdString();
    ASSERT_TRUE(uitest::GrabClient(*w, png));
    const QImage img(QString::fromStdString(png));
    ASSERT_EQ(img.size(), QSize(410, 210));
    // The circles are antialiased: their pixels are magenta blended with
    // the white background, red and blue well above green.
    auto magenta_near = [&img](int cx, int cy) {
        for (int y = cy - 5; y <= cy + 5; ++y)
            for (int x = cx - 5; x <= cx + 5; ++x) {
                if (!img.valid(x, y)) continue;
                const QColor c = img.pixelColor(x, y);
                if (c.red() - c.green() > 60 && c.blue() - c.green() > 60) return true;
            }
        return false;
    };
    for (int cx : {30, 205, 380}) EXPECT_TRUE(magenta_near(cx, 76)) << cx;
    EXPECT_FALSE(magenta_near(205, 140));
    EXPECT_EQ(img.pixelColor(205, 76), QColor(Qt::white));  // filled white inside
}

TEST_F(FourierWindowTest, ZeroWidthAndNonFiniteRangesAreWidenedForDrawing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> freq;
        double value;  // of every entry, both parts
        double min_amp, max_amp;
        int cx, cy;  // where entry 0 is drawn
    };
    const Case cases[] = {
        // one frequency 0: drawn over -1..1, in the middle
        {"single frequency", {0}, 0.5, -1, 1, 205, 76},
        // 4 drawn over 2..6
        {"single non-zero frequency", {4}, 0.5, -1, 1, 205, 76},
        // amplitude 0.5..0.5 drawn over -0.5..1.5
        {"equal amplitude limits", {0, 5}, 0.5, 0.5, 0.5, 30, 105},
        {"both", {3}, -2, -2, -2, 205, 105},
        {"infinite amplitude limits", {0, 5}, 0, -inf, inf, 30, 105},
        {"amplitude limit not a number", {0, 5}, 0, nan, 1, 30, 105},
        {"undefined amplitude limits", {0, 5}, 0, 1e100, 1e100, 30, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Complex> data(c.freq.size(), {c.value, c.value});
        Fill(c.freq, data, data, c.min_amp, c.max_amp);
        for (int grid : {0, 1}) {
            w->SetGridAndType(grid, FourierForm::RealImaginary);
            const RecordingDC dc = Paint();
            ExpectAllInside(dc, -50, 500);
            const auto real = CirclesWith(dc, kRealPen);
            ASSERT_EQ(real.size(), c.freq.size());
            EXPECT_EQ(real[0].cx, c.cx);
            EXPECT_EQ(real[0].cy, c.cy);
            EXPECT_EQ(CirclesWith(dc, kImagPen).size(), c.freq.size());
            const Axes a = FindAxes(dc, 30, 380, 47, 163);
            EXPECT_NE(a.yaxis, -1);
            EXPECT_NE(a.taxis, -1);
        }
    }
}

TEST_F(FourierWindowTest, EntriesWithoutAFiniteFrequencyAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Fill({0, 5}, {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, -1, 1);
    frequency = {0, nan, 5};
    fourier = {{0, 0}, {0, 0}, {0, 0}};
    w->SetArrays({.ft = &fourier,
                  .ft_polar = &fourier_polar,
                  .frequency = &frequency,
                  .nfpnts = 3,
                  .min_amp = -1,
                  .max_amp = 1});
    const RecordingDC dc = Paint();
    ExpectAllInside(dc, -50, 500);
    // polar has two entries only, but the real/imaginary form is shown
    EXPECT_EQ(CirclesWith(dc, kRealPen).size(), 2u);
}

TEST_F(FourierWindowTest, PaintsFromTheArraysTheMapHoldsNow) {
    Fill({0, 5}, {{0.5, 0.5}, {0.5, 0.5}}, {{0, 0}, {0, 0}}, -1, 1);
    ASSERT_EQ(CirclesWith(Paint(), kRealPen).size(), 2u);

    // The map recomputes: every array is replaced, and handed again.
    frequency = {0, 1, 2, 3};
    fourier = {{-1, 0}, {-0.5, 0}, {0, 0}, {0.5, 0}};
    fourier_polar = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    w->SetArrays({.ft = &fourier,
                  .ft_polar = &fourier_polar,
                  .frequency = &frequency,
                  .nfpnts = 4,
                  .min_amp = -1,
                  .max_amp = 1});
    EXPECT_EQ(w->View().max_f, 3);
    std::vector<Circle> real = CirclesWith(Paint(), kRealPen);
    ASSERT_EQ(real.size(), 4u);
    const int want_x[] = {30, 147, 263, 380};  // 30 + f * 350 / 3
    const int want_y[] = {163, 134, 105, 76};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(real[i].cx, want_x[i]) << i;
        EXPECT_EQ(real[i].cy, want_y[i]) << i;
    }

    // Arrays shorter than the count the window was given are read only as
    // far as they go.
    fourier = {{0, 0}};
    real = CirclesWith(Paint(), kRealPen);
    EXPECT_EQ(real.size(), 1u);
    frequency.clear();
    EXPECT_TRUE(CirclesWith(Paint(), kRealPen).empty());
}

// A 0-50 Hz axis (entries every 0.1 Hz) in a 520 x 360 window: the plot runs
// from x = 39 to 481, 8.84 pixels per Hz. The wheel zooms the frequency axis
// about the cursor far enough for 0.5-2.5 Hz; a drag pans it; Home and Ctrl+0
// restore the picture pixel for pixel. The limits themselves stay.
TEST_F(FourierWindowTest, WheelZoomsAndDragPansTheFrequencyAxisAndResetRestoresIt) {
    w->SetPlotSize(520, 360);
    w->show();
    uitest::ProcessEvents();
    std::vector<double> freq;
    for (int k = 0; k <= 500; ++k) freq.push_back(k * 0.1);
    Fill(freq, std::vector<Complex>(freq.size(), {0.5, -0.5}), std::vector<Complex>(freq.size(), {0, 0}), -1, 1);
    QTemporaryDir dir;
    const std::string png = dir.filePath("ft.png").toStdString();
    auto grab = [&] {
        EXPECT_TRUE(uitest::GrabClient(*w, png));
        return QImage(QString::fromStdString(png));
    };
    const QImage before = grab();
    auto expect_limits_kept = [&] {
        EXPECT_EQ(w->View().min_f, 0);
        EXPECT_EQ(w->View().max_f, 50);
        EXPECT_EQ(w->View().min_amp, -1);
        EXPECT_EQ(w->View().max_amp, 1);
    };

    // x = 43 is 0.45 Hz; 14 notches make the width 50 * 0.8^14 = 2.2 Hz.
    for (int k = 0; k < 14; ++k) uitest::Wheel(*w, 43, 200, 120, 0);
    FourierView drawn = w->Drawn();
    EXPECT_NEAR(drawn.min_f, 0.4525 * (1 - std::pow(0.8, 14)), 1e-3);
    EXPECT_NEAR(drawn.max_f - drawn.min_f, 50 * std::pow(0.8, 14), 1e-9);
    EXPECT_LE(drawn.min_f, 0.5);
    EXPECT_GE(drawn.max_f, 2.5);
    EXPECT_EQ(drawn.min_amp, -1);
    EXPECT_EQ(drawn.max_amp, 1);
    expect_limits_kept();
    // Only the entries in view are drawn, spread over the whole plot.
    RecordingDC dc;
    PaintFourier(drawn, dc, w->PlotRect());
    const std::vector<Circle> real = CirclesWith(dc, kRealPen);
    ASSERT_EQ(real.size(), 22u);  // 0.5 ... 2.6 Hz
    EXPECT_LT(real.front().cx, 39 + 20);
    EXPECT_GT(real.back().cx, 481 - 20);
    EXPECT_NE(grab(), before);

    // Dragging 100 pixels to the right shows lower frequencies.
    const double scale = (481 - 39) / (drawn.max_f - drawn.min_f);
    uitest::Press(*w, uitest::Button::Left, 300, 200);
    uitest::MoveMouse(*w, 400, 200);
    uitest::Release(*w, uitest::Button::Left, 400, 200);
    uitest::MoveMouse(*w, 100, 200);  // no button: no pan
    EXPECT_NEAR(w->Drawn().min_f, drawn.min_f - 100 / scale, 1e-9);
    EXPECT_NEAR(w->Drawn().max_f, drawn.max_f - 100 / scale, 1e-9);
    expect_limits_kept();

    // Home (the click above gave the plot the keyboard focus) resets.
    uitest::PressKey(*w, Qt::Key_Home);
    EXPECT_EQ(w->Drawn().min_f, 0);
    EXPECT_EQ(w->Drawn().max_f, 50);
    EXPECT_EQ(grab(), before);

    // Ctrl+0 too; a wheel turned towards the user zooms out.
    uitest::Wheel(*w, 260, 200, -240, 0);
    EXPECT_GT(w->Drawn().max_f - w->Drawn().min_f, 50);
    ASSERT_TRUE(uitest::TriggerShortcut(*w, "Ctrl+0"));
    EXPECT_EQ(grab(), before);

    // A new transform with another frequency range starts unzoomed; the
    // amplitude range from Setup does not undo the zoom.
    uitest::Wheel(*w, 260, 200, 360, 0);
    w->SetNewRange(-3, 3, AXIS_F);
    EXPECT_LT(w->Drawn().max_f - w->Drawn().min_f, 50);
    EXPECT_EQ(w->Drawn().min_amp, -3);
    freq.resize(101);
    Fill(freq, std::vector<Complex>(freq.size(), {0.5, -0.5}), std::vector<Complex>(freq.size(), {0, 0}), -1, 1);
    EXPECT_EQ(w->Drawn().min_f, 0);
    EXPECT_EQ(w->Drawn().max_f, 10);
}

TEST_F(FourierWindowTest, ClosingByTheCloseBoxTellsTheMainWindowOnce) {
    w->show();
    uitest::CloseBox(*w);
    EXPECT_FALSE(uitest::IsShown(w));
    EXPECT_EQ(hub.ftclose, 1);
    uitest::ProcessEvents();
    main.reset();
    EXPECT_EQ(hub.ftclose, 1);
}

TEST_F(FourierWindowTest, DestroyedWithTheMainWindowItStillReports) {
    w->show();
    main.reset();
    EXPECT_EQ(hub.ftclose, 1);
}

}  // namespace
}  // namespace kurvelon

namespace kurvelon {
namespace {

// A screen reader hears what the picture shows: its form, the drawn ranges
// and the strongest frequency, following the arrays, the form and the zoom.
TEST_F(FourierWindowTest, ThePlotSaysWhatItShows) {
    w->SetPlotSize(520, 360);
    w->show();
    uitest::ProcessEvents();
    auto said = [&](QAccessible::Text t) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w->centralWidget());
        return i ? i->text(t).toStdString() : std::string();
    };
    EXPECT_EQ(said(QAccessible::Description), "No transform yet.");
    Fill({0, 1, 2, 3}, {{0.1, 0}, {0, -0.5}, {0.2, 0.2}, {3, 4}}, {{0.1, 0}, {0.5, -1.5708}, {0.28, 0.785}, {5, 0.927}},
         -1, 5);
    EXPECT_EQ(said(QAccessible::Name), "Fourier transform, real and imaginary parts");
    EXPECT_EQ(said(QAccessible::Description),
              "Frequency from 0 to 3, value from -1 to 5. 4 frequencies shown, the largest amplitude 5 at frequency 3.");
    w->SetGridAndType(false, FourierForm::AmplitudePhase);
    EXPECT_EQ(said(QAccessible::Name), "Fourier transform, amplitude and phase");
    // Zoomed in at the left: the frequencies shown are fewer.
    for (int k = 0; k < 8; ++k) uitest::Wheel(*w, 43, 200, 120, 0);
    const FourierView drawn = w->Drawn();
    ASSERT_LT(drawn.max_f, 3);
    EXPECT_EQ(said(QAccessible::Description).rfind("Frequency from " + cformat("%g", drawn.min_f) + " to " +
                                                       cformat("%g", drawn.max_f) + ", amplitude from -1 to 5.",
                                                   0),
              0u)
        << said(QAccessible::Description);
}

}  // namespace
}  // namespace kurvelon
