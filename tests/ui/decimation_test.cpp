// Decimated curves and Fourier circles give the picture of drawing every
// sample, checked pixel by pixel on images drawn through QtDC.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "app/graph.h"
#include "platform/qtdc.h"
#include "testing/recordingdc.h"
#include "ui/fourier_window.h"

namespace kurvelon {
namespace {

constexpr int kW = 640, kH = 480;
constexpr int kPt1 = 48, kPy1 = 108;

// `antialias` as the windows and the exports draw.
QImage Render(const std::function<void(DC&)>& draw, bool antialias = false) {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDC dc(painter, 1.0, antialias);
    draw(dc);
    painter.end();
    return image;
}

struct Diff {
    long differing = 0, inked = 0;
    // Pixels inked in one picture and white in the other, and pixels whose
    // colours differ by more than an eighth, a quarter and half of the
    // scale in some channel.
    long coverage = 0, eighth = 0, strong = 0, half = 0;
};

Diff Compare(const QImage& a, const QImage& b) {
    Diff d;
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            d.differing += pa != pb;
            d.inked += pa != white || pb != white;
            d.coverage += (pa == white) != (pb == white);
            const int most = std::max(
                {std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)), std::abs(qBlue(pa) - qBlue(pb))});
            d.eighth += most > 32;
            d.strong += most > 64;
            d.half += most > 127;
        }
    return d;
}

struct Curve {
    const char* name;
    std::vector<double> t, y;
};

// Curves of many samples per pixel column: noise, steep runs, gaps of
// undefined and out-of-range samples, flat stretches, time running back.
std::vector<Curve> Curves() {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0.0, 0.05);
    const int n = 100000;
    std::vector<Curve> out;
    auto add = [&](const char* name, auto t_of, auto y_of) {
        Curve c{name, std::vector<double>(n), std::vector<double>(n)};
        for (int i = 0; i < n; ++i) c.t[i] = t_of(i), c.y[i] = y_of(i);
        out.push_back(std::move(c));
    };
    auto forward = [&](int i) { return -5.0 + 10.0 * i / (n - 1); };
    add("noisy sine", forward, [&](int i) { return 0.7 * std::sin(forward(i) * 3) + noise(rng); });
    add("fast oscillation", forward, [&](int i) { return std::sin(i * 0.37); });
    add("gaps", forward, [&](int i) {
        if (i % 997 < 13) return NaN;
        if (i % 1499 < 40) return 1e100;
        if (i % 2003 < 30) return 1.2;  // beyond the band
        return 0.9 * std::cos(forward(i) * 2) + noise(rng);
    });
    add("steps", forward, [&](int i) { return std::floor(forward(i) * 1.5) / 5.0; });
    // Many samples beyond the band and the rest anywhere in it, as the
    // derivative of a noisy measurement is (about 60 % within): each column
    // broken into many pieces whose lines together span it, and steep steps
    // between them.
    std::normal_distribution<double> wild(0.0, 1.2);
    add("wild noise", forward, [&](int i) { return i % 50 == 0 ? 0.0 : wild(rng); });
    add(
        "back and forth", [&](int i) { return 4.0 * std::sin(i * 0.0013); },
        [&](int i) { return 0.5 * std::cos(i * 0.0021) + noise(rng); });
    return out;
}

// A sine of 1500 samples on the 544-pixel plot: more than twice as many as
// the plot is wide, so the plot draws it decimated, under three a column.
Curve Sine1500() {
    Curve c{"1500-sample sine", std::vector<double>(1500), std::vector<double>(1500)};
    for (int i = 0; i < 1500; ++i) c.t[i] = -5.0 + i / 150.0, c.y[i] = 0.9 * std::sin(c.t[i] * 2);
    return c;
}

