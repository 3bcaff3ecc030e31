// The main window on the offscreen platform, 640 x 480, default settings:
// each wheel notch over a point list of 10^6 noisy points (zooming in about
// the plot's centre, notch after notch), against a repaint of the same
// window showing a 1500-sample keypad function. Each time is the least of
// several rounds; the anchor is measured before and after the notches and
// its least kept. Nothing fails on timing.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "expr/formula.h"
#include "testing/memorystore.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "app/main_menu.h"
#include "expr/cformat.h"
#include "ui/main_window.h"

namespace {

using namespace kurvelon;
using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A noisy measurement over -5 ... 5, as a lab's data file looks.
std::string WriteNoisyPoints(const QTemporaryDir& dir, int n) {
    const std::string path = dir.filePath("noisy.pts").toStdString();
    std::ofstream out(path);
    std::mt19937 rng(1);
    std::normal_distribution<double> noise(0.0, 0.05);
    char line[64];
    for (int i = 0; i < n; ++i) {
        const double t = -5.0 + 10.0 * i / (n - 1);
        std::snprintf(line, sizeof line, "%.17g %.17g\n", t, 0.7 * std::sin(3 * t) + noise(rng));
        out << line;
    }
    return path;
}

struct ShownWindow {
    MemoryStore store;
    ScopedStore scoped_store{store};
    ScriptedServices services;
    ScopedServices scoped{services};
    std::unique_ptr<MainWindow> window;

    ShownWindow() {
        store.values[MainWindow::kKeyShowExercise] = "0";
        window = std::make_unique<MainWindow>();
        window->SetPlotSize(640, 480);
        window->show();
        for (int i = 0; i < 20; ++i) uitest::ProcessEvents();
    }
    ~ShownWindow() {
        window.reset();
        uitest::ProcessEvents();
    }
    void Define1500Samples() {
        TypedFormula f = LexFormula("sin(2*t)+t^2/10");
        window->SetList(f.tokens, f.display);
        window->FuncChange();
        // Setup > Sampling Interval...
        services.QueueInput(true, cformat("%.17g", 10.0 / 1499));
        window->Run(Command::SamplingInterval);
    }
    // The least time of a repaint over `rounds`.
    double Repaint(int rounds) {
        double best = 1e9;
        for (int r = 0; r < rounds; ++r) {
            best = std::min(best, Seconds([&] { window->Plot()->repaint(); }));
            uitest::ProcessEvents();
        }
        return best;
    }
};

void BM_WheelNotchAgainst1500SampleRepaint(benchmark::State& state) {
    constexpr int kNotches = 8, kRounds = 7;
    QTemporaryDir dir;
    const std::string path = WriteNoisyPoints(dir, 1000000);
    ShownWindow w;
    std::vector<double> notch(kNotches, 1e9);
    double anchor = 1e9;
    int anchor_samples = 0, samples = 0;
    for (auto _ : state) {
        w.Define1500Samples();
        anchor_samples = w.window->FunctionMap().NumSamples();
        anchor = std::min(anchor, w.Repaint(kRounds));

        w.window->OpenFile(path);
        samples = w.window->FunctionMap().NumSamples();
        const PlotGeometry g = w.window->Geometry();
        const int x = (g.pt1 + g.pt2) / 2, y = (g.py1 + g.py2) / 2;
        for (int r = 0; r < kRounds; ++r) {
            w.window->Run(Command::ResetView);
            uitest::ProcessEvents();
            for (int k = 0; k < kNotches; ++k) {
                notch[k] = std::min(notch[k], Seconds([&] { uitest::Wheel(*w.window, x, y, 120, 0); }));
                uitest::ProcessEvents();
            }
        }

        w.Define1500Samples();
        anchor = std::min(anchor, w.Repaint(kRounds));
    }
    double worst = 0;
    for (int k = 0; k < kNotches; ++k) {
        state.counters["notch" + std::to_string(k + 1) + "_ms"] = notch[k] * 1e3;
        worst = std::max(worst, notch[k]);
    }
    state.counters["samples"] = samples;
    state.counters["anchor_samples"] = anchor_samples;
    state.counters["anchor_ms"] = anchor * 1e3;
    state.counters["worst_notch_ms"] = worst * 1e3;
    state.counters["ratio"] = worst / anchor;
}
BENCHMARK(BM_WheelNotchAgainst1500SampleRepaint)
    ->Name("window/wheel_notch")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
