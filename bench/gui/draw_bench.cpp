// Drawing a curve of 10^6 samples into a 640 x 480 image, decimated against
// sample by sample, at the 1 and 2 pixel pens; and, as the scale the long
// curve is measured on, a curve of 1500 samples. Nothing fails on timing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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

template <bool kDecimated>
void BM_Draw(benchmark::State& state) {
    const Curve current = Noisy(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(current.t.size());
    QImage image(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QtDC dc(painter);
        dc.SelectPen(Pen{static_cast<int>(state.range(1)), kFunctionColour});
        if (kDecimated)
            PlotLinesDecimated(dc, 48, 108, current.t.data(), current.y.data(), n, 54.4, 132, -5, -1, 1);
        else
            PlotLinesEverySample(dc, 48, 108, current.t.data(), current.y.data(), n, 54.4, 132, -5, -1, 1);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_Draw<false>)->Name("draw/every_sample")->Args({1000000, 1})->Args({1000000, 2})->Args({1500, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw<true>)->Name("draw/decimated")->Args({1000000, 1})->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
