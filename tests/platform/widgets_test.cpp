// The platform's pieces for the program's Qt windows: the plot widget's
// paints and wheel notches, and a client area that keeps its size with the
// bars around it.
#include "platform/widgets.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "testing/uitest.h"

namespace kurvelon {
namespace {

class ProbePlot : public PlotWidget {
public:
    explicit ProbePlot(QWidget* parent = nullptr) : PlotWidget(parent) {}
    std::function<void(DC&)> draw;
    Rect lastPaintRect;
    std::vector<std::string> events;

protected:
    void Draw(DC& dc, const Rect& area) override {
        lastPaintRect = area;
        if (draw) draw(dc);
    }
    void wheelEvent(QWheelEvent* e) override {
        const int steps = WheelSteps(*e);
        if (steps == 0) return;
        const QPoint p = e->position().toPoint();
        events.push_back("W " + std::to_string(p.x()) + "," + std::to_string(p.y()) + " steps " +
                         std::to_string(steps) + " mods " + std::to_string(static_cast<int>(e->modifiers())));
    }
    void keyPressEvent(QKeyEvent* e) override { events.push_back("key " + std::to_string(e->key())); }
};

// One notch is 120 eighths of a degree; a touchpad's smaller turns add up.
// To assistive technology a plot is a chart with its owner's summary, the
// cursor's y its value; without a summary it is named by its window.
TEST(PlotWidget, IsAChartWithItsOwnersSummary) {
    QMainWindow window;
    window.setWindowTitle("Kurvelon: Error against step size");
    auto* plot = new ProbePlot(&window);
    window.setCentralWidget(plot);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(plot);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->role(), QAccessible::Chart);
    EXPECT_EQ(i->text(QAccessible::Name).toStdString(), "Kurvelon: Error against step size");
    ASSERT_TRUE(i->valueInterface());
    EXPECT_FALSE(i->valueInterface()->currentValue().isValid());
    plot->SetSummary({"Plot of f(t) = t", "t from -5 to 5.", "t = 1, f(t) = 1", 1.0});
    EXPECT_EQ(i->text(QAccessible::Name).toStdString(), "Plot of f(t) = t");
    EXPECT_EQ(i->text(QAccessible::Description).toStdString(), "t from -5 to 5.");
    EXPECT_EQ(i->text(QAccessible::Value).toStdString(), "t = 1, f(t) = 1");
    EXPECT_EQ(i->valueInterface()->currentValue().toDouble(), 1.0);
    // A plot that is a window of its own is a window.
    ProbePlot own;
    own.setWindowTitle("Cobweb");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&own)->role(), QAccessible::Window);
}

TEST(PlotWidget, WheelNotchesArriveWithPositionAndModifiers) {
    ProbePlot w;
    w.resize(100, 100);
    w.show();
    uitest::Wheel(w, 30, 40, 240, Qt::ShiftModifier);
    uitest::Wheel(w, 31, 41, 60, 0);  // half a notch: nothing yet
    uitest::Wheel(w, 32, 42, -180, Qt::ControlModifier);
    const std::vector<std::string> want = {"W 30,40 steps 2 mods " + std::to_string(int(Qt::ShiftModifier)),
                                           "W 32,42 steps -1 mods " + std::to_string(int(Qt::ControlModifier))};
    EXPECT_EQ(w.events, want);
}

TEST(PlotWidget, RedrawPaintsOnceBeforeReturningOnAWhiteBackground) {
    ProbePlot w;
    w.resize(120, 80);
    w.draw = [](DC& dc) {
        dc.SelectPen({1, {255, 0, 0}});
        dc.MoveTo(10, 40);
        dc.LineTo(110, 40);
    };
    const int hidden = w.PaintCount();
    w.Redraw();  // a hidden window has nothing to paint
    EXPECT_EQ(w.PaintCount(), hidden);

    w.show();
    uitest::ProcessEvents();
    const int before = uitest::PaintCount(w);
    w.Redraw();
    EXPECT_EQ(uitest::PaintCount(w), before + 1);
    EXPECT_EQ(w.lastPaintRect, (Rect{0, 0, 120, 80}));

    QTemporaryDir dir;
    const std::string png = dir.filePath("client.png").toStdString();
    ASSERT_TRUE(uitest::GrabClient(w, png));
    const QImage img(QString::fromStdString(png));
    ASSERT_EQ(img.size(), QSize(120, 80));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(60, 40), QColor(255, 0, 0));
}

// A click gives the plot the keyboard focus; keys then reach it.
TEST(PlotWidget, KeysReachItOnceItHasTheFocus) {
    QMainWindow frame;
    auto* plot = new ProbePlot(&frame);
    frame.setCentralWidget(plot);
    frame.show();
    EXPECT_EQ(plot->focusPolicy(), Qt::ClickFocus);
    plot->setFocus();
    uitest::PressKey(frame, Qt::Key_Right);
    EXPECT_EQ(plot->events, (std::vector<std::string>{"key " + std::to_string(Qt::Key_Right)}));
}

// The bars a main window can have around its client area: the client gets
// the size asked for, before and after the window is shown.
TEST(PlotWidget, ResizeClientLeavesTheBarsTheirRoom) {
    for (const bool shown_first : {false, true}) {
        SCOPED_TRACE(shown_first);
        QMainWindow w;
        auto* plot = new ProbePlot(&w);
        w.setCentralWidget(plot);
        if (shown_first) {
            w.show();
            uitest::ProcessEvents();
        }
        auto* bar = new QMenuBar(&w);
        bar->setNativeMenuBar(false);
        bar->addMenu(QStringLiteral("&Mode"))->addAction(QStringLiteral("&Tangents"));
        w.setMenuBar(bar);
        QToolBar* tools = w.addToolBar(QString());
        tools->addWidget(new QLabel(QStringLiteral("f(t) ="), tools));
        tools->addWidget(new QLineEdit(tools));
        w.statusBar()->addWidget(new QLabel(QStringLiteral("t = 1"), w.statusBar()), 1);
        if (shown_first) {
            // Bars made once a window is shown start hidden.
            tools->show();
            w.statusBar()->show();
            uitest::ProcessEvents();
        }
        ResizeClient(w, 300, 200);
        EXPECT_EQ(plot->Area(), (Rect{0, 0, 300, 200}));
        w.show();
        uitest::ProcessEvents();
        EXPECT_EQ(plot->Area(), (Rect{0, 0, 300, 200}));
        const Rect frame = FrameRectOf(w);
        EXPECT_GE(frame.Height(), 200 + bar->sizeHint().height() + w.statusBar()->sizeHint().height());
        EXPECT_GE(TopOnScreen(*plot), frame.top + bar->sizeHint().height());
    }
}

}  // namespace
}  // namespace kurvelon
