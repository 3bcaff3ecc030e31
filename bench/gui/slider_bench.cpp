// Slider redraws a second: the main window on the offscreen platform,
// 640 x 480, a*sin(b*t) + t^2/10 at 1500 samples with f, f' and the
// integral shown; each redraw is one step of a's slider (resample, exact
// derivative, integral) and the repaint of the plot through QtDC as the
// screen paints it. A second run adds the Fourier window. The target is 30
// redraws a second; nothing fails on timing.
#include <benchmark/benchmark.h>

#include <QSlider>
#include <chrono>
#include <memory>

#include "app/main_menu.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "testing/memorystore.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "ui/main_window.h"

namespace {

using namespace kurvelon;
using Clock = std::chrono::steady_clock;

void SliderRedraws(benchmark::State& state, bool fourier) {
    MemoryStore store;
    ScopedStore scoped_store{store};
    ScriptedServices services;
    ScopedServices scoped{services};
    store.values[MainWindow::kKeyShowExercise] = "0";
    auto window = std::make_unique<MainWindow>();
    window->SetPlotSize(640, 480);
    window->show();
    for (int i = 0; i < 20; ++i) uitest::ProcessEvents();
    TypedFormula f = LexFormula("a*sin(b*t)+t^2/10");
    window->SetList(f.tokens, f.display);
    window->FuncChange();
    services.QueueInput(true, cformat("%.17g", 10.0 / 1500));
    window->Run(Command::SamplingInterval);
    Settings s = window->DisplaySettings();
    s.integral = true;
    s.fourier = fourier;
    window->ReSet(s);
    uitest::ProcessEvents();

    QSlider* slider = window->Parameters()->Slider(0);
    slider->setSliderDown(true);  // one drag
    int step = 0;
    long redraws = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Back and forth over the slider's middle, as a hand drags it.
        slider->setValue(40 + (step++ % 40));
        window->Plot()->repaint();
        if (fourier) window->Fourier()->repaint();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++redraws;
    }
    slider->setSliderDown(false);
    state.counters["samples"] = window->FunctionMap().NumSamples();
    state.counters["redraws_per_s"] = redraws / seconds;
    state.counters["target_ratio"] = redraws / seconds / 30.0;
    window.reset();
    uitest::ProcessEvents();
}

void BM_SliderRedraws(benchmark::State& state) { SliderRedraws(state, false); }
void BM_SliderRedrawsWithFourier(benchmark::State& state) { SliderRedraws(state, true); }

BENCHMARK(BM_SliderRedraws)->Name("window/slider_redraw")->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderRedrawsWithFourier)
    ->Name("window/slider_redraw_fourier")
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