TEST(DecimatedDrawing, SamePixelsAtOnePixelAndTheSameCoverageWider) {
    std::vector<Curve> curves = Curves();
    curves.push_back(Sine1500());
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        for (const bool antialias : {false, true}) {
            SCOPED_TRACE(antialias ? "antialiased" : "aliased");
            for (const int width : {1, 2, 3}) {
                const Pen pen{width, kFunctionColour};
                auto draw = [&](bool decimated) {
                    return Render(
                        [&](DC& dc) {
                            dc.SelectPen(pen);
                            const int n = static_cast<int>(c.t.size());
                            if (decimated)
                                PlotLinesDecimated(dc, kPt1, kPy1, c.t.data(), c.y.data(), n, 54.4, 132, -5, -1, 1,
                                                   width);
                            else
                                PlotLinesEverySample(dc, kPt1, kPy1, c.t.data(), c.y.data(), n, 54.4, 132, -5, -1, 1);
                        },
                        antialias);
                };
                const Diff d = Compare(draw(false), draw(true));
                ASSERT_GT(d.inked, 500);
                if (width == 1) {
                    EXPECT_EQ(d.differing, 0);
                } else if (!antialias) {
                    EXPECT_LE(d.differing, d.inked * 0.005) << width << ": " << d.differing << " of " << d.inked;
                } else {
                    // Smoothed ends: where a column's line ends, two or more
                    // segments of the sample-by-sample drawing meet and are
                    // blended each, the column's line once, so edge shades
                    // differ slightly; the pixels covered stay the same.
                    EXPECT_EQ(d.coverage, 0) << width;
                    if (width == 2) {
                        EXPECT_EQ(d.half, 0);
                        EXPECT_LE(d.eighth, d.inked * 0.005) << d.eighth << " of " << d.inked;
                        EXPECT_LE(d.strong, d.inked * 0.001) << d.strong << " of " << d.inked;
                    } else {
                        // Round ends of odd widths: the column's lines end
                        // again where the samples' segments do.
                        EXPECT_LE(d.strong, d.inked * 0.001) << width << ": " << d.strong << " of " << d.inked;
                    }
                }
            }
        }
    }
}

TEST(DecimatedDrawing, CrowdedCirclesKeepTheirPicture) {
    // Far more circles than pixel columns, crowded near the axis and
    // overlapping in every order, as a long transform's entries are.
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 6.0);
    std::vector<PixelPoint> centres;
    for (int i = 0; i < 60000; ++i)
        centres.push_back({kPt1 + i / 110, static_cast<int>(240 + noise(rng) * (i % 7000 == 0 ? 10 : 1))});
    const std::vector<PixelPoint> kept = LastOfEachPlace(centres);
    // Without this bound a filter that returned its input unchanged would pass the pixel
    // comparison below. Here fewer than 15000 of the 60000 centres may remain.
    EXPECT_LT(kept.size(), centres.size() / 4);
    auto circles = [&](const std::vector<PixelPoint>& cs) {
        return Render([&](DC& dc) {
            dc.SelectPen(Pen{1, {255, 0, 255}});
            for (const PixelPoint& c : cs) dc.Ellipse(c.x - 4, c.y + 4, c.x + 4, c.y - 4);
        });
    };
    const Diff d = Compare(circles(centres), circles(kept));
    ASSERT_GT(d.inked, 2000);
    EXPECT_EQ(d.differing, 0);
}

TEST(DecimatedDrawing, FourierWindowLeavesOutOnlyRepeatedPlaces) {
    // 520 x 360 client: the plot is 442 pixels wide.
    for (const int n : {884, 885}) {
        std::vector<std::complex<double>> ft(n);
        std::vector<double> freq(n);
        for (int i = 0; i < n; ++i) freq[i] = i / 4 * 1.0, ft[i] = {0.5, -0.5};
        FourierView view;
        view.ft = view.ft_polar = &ft;
        view.frequency = &freq;
        view.nfpnts = n;
        view.min_f = 0;
        view.max_f = freq.back();
        view.min_amp = -1;
        view.max_amp = 1;
        RecordingDC dc;
        PaintFourier(view, dc, {0, 0, 520, 360});
        long circles = 0;
        for (const DrawCall& c : dc.calls) circles += c.kind == DrawCall::Ellipse;
        // Four entries share each frequency: one circle a place once crowded.
        EXPECT_EQ(circles, n == 884 ? 2 * n : 2 * ((n + 3) / 4)) << n;
    }
}

}  // namespace
}  // namespace kurvelon
