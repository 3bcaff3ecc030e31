// The parameters' panel on the main window: rows for the parameters the
// function uses, sliders that resample and redraw f, f', the integral, the
// transform, the tangent and the zero path; a drag undone as one step; play;
// the ranges checked, kept with the settings.
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include <QScreen>

#include "main_window_fixture.h"
#include "testing/recordingdc.h"

namespace kurvelon {
namespace {

using main_window_test::ShownMainWindow;
// The offscreen screen is 800 pixels wide: a plot of 300 leaves the panel
// room to grow the window on it.
class ParamPanelTest : public ShownMainWindow {
protected:
    void SetUp() override {
        ShownMainWindow::SetUp();
        window->SetPlotSize(300, 300);
        uitest::ProcessEvents();
    }
};

// The pixel rows the function's curve covers in a recorded drawing (its
// legend's line, left of the plot, left out).
int FunctionHeight(const MainWindow& w) {
    RecordingDC dc;
    w.Draw(dc, w.PlotRect());
    const int left = w.Geometry().pt1;
    int lo = 1 << 30, hi = -(1 << 30);
    for (const RecordingDC::Segment& s : dc.segments) {
        if (s.pen.colour != kFunctionColour || std::min(s.x1, s.x2) < left) continue;
        lo = std::min({lo, s.y1, s.y2});
        hi = std::max({hi, s.y1, s.y2});
    }
    return hi - lo;
}

// Moves parameter `index`'s slider to `value` as a drag: press, moves, release.
void Drag(MainWindow& w, int index, std::initializer_list<double> values) {
    QSlider* s = w.Parameters()->Slider(index);
    s->setSliderDown(true);
    for (double v : values) {
        ParamRange r = w.Params().ranges[static_cast<std::size_t>(index)];
        r.value = v;
        s->setValue(PositionOf(r));
    }
    s->setSliderDown(false);
}

// Types into a field and presses Return, as a user does.
void Enter(QLineEdit* field, const std::string& text) {
    uitest::Type(*field, text);
    uitest::PressReturn(*field);
}

TEST_F(ParamPanelTest, SlidersResampleAndRedrawEveryCurve) {
    Settings s = window->DisplaySettings();
    s.integral = true;
    window->ReSet(s);
    const int plot_width = window->PlotRect().Width();
    Define("a*sin(b*t)");
    ParamPanel& panel = *window->Parameters();
    EXPECT_TRUE(window->ParametersDock()->isVisible());
    EXPECT_EQ(window->PlotRect().Width(), plot_width);  // the window grew by the panel
    EXPECT_TRUE(panel.RowShown(0) && panel.RowShown(1));
    EXPECT_FALSE(panel.RowShown(2) || panel.RowShown(3));
    const int height_one = FunctionHeight(*window);
    const double integral_one = window->FunctionMap().IntegralValues().back();

    Drag(*window, 0, {1.5, 2.5, 2});
    Drag(*window, 1, {3});
    const SampledFunction& map = window->FunctionMap();
    ASSERT_GT(map.NumSamples(), 10);
    for (int k : {0, 17, map.NumSamples() - 1}) {
        const double t = map.Times()[k];
        EXPECT_DOUBLE_EQ(map.Values()[k], 2 * std::sin(3 * t));
        EXPECT_DOUBLE_EQ(map.DerivativeValues()[k], 2 * 3 * std::cos(3 * t));  // exact, with respect to t
    }
    EXPECT_NE(map.IntegralValues().back(), integral_one);
    EXPECT_EQ(panel.Edit(0, ParamField::Value)->text().toStdString(), "2");
    // The axis only widens while a slider moves: a smaller amplitude draws
    // a lower curve.
    const int height_two = FunctionHeight(*window);
    Drag(*window, 0, {0.5});
    EXPECT_NEAR(FunctionHeight(*window), height_two / 4.0, 3.0);
    EXPECT_GT(height_one, 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ParamPanelTest, AWindowGrownByThePanelStaysOnTheScreen) {
    // 640 and the panel are wider than the screen: the plot gives way.
    window->SetPlotSize(640, 300);
    uitest::ProcessEvents();
    Define("a*t+b");
    uitest::ProcessEvents();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << window->frameGeometry().width() << " wide on a screen of " << screen.width();
    EXPECT_LT(window->PlotRect().Width(), 640);
}

TEST_F(ParamPanelTest, ADragIsOneUndoStep) {
    Define("a*t");
    Drag(*window, 0, {1.2, 1.7, 2.3, 3});
    EXPECT_EQ(window->Params().ranges[0].value, 3);
    window->Run(Command::Undo);
    EXPECT_EQ(window->Params().ranges[0].value, 1);
    EXPECT_DOUBLE_EQ(window->FunctionMap().Values()[0], window->FunctionMap().Times()[0]);
    EXPECT_EQ(window->Parameters()->Slider(0)->value(), PositionOf(window->Params().ranges[0]));
    window->Run(Command::Redo);
    EXPECT_EQ(window->Params().ranges[0].value, 3);
    EXPECT_DOUBLE_EQ(window->FunctionMap().Values()[0], 3 * window->FunctionMap().Times()[0]);
}

TEST_F(ParamPanelTest, TheTangentAndTheZeroPathFollow) {
    Define("t-c");
    window->Run(Command::ModeTangents);
    // The geometry as drawn now: a slider's move can widen the y axis.
    const auto pixel = [&](double t, double y) {
        const PlotGeometry g = window->Geometry();
        return std::pair<int, int>{static_cast<int>(g.pt1 + (t - g.min_t) * g.t_scale + 0.5),
                                   static_cast<int>(g.py1 + (g.max_y - y) * g.y_scale + 0.5)};
    };
    auto [x, y] = pixel(2, 1);
    uitest::Press(*window, uitest::Button::Left, x, y);
    ASSERT_TRUE(window->TangentPoint());
    const double t = window->TangentPoint()->t;
    Drag(*window, 2, {-2});
    EXPECT_DOUBLE_EQ(window->TangentPoint()->y, t + 2);
    EXPECT_DOUBLE_EQ(window->TangentPoint()->t, t);

    ZeroSettings z;
    window->ZeroSet(z);
    std::tie(x, y) = pixel(3, 0);
    uitest::Press(*window, uitest::Button::Left, x, y);
    ASSERT_TRUE(window->ZeroPath());
    EXPECT_NEAR(window->ZeroPath()->points.back().t, -2, 1e-9);
    Drag(*window, 2, {1.5});
    ASSERT_TRUE(window->ZeroPath());
    EXPECT_NEAR(window->ZeroPath()->points.back().t, 1.5, 1e-9);
}

TEST_F(ParamPanelTest, PlayStepsUntilPauseOrANewFunction) {
    Define("d*t^2");
    ParamPanel& panel = *window->Parameters();
    uitest::ClickWidget(panel.PlayButton(3));
    EXPECT_EQ(panel.Playing(), 3);
    EXPECT_EQ(panel.PlayButton(3)->text().toStdString(), kPauseText);
    panel.PlayTick();
    panel.PlayTick();
    EXPECT_DOUBLE_EQ(window->Params().ranges[3].value, 1.2);
    EXPECT_DOUBLE_EQ(window->FunctionMap().Values()[0], 1.2 * 25);  // t = -5
    uitest::ClickWidget(panel.PlayButton(3));
    EXPECT_EQ(panel.Playing(), -1);
    uitest::ClickWidget(panel.PlayButton(3));
    Define("t");
    EXPECT_EQ(panel.Playing(), -1);
    EXPECT_FALSE(window->ParametersDock()->isVisible());
    // The new function goes back, then the whole play in one step; a play
    // paused before its first tick changed nothing to undo.
    window->Run(Command::Undo);
    EXPECT_DOUBLE_EQ(window->Params().ranges[3].value, 1.2);
    EXPECT_TRUE(window->ParametersDock()->isVisible());
    window->Run(Command::Undo);
    EXPECT_DOUBLE_EQ(window->Params().ranges[3].value, 1);
}

TEST_F(ParamPanelTest, RangesAreCheckedAndKeptBetweenRuns) {
    Define("b*t");
    ParamPanel& panel = *window->Parameters();
    Enter(panel.Edit(1, ParamField::Maximum), "20");
    Enter(panel.Edit(1, ParamField::Step), "0.5");
    Enter(panel.Edit(1, ParamField::Value), "12");
    EXPECT_EQ(window->Params().ranges[1], (ParamRange{12, -5, 20, 0.5}));
    EXPECT_EQ(panel.Slider(1)->maximum(), 50);
    EXPECT_EQ(panel.Slider(1)->value(), 34);
    Enter(panel.Edit(1, ParamField::Value), "abc");
    Enter(panel.Edit(1, ParamField::Minimum), "30");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "\"abc\" is not a number");
    EXPECT_EQ(Boxes()[1].text, "The minimum must be less than the maximum");
    EXPECT_EQ(panel.Edit(1, ParamField::Value)->text().toStdString(), "12");
    EXPECT_EQ(window->Params().ranges[1], (ParamRange{12, -5, 20, 0.5}));
    // Every control is named for a screen reader.
    EXPECT_EQ(panel.Slider(1)->accessibleName().toStdString(), "Slider of b");
    EXPECT_EQ(panel.Edit(1, ParamField::Step)->accessibleName().toStdString(), "Step of b");

    window.reset();                      // saves the settings
    store.Set("parameters/c/min", "7");  // above its maximum: c keeps its defaults
    store.Set("parameters/c/value", "8");
    Reopen();
    EXPECT_EQ(window->Params().ranges[1], (ParamRange{12, -5, 20, 0.5}));
    EXPECT_EQ(window->Params().ranges[2], ParamRange{});
    Define("b*t");
    EXPECT_DOUBLE_EQ(window->FunctionMap().Values()[0], 12 * -5.0);
    // Setup > Restore defaults puts the sliders back too, in one Undo step.
    window->Run(Command::RestoreDefaults);
    EXPECT_EQ(window->Params(), ParamSet{});
    EXPECT_DOUBLE_EQ(window->FunctionMap().Values()[0], -5.0);
    EXPECT_EQ(window->Parameters()->Edit(1, ParamField::Value)->text().toStdString(), "1");
    window->Run(Command::Undo);
    EXPECT_EQ(window->Params().ranges[1].value, 12);
}

}  // namespace
}  // namespace kurvelon
