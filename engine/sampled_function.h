// The function map: the current function f(t) (keypad tokens, a wave or a
// point list) and everything computed from it.
#pragma once
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/difference.h"
#include "engine/integrate.h"
#include "engine/map_values.h"
#include "engine/point.h"
#include "engine/transform.h"
#include "engine/wave.h"
#include "expr/compiled.h"
#include "expr/fderiv.h"
#include "expr/labels.h"

namespace kurvelon {

// The current function f(t) with its samples and what is computed from them.
// Its state changes only through the operations below, which keep the
// arrays, the ranges and the kind of function in step.
class SampledFunction {
public:
    explicit SampledFunction(const Ranges& ranges = {});

    // ---- the kind of function ----
    // A point list (read from a file), not a keypad function or a wave.
    bool IsPointList() const { return user_defined_; }
    // A point list whose steps are not all equal.
    bool Irregular() const { return irregular_; }
    // Some sample is undefined (the marker of IsUndefined).
    bool HasUndefined() const { return undefined_; }
    const TokenList& Tokens() const { return tokens_; }
    // Display text of a keypad function; none for waves and point lists.
    const FuncText& Name() const { return name_; }
    const std::optional<WaveValues>& Wave() const { return wave_; }

    // ---- the ranges ----
    // The axis limits and the sampling interval now.
    const Ranges& Limits() const { return ranges_; }
    // The y range of the function's own samples, as the last sampling found it.
    AxisLimits SampledY() const { return sampled_y_; }
    // The t range and interval take effect at the next CalcFunc.
    void SetTRange(AxisLimits t) {
        ranges_.min_t = t.min;
        ranges_.max_t = t.max;
    }
    void SetInterval(double t_inc) { ranges_.t_inc = t_inc; }
    void SetYRange(AxisLimits y) {
        ranges_.min_y = y.min;
        ranges_.max_y = y.max;
    }
    void SetAmplitudeRange(AxisLimits amp) {
        ranges_.min_amp = amp.min;
        ranges_.max_amp = amp.max;
    }

    // ---- the samples: all of one length NumSamples(), except a derivative
    // or integral not computed since (empty, or of an earlier length) ----
    int NumSamples() const { return npoints_; }
    std::span<const double> Times() const { return tValues_; }
    std::span<const double> Values() const { return yValues_; }
    std::span<const double> DerivativeValues() const { return dValues_; }
    std::span<const double> IntegralValues() const { return iValues_; }
    // The exact derivative of a keypad function or wave at each sample.
    std::span<const double> ExactSlopes() const { return eValues_; }

    // ---- the last Fourier transform ----
    int FourierCount() const { return nfpnts_; }
    // Kept in place while the map lives, so that a view can hold them.
    const std::vector<std::complex<double>>& Fourier() const { return fourier_; }
    const std::vector<std::complex<double>>& FourierPolar() const { return fourier_polar_; }
    const std::vector<double>& Frequencies() const { return freq_; }

    // ---- the last zero search: every step taken ----
    const PointList& ZeroSequence() const { return zero_sequence_; }

    // ---- function definition and sampling ----
    void SetList(TokenList list, FuncText fnname);
    void SetWave(const WaveValues& wave);
    // Makes a point list current. An empty array changes nothing.
    void DefineFunc(const PointList& points);
    // The same for a list given as its times and values (equally long),
    // which become Times() and Values() as they are.
    void DefineFunc(std::vector<double> t, std::vector<double> y);
    void CalcFunc();
    // The values of the parameters a..d a keypad function reads; they take
    // effect at the next evaluation (CalcFunc resamples with them).
    void SetParams(const ParamValues& values);
    const ParamValues& Params() const { return params_; }
    // The samples CalcFunc takes of [lo, hi) at the interval inc: how many
    // (0 when the range or the interval cannot be sampled), and the time of
    // sample k.
    static int SampleCount(double lo, double hi, double inc);
    static double SampleTime(double lo, double inc, int k) { return k * inc + lo; }
    // Whether every sample of [lo, hi) at inc lies above the one before it:
    // near a large t a small interval can add nothing to a double.
    static bool SamplesDistinct(double lo, double hi, double inc);
    // The step from the last sample back to the last start the integral
    // takes: t_inc for a sampled function; for a point list, which keeps the
    // interval of the function before it, its own smallest step.
    double LastStep() const;
    bool FunctionDefined() const;
    double Findy(double t) const;
    FnDeriv EvaluateWave(const WaveValues& w, double t) const;
    // The evaluation rule: the token list first, then the wave; otherwise the
    // pair is left as it was. Returns false when nothing was evaluated.
    bool EvaluateCurrent(double t, FnDeriv& pair) const { return Current().Evaluate(t, pair); }
    // The current function, to evaluate many times: taken once before a loop,
    // it settles once which rule applies and that the compiled token list is
    // up to date. Valid while the function stays as it is.
    class CurrentFunction {
    public:
        bool Evaluate(double t, FnDeriv& pair) const;
        // The same at n times into u and du, a keypad function a block at a
        // time; false, with nothing written, when nothing is evaluated.
        bool Evaluate(const double* t, std::size_t n, double* u, double* du) const;

