// The Fourier transform of the function map, checked against a direct
// evaluation of the transform sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <memory_resource>
#include <numbers>
#include <random>
#include <vector>

#include "engine/fftw_transform.h"
#include "engine/sampled_function.h"
#include "engine/transform.h"

namespace kurvelon {
namespace {

constexpr double kPi = std::numbers::pi;

// The times t = k * tinc + t0 of n samples, as sampling takes them.
std::vector<double> SampleTimes(double t0, double tinc, int n) {
    std::vector<double> t(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) t[static_cast<std::size_t>(k)] = k * tinc + t0;
    return t;
}

// Samples of any f (not only a keypad function's) at t = k * tinc + t0, put
// into the map as sampling at the interval tinc would leave them.
void Load(SampledFunction& map, double t0, double tinc, int n, const std::function<double(double)>& f) {
    std::vector<double> t = SampleTimes(t0, tinc, n), y;
    for (double tk : t) y.push_back(f(tk));
    map.SetInterval(tinc);
    map.ReplaceSamplesForTest(std::move(t), std::move(y));
}

std::vector<double> RandomData(int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& v : x) v = dist(gen);
    return x;
}

double MaxAbs(const std::vector<double>& x) {
    double m = 0;
    for (double v : x) m = std::max(m, std::fabs(v));
    return m;
}

// e^{2 pi i s m / n} for m = 0..n-1, in extended precision.
std::vector<std::complex<long double>> Roots(int n, int s) {
    std::vector<std::complex<long double>> r(n);
    for (int m = 0; m < n; ++m) r[m] = std::polar(1.0L, s * 2.0L * std::numbers::pi_v<long double> * m / n);
    return r;
}

// X_k = (1/L) sum x_n e^{-2 pi i k n / L}, k = 0..M, with the samples padded
// to L = 2M, then referred to t = 0 when the start time is not near 0.
std::vector<std::complex<long double>> DirectTransform(const std::vector<double>& x, double t0, double tint) {
    const int n = static_cast<int>(x.size());
    const int M = (n + 1) / 2;
    const int L = 2 * M;
    const auto roots = Roots(L, -1);
    std::vector<std::complex<long double>> X(M + 1);
    for (int k = 0; k <= M; ++k) {
        std::complex<long double> sum = 0;
        for (int j = 0; j < n; ++j) sum += static_cast<long double>(x[j]) * roots[(1LL * k * j) % L];
        X[k] = sum / static_cast<long double>(L);
        if (std::fabs(t0) > 0.0001) {
            const long double fk = k / (static_cast<long double>(L) * tint);
            X[k] *= std::polar(1.0L, -2.0L * std::numbers::pi_v<long double> * fk * t0);
        }
    }
    return X;
}

// Z_k = sum z_n e^{+2 pi i s n k / n}, unscaled.
std::vector<std::complex<long double>> DirectComplex(const std::vector<Complex>& z, int s) {
    const int n = static_cast<int>(z.size());
    const auto roots = Roots(n, s);
    std::vector<std::complex<long double>> Z(n);
    for (int k = 0; k < n; ++k) {
        std::complex<long double> sum = 0;
        for (int j = 0; j < n; ++j)
            sum += std::complex<long double>(z[j].real(), z[j].imag()) * roots[(1LL * k * j) % n];
        Z[k] = sum;
    }
    return Z;
}

std::vector<Complex> RandomComplex(int n, unsigned seed) {
    const std::vector<double> d = RandomData(2 * n, seed);
    std::vector<Complex> z(n);
    for (int k = 0; k < n; ++k) z[k] = {d[2 * k], d[2 * k + 1]};
    return z;
}

// ---------------------------------------------------------------------------

TEST(FourierTransform, AgreesWithDirectSumForEveryLength) {
    // Powers of two (radix-2 path), small-prime products, a factor at the end
    // of the prime table, primes beyond it, odd counts (padded with a zero).
    const int lengths[] = {1, 2, 3, 7, 8, 64, 128, 60, 200, 74, 82, 147, 148, 149, 164, 206, 62, 1500, 1502};
    // Start times: none, one below the correction threshold, and real offsets.
    const double starts[] = {0.0, 0.00005, -2.5, 1.0, 3.7};
    for (int n : lengths) {
        const std::vector<double> x = RandomData(n, 1000u + n);
        const double scale = MaxAbs(x);
        for (double t0 : starts) {
            SCOPED_TRACE(testing::Message() << "N=" << n << " t0=" << t0);
            const std::vector<Complex> got = find_ft(x, t0, 0.1).value();
            const auto want = DirectTransform(x, t0, 0.1);
            ASSERT_EQ(got.size(), static_cast<std::size_t>((n + 1) / 2 + 1));
            ASSERT_EQ(got.size(), want.size());
            double worst = 0;
            for (std::size_t k = 0; k < got.size(); ++k) {
                worst = std::max(worst, static_cast<double>(std::fabs(got[k].real() - want[k].real())));
                worst = std::max(worst, static_cast<double>(std::fabs(got[k].imag() - want[k].imag())));
            }
            EXPECT_LE(worst, 1e-12 * scale);
            if (std::fabs(t0) <= 0.0001) {
                // The zero-frequency and Nyquist values are real.
                EXPECT_EQ(got.front().imag(), 0.0);
                EXPECT_EQ(got.back().imag(), 0.0);
            }
        }
    }
}

TEST(FourierTransform, LongListsAgreeWithDirectSumAndWithTheKernels) {
    // Just above the longest sampled list: M prime (757, 773, 1009, 1511),
    // a large leftover factor (753 = 3 * 251, 862 = 2 * 431), a power of two,
    // an odd count.
    const int lengths[] = {1502, 1503, 1506, 1514, 1546, 1724, 2018, 2048, 3022};
    for (int n : lengths) {
        for (double t0 : {0.0, -2.5, 3.7}) {
            SCOPED_TRACE(testing::Message() << "N=" << n << " t0=" << t0);
            const std::vector<double> x = RandomData(n, 2000u + n);
            const std::vector<Complex> got = find_ft(x, t0, 0.1).value();
            const std::vector<Complex> kernels = find_ft_kernels(x, t0, 0.1).value();
            const auto want = DirectTransform(x, t0, 0.1);
            ASSERT_EQ(got.size(), want.size());
            ASSERT_EQ(got.size(), kernels.size());
            double largest = 0;
            for (const auto& v : want) largest = std::max(largest, static_cast<double>(std::abs(v)));
            double from_direct = 0;
            double from_kernels = 0;
            for (std::size_t k = 0; k < got.size(); ++k) {
                from_direct =
                    std::max(from_direct, static_cast<double>(std::abs(std::complex<long double>(got[k]) - want[k])));
                from_kernels = std::max(from_kernels, std::abs(got[k] - kernels[k]));
            }
            EXPECT_LE(from_direct, 1e-9 * largest);
            EXPECT_LE(from_kernels, 1e-9 * largest);
            if (t0 == 0.0) {
                EXPECT_EQ(got.front().imag(), 0.0);
                EXPECT_EQ(got.back().imag(), 0.0);
            }
        }
    }
}

TEST(FourierTransform, SampledLengthsStayOnTheKernels) {
    // Every list the program samples itself is transformed exactly as the
    // kernels do it, to the last bit.
    for (int n : {1499, 1500, 1501}) {
        const std::vector<double> x = RandomData(n, 3000u + n);
        const auto got = find_ft(x, 1.0, 0.1).value();
        const auto kernels = find_ft_kernels(x, 1.0, 0.1).value();
        ASSERT_EQ(got.size(), kernels.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].real(), kernels[k].real()) << "N=" << n << " k=" << k;
            EXPECT_EQ(got[k].imag(), kernels[k].imag()) << "N=" << n << " k=" << k;
        }
    }
}

