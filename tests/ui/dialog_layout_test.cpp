// Every dialog as Qt lays it out, run once per screen scale (CTest runs this
// program with QT_SCALE_FACTOR 1, 1.5 and 2, on a desktop-sized offscreen
// screen): each visible widget inside its parent and its dialog, no two
// controls overlapping, each control at least as large as it asks to be (so
// no text is cut off), the dialog inside the screen.
// KURVELON_DIALOG_SHOTS=dir saves a picture of each dialog there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "ui/constant_dialog.h"
#include "ui/display_dialog.h"
#include "ui/keypad_dialog.h"
#include "ui/axis_range_dialog.h"
#include "ui/wave_dialog.h"
#include "ui/zero_dialog.h"
#include "ui/iteration_window.h"
#include "ui/param_panel.h"
#include "app/convergencereport.h"
#include "engine/sampled_function.h"
#include "expr/formula.h"
#include "settings_hub.h"

namespace kurvelon {
namespace {

std::string Describe(const QWidget* w) {
    std::string text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text().toStdString();
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text().toStdString();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->accessibleName().toStdString();
    return std::string(w->metaObject()->className()) + " \"" + text + "\"";
}

std::string Describe(const QRect& r) {
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ") " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

// Checks the dialog's (or panel's) frame: the geometry of every visible
// widget in it.
// A panel shown at its content's full size is checked as a window, not for
// the screen (`on_screen` false): its scroll area keeps it on screen.
void ExpectLaidOut(QWidget& dialog, const std::string& name, bool on_screen = true) {
    SCOPED_TRACE(name);
    uitest::ProcessEvents();
    QWidget* frame = &dialog;
    ASSERT_TRUE(frame->isVisible());
    const QRect inside_frame = frame->rect();
    std::vector<std::pair<const QWidget*, QRect>> controls;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        const QRect in_frame(w->mapTo(frame, QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside_frame.contains(in_frame))
            << Describe(w) << " at " << Describe(in_frame) << " outside the dialog " << Describe(inside_frame);
        if (QWidget* parent = w->parentWidget()) {
            EXPECT_TRUE(parent->rect().contains(w->geometry()))
                << Describe(w) << " at " << Describe(w->geometry()) << " clipped by " << Describe(parent);
        }
        if (!IsControl(w)) continue;
        const QSize wanted = w->minimumSizeHint();
        EXPECT_GE(w->width(), wanted.width()) << Describe(w) << " narrower than it needs";
        EXPECT_GE(w->height(), wanted.height()) << Describe(w) << " lower than it needs";
        controls.push_back({w, in_frame});
    }
    EXPECT_GE(controls.size(), 3u);  // at least a field, OK and Cancel
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i].second.intersects(controls[j].second))
                << Describe(controls[i].first) << " at " << Describe(controls[i].second) << " overlaps "
                << Describe(controls[j].first) << " at " << Describe(controls[j].second);
    if (QScreen* screen = on_screen ? frame->screen() : nullptr) {
        EXPECT_TRUE(screen->availableGeometry().contains(frame->frameGeometry()))
            << Describe(frame->frameGeometry()) << " outside the screen " << Describe(screen->availableGeometry());
    }

    const QString shots = qEnvironmentVariable("KURVELON_DIALOG_SHOTS");
    if (!shots.isEmpty()) {
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
        QDir().mkpath(shots);
        frame->grab().save(shots + "/" + QString::fromStdString(name) + "@" + scale + ".png");
    }
}

class DialogLayout : public ::testing::Test {
protected:
    ScriptedServices services;
    ScopedServices scope{services};
    settings_test::RecordingHub hub;
    QWidget owner;

    template <class D, class... A>
    D* Open(A&&... args) {
        auto* d = new D(&owner, std::forward<A>(args)...);
        d->show();
        return d;
    }
};

TEST_F(DialogLayout, Display) {
    auto* d = Open<DisplayDialog>(static_cast<MainWindowHub*>(&hub));
    d->SetSettings(Settings());
    ExpectLaidOut(*d, "display");
}

TEST_F(DialogLayout, KeypadForEitherOwner) {
    for (int type : {1, 0}) {
        auto* d = Open<KeypadDialog>(static_cast<FunctionOwner*>(&hub));
        d->SetParentType(type, TokenList{Labels(LabelCode::T, 0, 1)}, FuncText("t"));
        ExpectLaidOut(*d, type ? "keypad" : "keypad-fix");
        d->reject();
    }
}

TEST_F(DialogLayout, Constant) { ExpectLaidOut(*Open<ConstantDialog>(nullptr), "constant"); }

TEST_F(DialogLayout, ZeroFinding) {
    auto* d = Open<ZeroDialog>(static_cast<MainWindowHub*>(&hub));
    ZeroSettings z;
    z.method = ZeroMethod::FixPoint;
    z.SetList(TokenList{Labels(LabelCode::T, 0, 1)}, FuncText("t"));
    d->SetZeroSettings(z);
    ExpectLaidOut(*d, "zero");
}

TEST_F(DialogLayout, WaveOfEitherKind) {
    for (const WaveType type : {WaveType::Square, WaveType::Triangular}) {
        auto* d = Open<WaveDialog>(static_cast<MainWindowHub*>(&hub));
        WaveValues w;
        w.type = type;
        d->SetWaveValues(w);
        ExpectLaidOut(*d, type == WaveType::Square ? "wave-square" : "wave-triangular");
        d->reject();
    }
}

TEST_F(DialogLayout, AxisRangeOfEachAxis) {
    struct AxisHub : settings_test::MapHub {
        int axis = AXIS_T;
        int GetAxisRangeType() override { return axis; }
    } axis_hub;
    for (int axis : {AXIS_T, AXIS_Y, AXIS_F}) {
        axis_hub.axis = axis;
        auto* d = Open<AxisRangeDialog>(static_cast<MainWindowHub*>(&axis_hub));
        ExpectLaidOut(*d, "range-" + std::to_string(axis));
        d->reject();
    }
}

// The parameters' panel with all four rows, as the dock shows it.
TEST_F(DialogLayout, ParameterPanel) {
    struct : ParamPanel::Owner {
        void ParamsChanging() override {}
        void ParamChanged(int, const ParamRange&) override {}
        void ParamRefused(const Message&) override {}
    } owner_of_panel;
    auto* panel = new ParamPanel(&owner, owner_of_panel);
    panel->setWindowFlag(Qt::Window);
    panel->Show(ParamSet{}, {true, true, true, true});
    // Its rows scroll: the panel can be made lower than a quarter of the
    // screen, whatever the scale.
    const QRect screen = panel->screen()->availableGeometry();
    EXPECT_LE(panel->minimumSizeHint().height(), screen.height() / 4);
    // At their full height, every control laid out whole.
    QWidget* rows = panel->findChild<QScrollArea*>()->widget();
    rows->adjustSize();
    panel->resize(panel->minimumSizeHint().width(), rows->height());
    panel->show();
    ExpectLaidOut(*panel, "parameters", false);
}

// The iteration table of a Newton search, its numbers written in full.
TEST_F(DialogLayout, IterationTable) {
    SampledFunction map;
    TypedFormula f = LexFormula("t^2-2");
    ASSERT_TRUE(f.ok);
    map.SetList(std::move(f.tokens), f.display);
    map.CalcFunc();
    ASSERT_TRUE(map.Newton(1, 6, 100).zero);
    auto* table = Open<IterationWindow>();
    table->SetTable(MakeIterationTable(map.ZeroSequence(), 6, true));
    ExpectLaidOut(*table, "iterations");
}

}  // namespace
}  // namespace kurvelon
