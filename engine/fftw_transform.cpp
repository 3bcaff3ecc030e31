#include "engine/fftw_transform.h"

#include <fftw3.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <memory>
#include <mutex>
#include <new>

namespace kurvelon {

namespace {

struct PlanDeleter {
    void operator()(fftw_plan_s* plan) const { fftw_destroy_plan(plan); }
};
using Plan = std::unique_ptr<fftw_plan_s, PlanDeleter>;

// FFTW's planner is not reentrant; plans are kept per length so that a
// point list transformed again (each redraw of the Fourier window) does not
// plan again. A handful of lengths covers every realistic session. A plan
// runs only on arrays of the alignment it was made for, which is part of the
// key: the arrays are the callers' own, not FFTW's.
std::mutex plan_mutex;
std::map<std::pair<int, int>, Plan> plans;
constexpr std::size_t kMaxCachedPlans = 16;

// An in-place plan for `data` (length + 2 doubles). FFTW_ESTIMATE leaves the
// array alone while planning.
fftw_plan PlanFor(int length, double* data) {
    const std::pair<int, int> key(length, fftw_alignment_of(data));
    std::lock_guard lock(plan_mutex);
    auto found = plans.find(key);
    if (found != plans.end())
        return found->second.get();
    if (plans.size() >= kMaxCachedPlans)
        plans.erase(plans.begin());
    Plan plan(fftw_plan_dft_r2c_1d(length, data, reinterpret_cast<fftw_complex*>(data), FFTW_ESTIMATE));
    if (!plan)
        throw std::bad_alloc();
    return plans.emplace(key, std::move(plan)).first->second.get();
}

}  // namespace

void RealTransformFftwInPlace(std::span<const double> samples, int length, double* data) {
    const std::size_t n = static_cast<std::size_t>(length);
    const std::size_t half = n / 2;
    const fftw_plan plan = PlanFor(length, data);
    const std::size_t used = std::min(samples.size(), n);
    std::copy_n(samples.begin(), used, data);
    std::fill(data + used, data + n + 2, 0.0);
    fftw_complex* out = reinterpret_cast<fftw_complex*>(data);
    fftw_execute_dft_r2c(plan, data, out);
    out[0][1] = 0.0;
    out[half][1] = 0.0;
}

std::vector<std::complex<double>> RealTransformFftw(std::span<const double> samples, int length) {
    std::vector<std::complex<double>> values(static_cast<std::size_t>(length) / 2 + 1);
    RealTransformFftwInPlace(samples, length, reinterpret_cast<double*>(values.data()));
    return values;
}

}  // namespace kurvelon