TEST(FourierTransform, NoSamplesGiveNoTransform) {
    const auto none = find_ft({}, 0.0, 0.1);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

TEST(FourierTransform, OddCountIsPaddedWithOneZero) {
    for (int n : {1, 7, 75, 149}) {
        std::vector<double> x = RandomData(n, 7u * n);
        const auto odd = find_ft(x, 1.3, 0.1).value();
        x.push_back(0.0);
        const auto even = find_ft(x, 1.3, 0.1).value();
        ASSERT_EQ(odd.size(), even.size()) << n;
        for (std::size_t k = 0; k < odd.size(); ++k) {
            EXPECT_EQ(odd[k].real(), even[k].real()) << n << " k=" << k;
            EXPECT_EQ(odd[k].imag(), even[k].imag()) << n << " k=" << k;
        }
    }
}

TEST(FourierTransform, SmallSignalsKeepTheirPhase) {
    // Values far below any amplitude threshold must still be rotated, not
    // flattened to the real axis.
    for (int n : {10, 64, 147}) {
        const std::vector<double> x = RandomData(n, 31u * n);
        std::vector<double> tiny(x);
        for (double& v : tiny) v *= 1e-12;
        const auto ref = find_ft(x, -2.5, 0.1).value();
        const auto small = find_ft(tiny, -2.5, 0.1).value();
        double largest_imag = 0;
        for (std::size_t k = 0; k < ref.size(); ++k) {
            EXPECT_NEAR(small[k].real(), ref[k].real() * 1e-12, 1e-12 * 1e-12) << n << " k=" << k;
            EXPECT_NEAR(small[k].imag(), ref[k].imag() * 1e-12, 1e-12 * 1e-12) << n << " k=" << k;
            largest_imag = std::max(largest_imag, std::fabs(small[k].imag()));
        }
        EXPECT_GT(largest_imag, 1e-15) << n;
    }
}

// ---------------------------------------------------------------------------

TEST(ComplexTransforms, PrimeFactorTransformMatchesDirectSum) {
    // 1 (no pass), table primes and their powers, 74 = 2*37 (last table
    // entry), 82 = 2*41 and 751 (a factor beyond the table), 41*43 (no table
    // prime divides it at all), 37*37 (the last entry repeated).
    struct Case {
        int n;
        int longest_pass;
    };
    const Case cases[] = {{1, 1},
                          {2, 2},
                          {3, 3},
                          {5, 5},
                          {12, 3},
                          {74, 37},
                          {82, 41},
                          {100, 5},
                          {750, 5},
                          {751, 751},
                          {41 * 43, 41 * 43},
                          {37 * 37, 37},
                          {2 * 3 * 5 * 7 * 11, 11}};
    for (const auto [n, longest_pass] : cases) {
        for (int s : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " s=" << s);
            const std::vector<Complex> z = RandomComplex(n, 77u + n);
            std::vector<Complex> got(z);
            ASSERT_TRUE(cfftp(got, s));
            const auto want = DirectComplex(z, s);
            double worst = 0;
            for (int k = 0; k < n; ++k)
                worst = std::max(
                    worst,
                    static_cast<double>(std::abs(std::complex<long double>(got[k].real(), got[k].imag()) - want[k])));
            // The twiddle factors of a pass are built by repeated products,
            // so rounding grows with the length of the longest pass.
            EXPECT_LE(worst, 1e-14 * n * longest_pass);
        }
    }
}

