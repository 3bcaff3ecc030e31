// The function map: defining the current function and sampling it.
#include "engine/sampled_function.h"

#include "engine/interpolate.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kurvelon {

namespace {

// Running minima start here and running maxima at its negative.
constexpr double RANGE_START = 1e100;

// More samples than this are never allocated: the window keeps the sampling
// count at 1500 or below, so a larger count can only come from a broken range
// or interval, and it must not turn into a huge allocation.
constexpr double MAX_SAMPLES = 10'000'000.0;

}  // namespace

SampledFunction::SampledFunction(const Ranges& r) : ranges_(r) {}

void SampledFunction::SetList(TokenList list, FuncText fnname) {
    tokens_ = std::move(list);
    name_ = std::move(fnname);
    CalcFunc();
}

void SampledFunction::SetWave(const WaveValues& wave) {
    tokens_.clear();
    name_.reset();
    wave_ = wave;
    CalcFunc();
}

// An empty array has no first or last time to take the range from, so it
// leaves the current function and all its samples as they are (the point
// file reader refuses empty files before getting here).
void SampledFunction::DefineFunc(const PointList& points) {
    if (points.empty()) return;
    const std::size_t n = points.size();
    // The arrays are refilled where they are.
    std::vector<double> t = std::move(tValues_), y = std::move(yValues_);
    t.resize(n);
    y.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        t[k] = points[k].t;
        y[k] = points[k].y;
    }
    DefineFunc(std::move(t), std::move(y));
}

void SampledFunction::DefineFunc(std::vector<double> t, std::vector<double> y) {
    if (t.empty() || y.size() != t.size()) return;

    double lo = RANGE_START;
    double hi = -RANGE_START;
    irregular_ = false;
    undefined_ = false;

    eValues_.clear();
    tokens_.clear();
    name_.reset();
    wave_.reset();

    tValues_ = std::move(t);
    yValues_ = std::move(y);
    const std::size_t n = tValues_.size();
    npoints_ = static_cast<int>(n);
    user_defined_ = true;

    double step = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k >= 1) {
            const double previous = step;
            step = tValues_[k] - tValues_[k - 1];
            // Each step is compared with the one before it, absolutely.
            if (k >= 2 && std::fabs(step - previous) > 0.0001) irregular_ = true;
        }
        const double v = yValues_[k];
        if (IsUndefined(v)) {
            undefined_ = true;
        } else {
            if (v > hi) hi = v;
            if (v < lo) lo = v;
        }
    }

    sampled_y_.min = ranges_.min_y = lo;
    sampled_y_.max = ranges_.max_y = hi;
    ranges_.min_t = tValues_.front();
    ranges_.max_t = tValues_.back();
}

void SampledFunction::CalcFunc() {
    double lo = RANGE_START;
    double hi = -RANGE_START;
    user_defined_ = false;
    irregular_ = false;
    undefined_ = false;
    tValues_.clear();
    yValues_.clear();
    eValues_.clear();

    npoints_ = SampleCount(ranges_.min_t, ranges_.max_t, ranges_.t_inc);

    const auto n = static_cast<std::size_t>(npoints_);
    tValues_.resize(n);
    yValues_.resize(n);
    eValues_.resize(n);

    for (int k = 0; k < npoints_; ++k)
        tValues_[k] = SampleTime(ranges_.min_t, ranges_.t_inc, k);  // from k, so no error accumulates
    // With no function every sample is (0, 0).
    if (!Current().Evaluate(tValues_.data(), n, yValues_.data(), eValues_.data())) {
        std::fill(yValues_.begin(), yValues_.end(), 0.0);
        std::fill(eValues_.begin(), eValues_.end(), 0.0);
    }
    for (int k = 0; k < npoints_; ++k) {
        const double y = yValues_[k];
        if (IsUndefined(y)) {
            undefined_ = true;
        } else {
            if (y > hi) hi = y;
            if (y < lo) lo = y;
        }
    }

    sampled_y_.min = ranges_.min_y = lo;
    sampled_y_.max = ranges_.max_y = hi;
}

void SampledFunction::ReplaceSamplesForTest(std::vector<double> t, std::vector<double> y, std::vector<double> d,
                                            std::vector<double> i) {
    npoints_ = static_cast<int>(t.size());
    tValues_ = std::move(t);
    yValues_ = std::move(y);
    dValues_ = std::move(d);
    iValues_ = std::move(i);
    eValues_.clear();
}

int SampledFunction::SampleCount(double lo, double hi, double inc) {
    // Half-open range: truncation of count + 0.5 keeps the last sample at least
    // half an interval below hi.
    const double count = (hi - lo) / inc + 0.5;
    if (!std::isfinite(count) || count < 0.0 || count > MAX_SAMPLES) return 0;
    return static_cast<int>(count);
}

