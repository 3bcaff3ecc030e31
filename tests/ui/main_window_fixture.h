// A shown 640 x 480 main window whose start-up exercise has been answered,
// on scripted standard dialogs.
#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "expr/cformat.h"
#include "expr/formula.h"
#include "platform/widgets.h"
#include "testing/memorystore.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "ui/main_window.h"

namespace kurvelon::main_window_test {

class ShownMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>();
        window->SetPlotSize(640, 480);
        window->show();
        AnswerTheExercise();
        exercise_boxes = services.CallsOf(ScriptedServices::Kind::MessageBox).size();
        services.calls.clear();
    }
    void TearDown() override {
        window.reset();
        uitest::ProcessEvents();
    }
    // The first paint posts the exercise box; the picture follows it.
    void AnswerTheExercise() {
        for (int i = 0; i < 100 && !window->StartupDone(); ++i) uitest::ProcessEvents();
    }
    // A new main window in place of the fixture's, shown.
    void Reopen() {
        window.reset();
        window = std::make_unique<MainWindow>();
        window->show();
        AnswerTheExercise();
    }
    // Defines f as the keypad's OK does.
    void Define(const std::string& formula) {
        TypedFormula f = LexFormula(formula);
        ASSERT_TRUE(f.ok) << formula;
        window->SetList(f.tokens, f.display);
        window->FuncChange();
    }
    // Chooses the menu command.
    bool Trigger(Command c) {
        QAction* a = window->Action(c);
        if (!a) return false;
        a->trigger();
        return true;
    }
    // Setup > Sampling Interval... with `interval` typed.
    void SetInterval(double interval) {
        services.QueueInput(true, cformat("%.17g", interval));
        window->Run(Command::SamplingInterval);
    }
    std::string Title() const { return window->windowTitle().toStdString(); }
    std::vector<ScriptedServices::Call> Boxes() const { return services.CallsOf(ScriptedServices::Kind::MessageBox); }

    MemoryStore store;
    ScopedStore scoped_store{store};
    ScriptedServices services;
    ScopedServices scoped{services};
    std::unique_ptr<MainWindow> window;
    std::size_t exercise_boxes = 0;  // the start-up exercise's boxes, cleared from services
};

}  // namespace kurvelon::main_window_test
