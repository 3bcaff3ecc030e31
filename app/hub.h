// What the dialogs and windows of the program hand their results back to:
// the main window implements these, and tests can stand in a small owner of
// their own. Qt-free.
#pragma once
#include "app/settings.h"
#include "engine/map_values.h"
#include "engine/wave.h"
#include "expr/labels.h"

namespace kurvelon {

// Owner of a keypad dialog: receives the confirmed token list and its text.
class FunctionOwner {
public:
    virtual ~FunctionOwner() = default;
    virtual void SetList(TokenList list, FuncText fnname) = 0;
    virtual void FuncChange() = 0;
};

// The main window as the settings dialogs, the axis range window and the
// Fourier window see it.
class MainWindowHub : public FunctionOwner {
public:
    virtual SampledFunction& Function() = 0;
    virtual void FuncType(bool& irregular, bool& undefined, bool& user_defined) = 0;
    virtual int ValidStartT(double test_val, double& t_min, double& t_max) = 0;
    virtual void ReSet(Settings new_settings) = 0;
    virtual void ReSetWave(WaveValues new_wave) = 0;
    virtual void ZeroSet(ZeroSettings new_settings) = 0;
    virtual int GetAxisRangeType() = 0;
    virtual int CheckNewRange(double min_val, double max_val, int range_type) = 0;
    virtual void SetNewRange(double min_val, double max_val, int range_type) = 0;
    virtual void FourierWindowClosed() = 0;
};

}  // namespace kurvelon