bool SampledFunction::SamplesDistinct(double lo, double hi, double inc) {
    const int n = SampleCount(lo, hi, inc);
    double previous = SampleTime(lo, inc, 0);
    for (int k = 1; k < n; ++k) {
        const double t = SampleTime(lo, inc, k);
        if (!(t > previous)) return false;
        previous = t;
    }
    return true;
}

double SampledFunction::LastStep() const {
    if (!user_defined_ || npoints_ < 2 || tValues_.size() < static_cast<std::size_t>(npoints_)) return ranges_.t_inc;
    double least = tValues_[1] - tValues_[0];
    for (int k = 2; k < npoints_; ++k) least = std::min(least, tValues_[k] - tValues_[k - 1]);
    return least;
}

bool SampledFunction::FunctionDefined() const { return !tokens_.empty() || wave_.has_value() || user_defined_; }

const CompiledFunc& SampledFunction::CompiledButtons() const {
    // Tokens compare by code only; the constants must match too.
    const bool same =
        compiled_valid_ && compiled_from_.size() == tokens_.size() &&
        std::equal(tokens_.begin(), tokens_.end(), compiled_from_.begin(), [](const Labels& a, const Labels& b) {
            return a.label == b.label && std::bit_cast<std::uint64_t>(a.cnum) == std::bit_cast<std::uint64_t>(b.cnum);
        });
    if (!same) {
        compiled_ = CompileFunc(tokens_);
        compiled_.SetParams(params_);
        compiled_from_ = tokens_;
        compiled_valid_ = true;
    }
    return compiled_;
}

void SampledFunction::SetParams(const ParamValues& values) {
    params_ = values;
    compiled_.SetParams(values);  // the program stays: parameters are read as it runs
}

SampledFunction::CurrentFunction SampledFunction::Current() const {
    CurrentFunction f;
    f.map_ = this;
    if (!tokens_.empty()) f.compiled_ = &CompiledButtons();
    return f;
}

bool SampledFunction::CurrentFunction::Evaluate(double t, FnDeriv& pair) const {
    if (compiled_) {
        pair = compiled_->Evaluate(t);
        return true;
    }
    if (map_->wave_) {
        pair = map_->EvaluateWave(*map_->wave_, t);
        return true;
    }
    return false;
}

bool SampledFunction::CurrentFunction::Evaluate(const double* t, std::size_t n, double* u, double* du) const {
    if (compiled_) {
        compiled_->Evaluate(t, n, u, du);
        return true;
    }
    FnDeriv pair(0.0, 0.0, 0);
    for (std::size_t k = 0; k < n; ++k) {
        if (!Evaluate(t[k], pair)) return false;
        u[k] = pair.u;
        du[k] = pair.du;
    }
    return true;
}

double SampledFunction::Findy(double t) const {
    FnDeriv pair(0.0, 0.0, 0);
    if (!EvaluateCurrent(t, pair)) return 0.0;
    return pair.u;
}

FnDeriv SampledFunction::EvaluateWave(const WaveValues& w, double t) const {
    const double P = w.period;
    const double A = w.amplitude;
    const double translate = w.phase / (2.0 * std::numbers::pi) * P;

    // The whole number of periods is kept in floating point: an int would
    // overflow for a large t or a tiny period. Where it fits in an int the
    // truncated value is the same.
    const double multiple = std::trunc((t - translate) / P);
    if (!std::isfinite(multiple)) {
        // No position within a period (zero or non-finite period, infinite t).
        return FnDeriv(std::nan(""), std::nan(""), 1);
    }
    double r = (t - translate) - multiple * P;

    const double half = P / 2.0;
    const double quarter = P / 4.0;
    double slope = 0.0;

    if (r <= -half)
        r = r + P;
    else if (r > half)
        r = r - P;

    const bool rising_edge = (r == -quarter);
    if (rising_edge)
        slope = UNDEFINED_LIMIT;
    else if (r == quarter)
        slope = -UNDEFINED_LIMIT;

    bool negative = false;
    if (r < 0.0) {
        r = std::fabs(r);
        negative = true;
    }

    double value = 0.0;
    switch (w.type) {
    case WaveType::Square:
        if (rising_edge)
            value = w.offset - A;
        else
            value = (r <= quarter) ? w.offset + A : w.offset - A;
        break;
    case WaveType::Triangular:
        value = InterpLine(0.0, A, half, -A, r) + w.offset;
        slope = -A / quarter;
        if (negative) slope = -slope;
        break;
    }
    return FnDeriv(value, slope, 1);
}

}  // namespace kurvelon