TEST(ComplexTransforms, RadixTwoTransformMatchesDirectSum) {
    for (int n : {1, 2, 4, 8, 64, 256, 1024}) {
        for (int s : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " s=" << s);
            const std::vector<Complex> z = RandomComplex(n, 5u + n);
            std::vector<Complex> d(z);
            cfft2(d, s);
            const auto want = DirectComplex(z, s);
            double worst = 0;
            for (int k = 0; k < n; ++k)
                worst = std::max(worst, static_cast<double>(
                                            std::abs(std::complex<long double>(d[k].real(), d[k].imag()) - want[k])));
            EXPECT_LE(worst, 1e-13 * n);
        }
    }
}

TEST(ComplexTransforms, SinglePassIsOneFactorOfTheTransform) {
    // A single pass over the whole length is the complete transform.
    for (int n : {2, 3, 7, 41}) {
        const std::vector<Complex> z = RandomComplex(n, 3u * n);
        std::vector<Complex> out(n);
        fstep(z, 1, n, 1, out, 1);
        const auto want = DirectComplex(z, 1);
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(out[k].real(), static_cast<double>(want[k].real()), 1e-13 * n) << n << " k=" << k;
            EXPECT_NEAR(out[k].imag(), static_cast<double>(want[k].imag()), 1e-13 * n) << n << " k=" << k;
        }
    }
}

// ---------------------------------------------------------------------------

