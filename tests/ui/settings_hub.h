// Stand-ins for the main window as its dialogs and windows see it.
#pragma once
#include <vector>

#include "app/hub.h"
#include "app/rules.h"
#include "engine/sampled_function.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"

#include <gtest/gtest.h>

namespace kurvelon::settings_test {

// A real function map whose flags the tests set directly and the main
// window's rules on it; every hand-back is ignored. Tests derive from it and
// record what they look at.
class MapHub : public MainWindowHub {
public:
    SampledFunction map = MakeDefaultFunction();

    SampledFunction& Function() override { return map; }
    void FuncType(bool& irregular, bool& undefined, bool& user_defined) override {
        irregular = map.Irregular();
        undefined = map.HasUndefined();
        user_defined = map.IsPointList();
    }
    int ValidStartT(double test_val, double& t_min, double& t_max) override {
        return kurvelon::ValidStartT(map, test_val, t_min, t_max);
    }
    void ReSet(Settings) override {}
    void ReSetWave(WaveValues) override {}
    void ZeroSet(ZeroSettings) override {}
    int GetAxisRangeType() override { return AXIS_T; }
    int CheckNewRange(double, double, int) override { return 1; }
    void SetNewRange(double, double, int) override {}
    void FourierWindowClosed() override {}
    void SetList(TokenList, FuncText) override {}
    void FuncChange() override {}
};

// The settings dialogs' hub: f(t) = t on the keypad, and a record of every
// record handed back.
class RecordingHub : public MapHub {
public:
    std::vector<Settings> resets;
    std::vector<WaveValues> waves;
    std::vector<ZeroSettings> zero_sets;
    int func_type_calls = 0;

    // f(t) = t on the keypad, sampled over the default range.
    RecordingHub() { map.SetList(TokenList{Labels(LabelCode::T, 0.0, 1)}, FuncText("t")); }

    void FuncType(bool& irregular, bool& undefined, bool& user_defined) override {
        ++func_type_calls;
        MapHub::FuncType(irregular, undefined, user_defined);
    }
    void ReSet(Settings s) override { resets.push_back(s); }
    void ReSetWave(WaveValues w) override { waves.push_back(w); }
    void ZeroSet(ZeroSettings z) override { zero_sets.push_back(std::move(z)); }
};

// Ends a dialog without OK, by its close box or by Cancel, and checks that it
// is gone.
inline void DismissAndExpectClosed(FormDialog& dialog, bool close_box) {
    if (close_box)
        uitest::CloseBox(dialog);
    else
        ASSERT_TRUE(uitest::Click(dialog, uitest::DialogButton::Cancel));
    uitest::ProcessEvents();
    EXPECT_FALSE(uitest::IsOpen(&dialog));
}

// The message boxes shown so far, each checked to be an OK box owned by w.
inline std::vector<Message> OkBoxesOwnedBy(const ScriptedServices& services, const QWidget* w) {
    std::vector<Message> out;
    for (const auto& c : services.CallsOf(ScriptedServices::Kind::MessageBox)) {
        EXPECT_EQ(c.window, w) << c.text;
        EXPECT_EQ(c.buttons, MsgButtons::OK) << c.text;
        out.emplace_back(c.text, c.caption);
    }
    return out;
}

}  // namespace kurvelon::settings_test
