// What assistive technology sees of the windows: every edit named and
// labelled, the plot a chart that names its function and says what it
// shows.
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/form_dialog.h"
#include "ui/main_window.h"

namespace kurvelon {
namespace {

std::string Text(QObject* o, QAccessible::Text t) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(t).toStdString() : std::string("<no interface>");
}

class AccessibilityTest : public main_window_test::ShownMainWindow {
protected:
    void SetUp() override {
        ShownMainWindow::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), m);
    }
};

// The f(t) field, and every edit of the dialogs (keypad, zero finding,
// display, wave, axis range), has a name and a label that names it.
TEST_F(AccessibilityTest, EveryEditIsNamedAndLabelled) {
    Define("t^2-2");
    for (Command c : {Command::DefineFunction, Command::ModeZero, Command::Display, Command::SquareWave})
        window->Run(c);
    window->Run(Command::TAxis);
    uitest::ProcessEvents();
    const QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
    ASSERT_GE(edits.size(), 12) << "the field, 2 keypad, 2 zero, 1 display, 4 wave and 2 axis range edits";
    for (QLineEdit* e : edits) {
        SCOPED_TRACE(e->window()->windowTitle().toStdString());
        EXPECT_NE(Text(e, QAccessible::Name), "");
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(e);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->role(), QAccessible::EditableText);
        const auto labels = i->relations(QAccessible::Label);
        ASSERT_FALSE(labels.isEmpty()) << Text(e, QAccessible::Name) << " has no label";
        // A label whose buddy it is, or else the titled frame it sits in
        // (a slider's value beside the slider its row's label names).
        QObject* by = labels.front().first->object();
        if (auto* label = qobject_cast<QLabel*>(by)) {
            EXPECT_EQ(label->buddy(), e);
        } else {
            auto* box = qobject_cast<QGroupBox*>(by);
            ASSERT_TRUE(box) << Text(e, QAccessible::Name) << ": labelled by neither a label nor a frame";
            EXPECT_FALSE(box->title().isEmpty());
            EXPECT_TRUE(box->isAncestorOf(e));
        }
    }
    // A field with a rule says it.
    const auto rule = std::find_if(edits.begin(), edits.end(), [](QLineEdit* e) {
        return Text(e, QAccessible::Name) == "Accuracy in significant figures";
    });
    ASSERT_NE(rule, edits.end());
    EXPECT_NE(Text(*rule, QAccessible::Description).find("a whole number from 1 to 14"), std::string::npos);
    EXPECT_EQ(Text(window->FormulaField(), QAccessible::Name), "f(t)");
}

TEST_F(AccessibilityTest, ThePlotIsAChartThatSaysWhatItShows) {
    QWidget* plot = window->Plot();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(plot);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->role(), QAccessible::Chart);
    EXPECT_EQ(Text(plot, QAccessible::Name), "Plot, no function defined");

    Define("t^2-2");
    window->SetNewRange(-2, 23, AXIS_Y);
    EXPECT_EQ(Text(plot, QAccessible::Name), "Plot of f(t) = t^2-2");
    EXPECT_EQ(Text(plot, QAccessible::Description),
              "t from -5 to 5, y from -2 to 23. Curves shown: f(t) and f'(t).");

    // The keyboard cursor's value. (That each change is announced shows
    // on a real accessibility bus: tests/a11y.)
    window->FormulaField()->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_TRUE(plot->hasFocus());
    while (window->KeyCursor() && window->KeyCursor()->t < 1 - 1e-9) Key(Qt::Key_Right);
    ASSERT_TRUE(window->KeyCursor());
    EXPECT_EQ(Text(plot, QAccessible::Value), "t = 1, f(t) = -1");
    ASSERT_TRUE(i->valueInterface());
    EXPECT_DOUBLE_EQ(i->valueInterface()->currentValue().toDouble(), -1);

    // A Newton search from there: the zero is in the description.
    window->ZeroSet(ZeroSettings{});
    Key(Qt::Key_Return);
    const std::string d = Text(plot, QAccessible::Description);
    EXPECT_NE(d.find("Zero found at t = 1.41421"), std::string::npos) << d;
    EXPECT_NE(d.find("Cursor at t = 1, f(t) = -1"), std::string::npos) << d;

    // Leaving the plot takes the cursor out of what it says.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text(plot, QAccessible::Value), "");
    EXPECT_EQ(Text(plot, QAccessible::Description).find("Cursor"), std::string::npos);
}

TEST_F(AccessibilityTest, StatusBarFieldsReadTheirTextAndSayWhatTheyAre) {
    const QList<QLabel*> labels = window->statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    for (QLabel* l : labels) EXPECT_NE(Text(l, QAccessible::Description), "");
    window->Run(Command::ModeTangents);
    const auto mode = std::find_if(labels.begin(), labels.end(),
                                   [](QLabel* l) { return l->text() == QStringLiteral("Mode: Tangents"); });
    ASSERT_NE(mode, labels.end());
    EXPECT_EQ(Text(*mode, QAccessible::Name), "Mode: Tangents");
}

}  // namespace
}  // namespace kurvelon
