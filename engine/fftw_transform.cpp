#include "engine/fftw_transform.h"

#include <fftw3.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace kurvelon {

namespace {

struct PlanDeleter {
    void operator()(fftw_plan_s* plan) const { fftw_destroy_plan(plan); }
};
using Plan = std::unique_ptr<fftw_plan_s, PlanDeleter>;

template <typename T>
struct FftwBuffer {
    explicit FftwBuffer(std::size_t count) : data(static_cast<T*>(fftw_malloc(sizeof(T) * count))) {
        if (data == nullptr)
            throw std::bad_alloc();
    }
    ~FftwBuffer() { fftw_free(data); }
    FftwBuffer(const FftwBuffer&) = delete;
    FftwBuffer& operator=(const FftwBuffer&) = delete;
    T* data;
};

// FFTW's planner is not reentrant; plans are kept per length so that a
// point list transformed again (each redraw of the Fourier window) does not
// plan again. A handful of lengths covers every realistic session.
std::mutex plan_mutex;
std::map<int, Plan> plans;
constexpr std::size_t kMaxCachedPlans = 16;

// Arrays from fftw_malloc all have the same alignment, so a plan made on one
// pair may run on any other pair of the same length.
fftw_plan PlanFor(int length, double* in, fftw_complex* out) {
    std::lock_guard lock(plan_mutex);
    auto found = plans.find(length);
    if (found != plans.end())
        return found->second.get();
    if (plans.size() >= kMaxCachedPlans)
        plans.erase(plans.begin());
    Plan plan(fftw_plan_dft_r2c_1d(length, in, out, FFTW_ESTIMATE));
    if (!plan)
        throw std::bad_alloc();
    return plans.emplace(length, std::move(plan)).first->second.get();
}

}  // namespace

std::vector<std::complex<double>> RealTransformFftw(std::span<const double> samples, int length) {
    const std::size_t n = static_cast<std::size_t>(length);
    const std::size_t half = n / 2;
    FftwBuffer<double> in(n);
    FftwBuffer<fftw_complex> out(half + 1);
    // ESTIMATE planning leaves the arrays alone, but fill after planning all
    // the same, as FFTW's documentation asks.
    const fftw_plan plan = PlanFor(length, in.data, out.data);
    const std::size_t used = std::min(samples.size(), n);
    std::copy_n(samples.begin(), used, in.data);
    std::fill(in.data + used, in.data + n, 0.0);
    fftw_execute_dft_r2c(plan, in.data, out.data);

    std::vector<std::complex<double>> values(half + 1);
    for (std::size_t k = 0; k <= half; ++k)
        values[k] = {out.data[k][0], out.data[k][1]};
    values[0].imag(0.0);
    values[half].imag(0.0);
    return values;
}

}  // namespace kurvelon