TEST(PolarForm, ConvertsBothWays) {
    struct Case {
        double x, y, amplitude, phase;
    };
    const Case cases[] = {
        {3, 4, 5, std::atan2(4.0, 3.0)},
        {-1, 0, 1, kPi},
        {0, -2, 2, -kPi / 2},
        {-1e-3, -1e-3, std::sqrt(2.0) * 1e-3, -3 * kPi / 4},
        {1e-10, -1e-10, std::sqrt(2.0) * 1e-10, 0.0},  // too small to have a phase
        {0, 0, 0, 0},
    };
    std::vector<Complex> rect;
    for (const Case& c : cases) rect.push_back({c.x, c.y});
    const auto polar = port(rect, PolarConversion::ToPolar);
    ASSERT_EQ(polar.size(), rect.size());
    for (std::size_t k = 0; k < rect.size(); ++k) {
        EXPECT_NEAR(polar[k].real(), cases[k].amplitude, 1e-15) << k;
        EXPECT_NEAR(polar[k].imag(), cases[k].phase, 1e-15) << k;
    }
    const auto back = port(polar, PolarConversion::ToRectangular);
    for (std::size_t k = 0; k + 2 < rect.size(); ++k) {  // the phaseless ones cannot come back
        EXPECT_NEAR(back[k].real(), rect[k].real(), 1e-15) << k;
        EXPECT_NEAR(back[k].imag(), rect[k].imag(), 1e-15) << k;
    }
}

// ---------------------------------------------------------------------------

TEST(CalcFourier, ConstantOnUnitInterval) {
    SampledFunction map;
    Load(map, 0.0, 0.1, 10, [](double) { return 1.0; });
    ASSERT_TRUE(map.CalcFourier());
    ASSERT_EQ(map.FourierCount(), 6);
    ASSERT_EQ(map.Fourier().size(), 6u);
    EXPECT_NEAR(map.Fourier()[0].real(), 1.0, 1e-15);
    EXPECT_NEAR(map.Fourier()[0].imag(), 0.0, 1e-15);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(map.Frequencies()[k], k, 1e-12) << k;
        if (k > 0) {
            EXPECT_NEAR(map.Fourier()[k].real(), 0.0, 1e-15) << k;
            EXPECT_NEAR(map.Fourier()[k].imag(), 0.0, 1e-15) << k;
        }
    }
    EXPECT_NEAR(map.Limits().max_amp, 1.0, 1e-15);
    EXPECT_LE(map.Limits().min_amp, 0.0);
    EXPECT_GT(map.Limits().min_amp, -1e-15);
    EXPECT_EQ(map.Limits().t_inc, 0.1);
}

TEST(CalcFourier, CosinePhaseRefersToTimeZero) {
    // Three whole cycles of cos(2 pi 0.3 t + 0.4) on each range: the same
    // spectrum whatever the first sample time.
    const double ranges[] = {-2.5, 1.0, -5.0, 0.0};
    auto f = [](double t) { return std::cos(2 * kPi * 0.3 * t + 0.4); };
    SampledFunction ref;
    Load(ref, 0.0, 0.1, 100, f);
    ASSERT_TRUE(ref.CalcFourier());
    for (double t0 : ranges) {
        SCOPED_TRACE(t0);
        SampledFunction map;
        Load(map, t0, 0.1, 100, f);
        ASSERT_TRUE(map.CalcFourier());
        ASSERT_EQ(map.FourierCount(), 51);
        EXPECT_NEAR(map.Frequencies()[3], 0.3, 1e-14);
        EXPECT_NEAR(Amplitude(map.FourierPolar()[3]), 1.0, 1e-12);
        EXPECT_NEAR(Phase(map.FourierPolar()[3]), 0.4, 1e-12);
        EXPECT_NEAR(map.Limits().max_amp, 1.0, 1e-12);
        for (int k = 0; k < map.FourierCount(); ++k) {
            EXPECT_NEAR(map.Fourier()[k].real(), ref.Fourier()[k].real(), 1e-12) << k;
            EXPECT_NEAR(map.Fourier()[k].imag(), ref.Fourier()[k].imag(), 1e-12) << k;
            if (k != 3) {
                EXPECT_NEAR(Amplitude(map.FourierPolar()[k]), 0.0, 1e-12) << k;
                EXPECT_EQ(Phase(map.FourierPolar()[k]), 0.0) << k;  // negligible: no phase shown
            }
        }
    }
}