    private:
        friend class SampledFunction;
        const SampledFunction* map_ = nullptr;
        const CompiledFunc* compiled_ = nullptr;
    };
    CurrentFunction Current() const;

    // ---- derivative and integral ----
    void CalcDerivative(DerivativeMethod method);
    void CalcIntegral(IntegralMethod method, double initial_t);

    // ---- Fourier transform ----
    // Which arrays a transform fills: all of them (the Fourier window), or
    // only Fourier() or only FourierPolar(), for a caller that shows one
    // form and reads the frequencies from FourierFrequency. The amplitude
    // limits are the same whichever it is.
    using FourierArrays = TransformArrays;
    // False, with no transform kept, when the transform's scratch array cannot
    // be allocated.
    [[nodiscard]] bool CalcFourier(std::pmr::memory_resource* scratch = DefaultScratch()) {
        return CalcFourier(FourierArrays::All, scratch);
    }
    [[nodiscard]] bool CalcFourier(FourierArrays arrays, std::pmr::memory_resource* scratch = DefaultScratch());
    // Frequencies()[k] of the last transform, also when they were not filled.
    double FourierFrequency(int k) const { return k == 0 ? 0.0 : k * fourier_step_; }
    // The sampling interval the transform uses: t_inc, or for a point list the
    // list's own mean spacing.
    double FourierInterval() const;

    // ---- zero finding: every step taken is recorded in ZeroSequence() ----
    // progress, when given, is asked every kZeroProgressEvery iterations and
    // stops the search by returning false; ZeroSequence() is then as before.
    ZeroResult Newton(double t_start, int accuracy, int niter, const ZeroProgress& progress = {});
    ZeroResult Bisection(double t1, double t2, int accuracy, int niter, const ZeroProgress& progress = {});
    ZeroResult FixPoint(double t_start, const TokenList& FixList, int accuracy, int niter,
                        const ZeroProgress& progress = {});

    // ---- the curve hit test ----
    // The hit test over the shown curves: the nearest one within the
    // threshold (the order of `shown` decides only a tie). Moves APoint onto
    // it and sets gradient to the tangent's slope: the exact derivative for
    // f of a keypad function, otherwise the sampled slope. nullopt, with
    // nothing changed, when no curve is near.
    std::optional<Curve> NearestCurve(Point& APoint, std::span<const Curve> shown, DerivativeMethod method,
                                      double& gradient) const;
    // Whether NearestCurve's gradient on that curve is the exact derivative
    // (f of a keypad function) rather than the slope between samples.
    bool ExactGradient(Curve c) const { return c == Curve::Function && !tokens_.empty(); }
    // A curve read at t (the hit test's reading); nullopt outside the samples.
    std::optional<CurveReading> ReadCurve(Curve WhichCurve, DerivativeMethod method, double t) const;

    // ---- for tests only ----
    // Puts samples no operation makes (the values of any f, derivative and
    // integral arrays made elsewhere, arrays of unequal length) in place of
    // the current ones, keeping the function, its name and the ranges; the
    // exact slopes go. Tests of what reads the samples (the drawing) use it.
    void ReplaceSamplesForTest(std::vector<double> t, std::vector<double> y, std::vector<double> d = {},
                               std::vector<double> i = {});

private:
    Ranges ranges_;
    AxisLimits sampled_y_;
    bool irregular_ = false;
    bool undefined_ = false;
    bool user_defined_ = false;
    // Arrays are replaced whole; an empty vector stands for "no array".
    std::vector<double> tValues_, yValues_, dValues_, iValues_, eValues_;
    // The transform in rectangular form (real, imaginary) and in polar form
    // (amplitude, phase: read them with Amplitude and Phase).
    std::vector<std::complex<double>> fourier_, fourier_polar_;
    std::vector<double> freq_;
    FuncText name_;
    int npoints_ = 0;
    int nfpnts_ = 0;
    PointList zero_sequence_;
    TokenList tokens_;
    std::optional<WaveValues> wave_;

    std::optional<double> Nearness(double y, double value) const;
    void WidenAxis(const std::vector<double>& values);
    // tokens compiled for evaluation, redone when the list changes.
    const CompiledFunc& CompiledButtons() const;
    mutable CompiledFunc compiled_;
    mutable TokenList compiled_from_;
    mutable bool compiled_valid_ = false;
    ParamValues params_ = kDefaultParamValues;
    double fourier_step_ = 0.0;  // frequency step of the last transform
};

}  // namespace kurvelon
