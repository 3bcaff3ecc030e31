// The display and zero settings kept between runs: what is saved comes back,
// and what a damaged or hostile settings file holds never installs a value
// the dialogs would refuse.
#include "ui/remembered.h"

#include <gtest/gtest.h>

#include "testing/memorystore.h"

namespace kurvelon {
namespace {

TEST(Remembered, AnEmptyStoreGivesTheDefaults) {
    MemoryStore store;
    EXPECT_TRUE(LoadDisplaySettings(store) == Settings{});
    ZeroSettings z;
    LoadZeroSettings(store, z);
    EXPECT_EQ(z.method, ZeroMethod::Newton);
    EXPECT_EQ(z.accuracy, 4);
    EXPECT_EQ(z.niter, 100);
}

TEST(Remembered, WhatIsSavedComesBack) {
    MemoryStore store;
    Settings s;
    s.function = false;
    s.integral = true;
    s.grid = true;
    s.show_samples = true;
    s.diff_error = true;
    s.true_curve = true;
    s.deriv_method = DerivativeMethod::Central;
    s.integ_method = IntegralMethod::Simpson;
    s.fourier_type = FourierForm::AmplitudePhase;
    s.PenSize = 5;
    s.initial_t = 0.1f;  // not exact in binary: kept to the last bit
    s.fourier = true;    // a window, not a remembered setting
    SaveDisplaySettings(store, s);
    const Settings r = LoadDisplaySettings(store);
    EXPECT_FALSE(r.function);
    EXPECT_TRUE(r.derivative);
    EXPECT_TRUE(r.integral);
    EXPECT_TRUE(r.grid);
    EXPECT_TRUE(r.show_samples);
    EXPECT_TRUE(r.diff_error);
    EXPECT_TRUE(r.true_curve);
    EXPECT_EQ(r.deriv_method, DerivativeMethod::Central);
    EXPECT_EQ(r.integ_method, IntegralMethod::Simpson);
    EXPECT_EQ(r.fourier_type, FourierForm::AmplitudePhase);
    EXPECT_EQ(r.PenSize, 5);
    EXPECT_EQ(r.initial_t, 0.1f);
    EXPECT_FALSE(r.fourier);

    ZeroSettings z;
    z.method = ZeroMethod::FixPoint;
    z.accuracy = 9;
    z.niter = 250;
    SaveZeroSettings(store, z);
    ZeroSettings back;
    LoadZeroSettings(store, back);
    EXPECT_EQ(back.method, ZeroMethod::FixPoint);
    EXPECT_EQ(back.accuracy, 9);
    EXPECT_EQ(back.niter, 250);
}

TEST(Remembered, DamagedValuesLeaveTheirDefault) {
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"display/function", "yes"},
        {"display/integral", ""},
        {"display/derivativeMethod", "3"},
        {"display/integralMethod", "Simpson"},
        {"display/fourierForm", "\x01\xff"},
        {"display/penSize", "0"},
        {"display/penSize", "1e9"},
        {"display/penSize", "2.5"},
        {"display/integralStart", "nan"},
        {"display/integralStart", "1e300"},
        {"display/integralStart", "inf"},
        {"zero/method", "secant"},
        {"zero/accuracy", "15"},
        {"zero/accuracy", "-1"},
        {"zero/iterations", "1"},
        {"zero/iterations", "99999999999999999999"},
    };
    const Settings d;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        MemoryStore store;
        store.values[c.key] = c.value;
        EXPECT_TRUE(LoadDisplaySettings(store) == d);  // every field, not only the damaged one
        ZeroSettings z;
        LoadZeroSettings(store, z);
        EXPECT_EQ(z.method, ZeroMethod::Newton);
        EXPECT_EQ(z.accuracy, 4);
        EXPECT_EQ(z.niter, 100);
    }
}

// The t range and interval come back as a pair the range window and the
// interval box would accept, or not at all.
TEST(Remembered, TheTRangeAndIntervalComeBackOnlyAsAnAcceptedPair) {
    MemoryStore store;
    SampledFunction saved;
    saved.SetTRange({-2.5, 7.25});
    saved.SetInterval(0.01);
    SaveTRange(store, saved);
    SampledFunction map;
    LoadTRange(store, map);
    EXPECT_EQ(map.Limits().min_t, -2.5);
    EXPECT_EQ(map.Limits().max_t, 7.25);
    EXPECT_EQ(map.Limits().t_inc, 0.01);

    const struct {
        const char *min_t, *max_t, *t_inc;
    } damaged[] = {
        {"3", "1", "0.1"},                          // an empty range
        {"-1000", "1000", "0.1"},                   // 20000 intervals
        {"-5", "5", "0"},                           // no interval
        {"-5", "5", "-0.1"},                        // a negative one
        {"nan", "5", "0.1"},                        //
        {"-5", "1e999", "0.1"},                     // past the double range
        {"-5", "5", "garbage"},                     //
        {"1e15", "1e15+1", "0.1"},                  // not a number as a whole
        {"1e15", "1.0000000000000002e15", "1e-3"},  // samples that cannot be told apart
    };
    const SampledFunction fresh;
    for (const auto& c : damaged) {
        SCOPED_TRACE(std::string(c.min_t) + " " + c.max_t + " " + c.t_inc);
        store.values["ranges/tMin"] = c.min_t;
        store.values["ranges/tMax"] = c.max_t;
        store.values["ranges/interval"] = c.t_inc;
        SampledFunction m;
        LoadTRange(store, m);
        EXPECT_EQ(m.Limits().min_t, fresh.Limits().min_t);
        EXPECT_EQ(m.Limits().max_t, fresh.Limits().max_t);
        EXPECT_EQ(m.Limits().t_inc, fresh.Limits().t_inc);
    }
}

}  // namespace
}  // namespace kurvelon