TEST(CalcFourier, OnlyInteriorAmplitudesAreDoubled) {
    // x_n = a + b (-1)^n + c cos(2 pi 3 n / L): X_0 = a, X_M = b, X_3 = c/2.
    struct Case {
        int n;
        double t0, a, b, c;
    };
    const Case cases[] = {
        {100, 0.0, 0.75, 0.25, 1.0},
        {100, -2.5, -0.75, 0.5, 0.5},
        {64, 1.2, 2.0, -3.0, 0.25},
        {12, 0.0, 0.0, 0.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " t0=" << c.t0);
        SampledFunction map;
        std::vector<double> y;
        for (int j = 0; j < c.n; ++j) y.push_back(c.a + c.b * (j % 2 ? -1 : 1) + c.c * std::cos(2 * kPi * 3 * j / c.n));
        map.SetInterval(0.1);
        map.ReplaceSamplesForTest(SampleTimes(c.t0, 0.1, c.n), std::move(y));
        ASSERT_TRUE(map.CalcFourier());
        const int M = c.n / 2;
        ASSERT_EQ(map.FourierCount(), M + 1);
        EXPECT_NEAR(Amplitude(map.FourierPolar()[0]), std::fabs(c.a), 1e-12);
        EXPECT_NEAR(Amplitude(map.FourierPolar()[M]), std::fabs(c.b), 1e-12);
        EXPECT_NEAR(Amplitude(map.FourierPolar()[3]), std::fabs(c.c), 1e-12);
        EXPECT_NEAR(std::hypot(map.Fourier()[3].real(), map.Fourier()[3].imag()), std::fabs(c.c) / 2, 1e-12);
        EXPECT_NEAR(map.Limits().max_amp, std::max({std::fabs(c.a), std::fabs(c.b), std::fabs(c.c)}), 1e-12);
        double lowest = 0;
        for (const Complex& v : map.Fourier()) lowest = std::min({lowest, v.real(), v.imag()});
        EXPECT_EQ(map.Limits().min_amp, lowest);
        EXPECT_NEAR(map.Frequencies()[M], 1 / (2 * 0.1), 1e-12);
    }
}

