#include "engine/fftw_transform.h"

#include <fftw3.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <tuple>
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

template <typename T>
struct FftwBuffer {
    explicit FftwBuffer(std::size_t count) : data(static_cast<T*>(fftw_malloc(sizeof(T) * count))) {
        if (data == nullptr) throw std::bad_alloc();
    }
    ~FftwBuffer() { fftw_free(data); }
    FftwBuffer(const FftwBuffer&) = delete;
    FftwBuffer& operator=(const FftwBuffer&) = delete;
    T* data;
};

// FFTW's planner is not reentrant; plans are kept per length so that a
// point list transformed again (each redraw of the Fourier window) does not
// plan again. A handful of lengths covers every realistic session. A plan
// runs on any arrays of the alignment it was made for, which is part of the
// key. The plan is out of place: an in-place plan is another algorithm, whose
// values differ in the last bits.
std::mutex plan_mutex;
std::map<std::tuple<int, int, int>, Plan> plans;
constexpr std::size_t kMaxCachedPlans = 16;

// FFTW_ESTIMATE leaves the arrays alone while planning, and an out-of-place
// real-to-complex plan leaves its input as it was.
fftw_plan PlanFor(int length, double* in, fftw_complex* out) {
    const std::tuple<int, int, int> key(length, fftw_alignment_of(in),
                                        fftw_alignment_of(reinterpret_cast<double*>(out)));
    std::lock_guard lock(plan_mutex);
    auto found = plans.find(key);
    if (found != plans.end()) return found->second.get();
    if (plans.size() >= kMaxCachedPlans) plans.erase(plans.begin());
    Plan plan(fftw_plan_dft_r2c_1d(length, in, out, FFTW_ESTIMATE));
    if (!plan) throw std::bad_alloc();
    return plans.emplace(key, std::move(plan)).first->second.get();
}

}  // namespace

void RealTransformFftwInto(std::span<const double> samples, int length, double* data) {
    const std::size_t n = static_cast<std::size_t>(length);
    const std::size_t half = n / 2;
    fftw_complex* out = reinterpret_cast<fftw_complex*>(data);
    if (samples.size() == n) {
        double* in = const_cast<double*>(samples.data());
        fftw_execute_dft_r2c(PlanFor(length, in, out), in, out);
    } else {
        FftwBuffer<double> in(n);
        const fftw_plan plan = PlanFor(length, in.data, out);
        const std::size_t used = std::min(samples.size(), n);
        std::copy_n(samples.begin(), used, in.data);
        std::fill(in.data + used, in.data + n, 0.0);
        fftw_execute_dft_r2c(plan, in.data, out);
    }
    out[0][1] = 0.0;
    out[half][1] = 0.0;
}

void ReleaseFftwPlans() {
    std::lock_guard lock(plan_mutex);
    plans.clear();
}

std::vector<std::complex<double>> RealTransformFftw(std::span<const double> samples, int length) {
    std::vector<std::complex<double>> values(static_cast<std::size_t>(length) / 2 + 1);
    RealTransformFftwInto(samples, length, reinterpret_cast<double*>(values.data()));
    return values;
}

}  // namespace kurvelon
