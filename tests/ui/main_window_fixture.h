// A shown 640 x 480 main window whose start-up exercise has been answered,
// on scripted standard dialogs.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "expr/formula.h"
#include "testing/memorystore.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "ui/mywindow.h"

namespace kurvelon::main_window_test {

class ShownMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TMyWindow>(nullptr, "Kurvelon");
        window->Resize(640, 480);
        window->Show();
        // The first paint posts the exercise box; the picture follows it.
        for (int i = 0; i < 100 && window->first_time; ++i) uitest::ProcessEvents();
        exercise_boxes = services.CallsOf(ScriptedServices::Kind::MessageBox).size();
        services.calls.clear();
    }
    void TearDown() override {
        if (window) window->Destroy();
        window.reset();
        uitest::ProcessEvents();
    }
    // Defines f as the keypad's OK does.
    void Define(const std::string& formula) {
        TypedFormula f = LexFormula(formula);
        ASSERT_TRUE(f.ok) << formula;
        window->SetList(f.tokens, f.display);
        window->FuncChange();
    }
    std::vector<ScriptedServices::Call> Boxes() const { return services.CallsOf(ScriptedServices::Kind::MessageBox); }

    MemoryStore store;
    ScopedStore scoped_store{store};
    ScriptedServices services;
    ScopedServices scoped{services};
    std::unique_ptr<TMyWindow> window;
    std::size_t exercise_boxes = 0;  // the start-up exercise's boxes, cleared from services
};

}  // namespace kurvelon::main_window_test