TEST(CalcFourier, PhaseOfNegligibleComponentsIsHidden) {
    // A unit cosine at k = 3 sets the average power near 1/51, so components
    // whose (doubled) amplitude is below about 2e-6 lose their phase even
    // though they are far above the 1e-9 floor of the polar conversion.
    struct Case {
        double amplitude;
        bool phase_shown;
    };
    const Case cases[] = {{1e-7, false}, {1e-6, false}, {1e-5, true}, {1e-2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        SampledFunction map;
        Load(map, 0.0, 0.1, 100,
             [&](double t) { return std::cos(2 * kPi * 0.3 * t) + c.amplitude * std::sin(2 * kPi * 0.7 * t); });
        ASSERT_TRUE(map.CalcFourier());
        EXPECT_NEAR(Amplitude(map.FourierPolar()[7]), c.amplitude, 1e-12);
        EXPECT_NE(map.Fourier()[7].imag(), 0.0);  // the rectangular form keeps it
        if (c.phase_shown)
            EXPECT_NEAR(Phase(map.FourierPolar()[7]), -kPi / 2, 1e-6);
        else
            EXPECT_EQ(Phase(map.FourierPolar()[7]), 0.0);
    }
}

TEST(CalcFourier, SmallestCounts) {
    struct Case {
        int n, nfpnts;
    };
    const Case cases[] = {{1, 2}, {2, 2}, {3, 3}, {7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SampledFunction map;
        Load(map, 0.3, 0.25, c.n, [](double t) { return 1.0 + t; });
        ASSERT_TRUE(map.CalcFourier());
        ASSERT_EQ(map.FourierCount(), c.nfpnts);
        ASSERT_EQ(map.Frequencies().size(), static_cast<std::size_t>(c.nfpnts));
        ASSERT_EQ(map.FourierPolar().size(), static_cast<std::size_t>(c.nfpnts));
        EXPECT_EQ(map.Frequencies()[0], 0.0);
        EXPECT_NEAR(map.Frequencies().back(), 1 / (2 * 0.25), 1e-14);
        for (double v : map.Frequencies()) EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(CalcFourier, WithoutSamplesNothingChanges) {
    // A transform of an earlier sampling, then a range with no samples.
    SampledFunction map;
    map.SetTRange({0, 0.3});
    map.SetList({Labels(LabelCode::Const, 1, 1)}, std::string("1"));
    ASSERT_TRUE(map.CalcFourier());
    const std::vector<Complex> before = map.Fourier();
    ASSERT_EQ(map.FourierCount(), 3);
    map.SetTRange({1, 1});
    map.CalcFunc();
    ASSERT_EQ(map.NumSamples(), 0);
    map.SetAmplitudeRange({-7, map.Limits().max_amp});
    ASSERT_TRUE(map.CalcFourier());
    ASSERT_EQ(map.Fourier().size(), before.size());
    EXPECT_EQ(map.Fourier()[0].real(), before[0].real());
    EXPECT_EQ(map.FourierCount(), 3);
    EXPECT_EQ(map.Limits().min_amp, -7);
}

TEST(CalcFourier, RecomputationReplacesTheArrays) {
    SampledFunction map;
    Load(map, 0.0, 0.1, 100, [](double t) { return std::sin(t); });
    ASSERT_TRUE(map.CalcFourier());
    ASSERT_EQ(map.FourierCount(), 51);
    Load(map, 0.0, 0.1, 9, [](double) { return 2.0; });
    ASSERT_TRUE(map.CalcFourier());
    EXPECT_EQ(map.FourierCount(), 6);
    EXPECT_EQ(map.Fourier().size(), 6u);
    EXPECT_EQ(map.FourierPolar().size(), 6u);
    EXPECT_EQ(map.Frequencies().size(), 6u);
    EXPECT_NEAR(map.Limits().max_amp, 2.0 * 9 / 10, 1e-12);  // nine samples padded to ten
}

// Without scratch space the prime-factor transform cannot run: that is
// reported at every level and no half-done values come out. The radix-2 path
// needs no scratch and still transforms.
TEST(ScratchFailure, IsReportedNeverReturnedAsData) {
    std::pmr::memory_resource* none = std::pmr::null_memory_resource();

    const std::vector<Complex> z = RandomComplex(6, 11u);
    std::vector<Complex> w(z);
    EXPECT_FALSE(cfftp(w, 1, none));
    EXPECT_EQ(w, z);  // left as it was, for the caller to drop
    EXPECT_FALSE(rfft(w, 1, none));
    EXPECT_EQ(w, z);

    const std::vector<double> x = RandomData(12, 12u);  // M = 6: prime factors
    EXPECT_FALSE(find_ft(x, 0.0, 0.1, none).has_value());
    const std::vector<double> x8 = RandomData(16, 16u);  // M = 8: radix 2
    const auto radix2 = find_ft(x8, 0.0, 0.1, none);
    ASSERT_TRUE(radix2.has_value());
    EXPECT_EQ(*radix2, find_ft(x8, 0.0, 0.1).value());

    // The map keeps no transform at all, not even the one before.
    SampledFunction map;
    Load(map, 0.0, 0.1, 1500, [](double t) { return std::sin(t); });
    ASSERT_TRUE(map.CalcFourier());
    ASSERT_EQ(map.FourierCount(), 751);
    EXPECT_FALSE(map.CalcFourier(none));
    EXPECT_EQ(map.FourierCount(), 0);
    EXPECT_TRUE(map.Fourier().empty());
    EXPECT_TRUE(map.FourierPolar().empty());
    EXPECT_TRUE(map.Frequencies().empty());
}

// ---------------------------------------------------------------------------

struct IntervalCase {
    int user_defined;
    int n;
    double spacing;  // of the stored times
    double t_inc;
    double interval;  // the transform's sampling interval
};

TEST(FourierInterval, PointListUsesItsOwnSpacing) {
    const IntervalCase cases[] = {
        {1, 200, 0.001, 0.1, 0.001}, {1, 2, 0.5, 0.1, 0.5},      {1, 1, 0.5, 0.1, 0.1},  // one point has no spacing
        {0, 200, 0.001, 0.1, 0.1},   {0, 100, 0.05, 0.05, 0.05},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "user_defined=" << c.user_defined << " n=" << c.n);
        SampledFunction map;
        if (c.user_defined)
            map.DefineFunc(SampleTimes(0.5, c.spacing, c.n), std::vector<double>(static_cast<std::size_t>(c.n), 1.0));
        else
            Load(map, 0.5, c.spacing, c.n, [](double) { return 1.0; });
        map.SetInterval(c.t_inc);
        EXPECT_NEAR(map.FourierInterval(), c.interval, 1e-12 * c.interval);
        ASSERT_TRUE(map.CalcFourier());
        EXPECT_EQ(map.Limits().t_inc, c.t_inc);
        EXPECT_NEAR(map.Frequencies().back(), 1 / (2 * c.interval), 1e-9 / c.interval);
    }
}

TEST(FourierInterval, PointListFrequenciesAndPhases) {
    // 200 points 0.001 apart from t = 0.5, with the interval of the previous
    // function still 0.1: the frequency step and the phase correction both
    // follow the list.
    PointList points;
    for (int k = 0; k < 200; ++k) {
        const double t = 0.5 + k * 0.001;
        points.push_back(Point(t, std::cos(2 * kPi * 30 * t + 0.4)));
    }
    SampledFunction map;
    map.DefineFunc(points);
    ASSERT_EQ(map.NumSamples(), 200);
    ASSERT_EQ(map.IsPointList(), 1);
    ASSERT_TRUE(map.CalcFourier());
    ASSERT_EQ(map.FourierCount(), 101);
    const double step = 1 / (2 * 0.001) / (map.FourierCount() - 1);
    for (int k = 0; k < map.FourierCount(); ++k) EXPECT_NEAR(map.Frequencies()[k], k * step, 1e-9) << k;
    EXPECT_NEAR(map.Frequencies()[6], 30.0, 1e-9);
    EXPECT_NEAR(Amplitude(map.FourierPolar()[6]), 1.0, 1e-12);
    EXPECT_NEAR(Phase(map.FourierPolar()[6]), 0.4, 1e-9);
    EXPECT_EQ(map.Limits().t_inc, 0.1);
}

}  // namespace
}  // namespace kurvelon

namespace kurvelon {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A caller that prints one form asks for that array only: its values, the
// F axis and the frequencies are those of the full transform, bit for bit,
// and nothing else is kept. On the kernels (sampled lengths) and on FFTW
// (long lists, even and odd, the odd one padded in a copy).
TEST(CalcFourier, OneFormAloneIsThatOfTheFullTransform) {
    for (int n : {100, 101, 5000, 5001}) {
        SCOPED_TRACE(n);
        SampledFunction full;
        Load(full, -2.5, 0.01, n, [](double t) { return std::sin(3 * t) + 0.2 * std::cos(40 * t) + 0.5; });
        ASSERT_TRUE(full.CalcFourier());
        for (SampledFunction::FourierArrays arrays :
             {SampledFunction::FourierArrays::Rectangular, SampledFunction::FourierArrays::Polar}) {
            SampledFunction one;
            Load(one, -2.5, 0.01, n, [](double t) { return std::sin(3 * t) + 0.2 * std::cos(40 * t) + 0.5; });
            ASSERT_TRUE(one.CalcFourier(arrays));
            const bool polar = arrays == SampledFunction::FourierArrays::Polar;
            const std::vector<Complex>& got = polar ? one.FourierPolar() : one.Fourier();
            const std::vector<Complex>& want = polar ? full.FourierPolar() : full.Fourier();
            EXPECT_TRUE((polar ? one.Fourier() : one.FourierPolar()).empty());
            EXPECT_TRUE(one.Frequencies().empty());
            ASSERT_EQ(one.FourierCount(), full.FourierCount());
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t k = 0; k < want.size(); ++k) {
                ASSERT_TRUE(SameBits(got[k].real(), want[k].real()) && SameBits(got[k].imag(), want[k].imag())) << k;
                ASSERT_TRUE(SameBits(one.FourierFrequency(static_cast<int>(k)), full.Frequencies()[k])) << k;
            }
            EXPECT_TRUE(SameBits(one.Limits().min_amp, full.Limits().min_amp));
            EXPECT_TRUE(SameBits(one.Limits().max_amp, full.Limits().max_amp));
        }
    }
}

// The long lists' transform runs where its values are kept; it gives the
// values of FFTW on arrays of its own, bit for bit, its plan is reused for
// a second list of the same length, and a plan made again once the kept
// ones are released gives the same values.
TEST(FourierTransform, LongListsInPlaceAreThoseOfTheOwnArrays) {
    for (int n : {4000, 4001}) {
        const std::vector<double> x = RandomData(n, 5);
        const auto want = find_ft(x, 0.0, 0.1).value();
        for (int round = 0; round < 3; ++round) {
            if (round == 2) ReleaseFftwPlans();
            std::vector<Complex> got(TransformLength(x.size()));
            ASSERT_TRUE(find_ft_into(x, 0.0, 0.1, got));
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t k = 0; k < want.size(); ++k)
                ASSERT_TRUE(SameBits(got[k].real(), want[k].real()) && SameBits(got[k].imag(), want[k].imag()))
                    << n << " " << k;
        }
    }
}

}  // namespace
}  // namespace kurvelon
