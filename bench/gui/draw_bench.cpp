// Drawing a curve of 10^6 samples into a 640 x 480 image, antialiased as the
// windows and the exports draw: decimated against sample by sample, at the
// 1 and 2 pixel pens, and against the anchor, a hand-written per-column
// drawLines (one vertical line from each column's lowest to its highest
// sample, one line joining each column's last sample to the next one's
// first). draw/ratio times both, interleaved, and prints decimated over
// anchor. Nothing fails on timing.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "app/graph.h"
#include "platform/qtdc.h"

namespace {

using namespace kurvelon;

struct Curve {
    std::vector<double> t, y;
};

// A noisy measurement over -5 ... 5, as a lab's data file looks.
Curve Noisy(int n) {
    Curve c{std::vector<double>(n), std::vector<double>(n)};
    std::mt19937 rng(1);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (int i = 0; i < n; ++i) {
        c.t[i] = -5.0 + 10.0 * i / (n - 1);
        c.y[i] = 0.7 * std::sin(3 * c.t[i]) + noise(rng);
    }
    return c;
}

constexpr int kPt1 = 48, kPy1 = 108;
constexpr double kTScale = 54.4, kYScale = 132, kMinT = -5, kMaxY = 1;

enum class Way { EverySample, Decimated, Anchor };

// The anchor: the least a per-column picture costs, straight onto QPainter.
void AnchorLines(QPainter& painter, const Curve& c) {
    QVector<QLineF> lines;
    lines.reserve(2 * 640);
    const int n = static_cast<int>(c.t.size());
    int i = 0;
    double last_x = 0, last_y = 0;
    bool have_last = false;
    while (i < n) {
        const int x = static_cast<int>(kPt1 + (c.t[i] - kMinT) * kTScale + 0.5);
        double lo = c.y[i], hi = c.y[i];
        const double first = c.y[i];
        int k = i + 1;
        while (k < n && static_cast<int>(kPt1 + (c.t[k] - kMinT) * kTScale + 0.5) == x) {
            lo = std::min(lo, c.y[k]);
            hi = std::max(hi, c.y[k]);
            ++k;
        }
        auto row = [](double v) { return std::floor(kPy1 + (kMaxY - v) * kYScale + 0.5); };
        if (have_last) lines.append(QLineF(last_x, last_y, x, row(first)));
        lines.append(QLineF(x, row(hi), x, row(lo)));
        last_x = x, last_y = row(c.y[k - 1]), have_last = true;
        i = k;
    }
    painter.drawLines(lines);
}

void DrawOnce(QImage& image, const Curve& c, int pen, Way way) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDC dc(painter, 1.0, true);
    dc.SelectPen(Pen{pen, kFunctionColour});
    const int n = static_cast<int>(c.t.size());
    switch (way) {
    case Way::EverySample:
        PlotLinesEverySample(dc, kPt1, kPy1, c.t.data(), c.y.data(), n, kTScale, kYScale, kMinT, -1, kMaxY);
        break;
    case Way::Decimated:
        PlotLinesDecimated(dc, kPt1, kPy1, c.t.data(), c.y.data(), n, kTScale, kYScale, kMinT, -1, kMaxY, pen);
        break;
    case Way::Anchor: AnchorLines(painter, c); break;
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

template <Way kWay>
void BM_Draw(benchmark::State& state) {
    const Curve c = Noisy(static_cast<int>(state.range(0)));
    QImage image(640, 480, QImage::Format_RGB32);
    for (auto _ : state) DrawOnce(image, c, static_cast<int>(state.range(1)), kWay);
}

// Decimated against the anchor in one run, the least of interleaved rounds.
void BM_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Curve c = Noisy(static_cast<int>(state.range(0)));
    const int pen = static_cast<int>(state.range(1));
    QImage image(640, 480, QImage::Format_RGB32);
    double decimated = 1e9, anchor = 1e9;
    for (auto _ : state) {
        for (int r = 0; r < 11; ++r) {
            for (const Way way : {Way::Decimated, Way::Anchor}) {
                const auto start = Clock::now();
                DrawOnce(image, c, pen, way);
                const double s = std::chrono::duration<double>(Clock::now() - start).count();
                double& best = way == Way::Decimated ? decimated : anchor;
                best = std::min(best, s);
            }
        }
    }
    state.counters["decimated_ms"] = decimated * 1e3;
    state.counters["anchor_ms"] = anchor * 1e3;
    state.counters["ratio"] = decimated / anchor;
}

BENCHMARK(BM_Draw<Way::EverySample>)
    ->Name("draw/every_sample")
    ->Args({1000000, 1})
    ->Args({1000000, 2})
    ->Args({1500, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw<Way::Decimated>)
    ->Name("draw/decimated")
    ->Args({1000000, 1})
    ->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw<Way::Anchor>)
    ->Name("draw/anchor_column_lines")
    ->Args({1000000, 1})
    ->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio)
    ->Name("draw/ratio")
    ->Args({1000000, 1})
    ->Args({1000000, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
