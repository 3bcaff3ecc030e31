/*
 * Works out what a transform of N samples costs and puts it into words. ExplainTransform gathers
 * the numbers, using the factorisation for both the work and the display, and searches nearby
 * lengths for cheaper ones; ExplainLines then only formats that result. Lengths that FFTW takes
 * follow a separate branch in both, because their cost is counted as N log2 N and not from the
 * factors of the half-length.
 */
#include "engine/fftinfo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

#include "engine/transform.h"
#include "expr/cformat.h"
#include "expr/tr.h"

namespace kurvelon {

const char* TransformPathFor(int n_samples) {
    if (n_samples > 0 && TransformedByFftw(static_cast<std::size_t>(n_samples))) return "FFTW";
    // Odd lengths round up: 1023 and 1024 samples both have half-length 512 and count as radix-2.
    // The test m > 0 keeps a negative value from being cast to unsigned.
    const int m = (n_samples + 1) / 2;
    return m > 0 && std::has_single_bit(static_cast<unsigned>(m)) ? "radix-2" : "mixed-radix";
}

std::vector<PrimePower> Factorise(int m) {
    std::vector<PrimePower> f;
    // The product is formed in long long because p * p could overflow int for m near its maximum.
    // Composite values of p never divide, as their prime factors have already been taken out of m.
    for (int p = 2; static_cast<long long>(p) * p <= m; ++p) {
        if (m % p != 0) continue;
        PrimePower pp{p, 0};
        while (m % p == 0) {
            m /= p;
            ++pp.power;
        }
        f.push_back(pp);
    }
    // What remains has no divisor up to its square root, so it is a prime. For 84 the loop takes
    // out 2^2 and 3, stops at p = 4 because 16 > 7, and 7 is added here.
    if (m > 1) f.push_back({m, 1});
    return f;
}

std::string FactorText(const std::vector<PrimePower>& factors) {
    std::string text;
    for (const PrimePower& f : factors) {
        if (!text.empty()) text += "*";
        text += std::to_string(f.prime);
        if (f.power > 1) text += "^" + std::to_string(f.power);
    }
    // Factorise(1) gives an empty list, which is shown as 1.
    return text.empty() ? std::string("1") : text;
}

long long TransformWork(int m) {
    // For a power of two the count of trailing zero bits is log2 M: 64 costs 64 x 6 = 384, where
    // the factor sum below would give 64 x 12 = 768.
    if (m > 1 && std::has_single_bit(static_cast<unsigned>(m)))
        return static_cast<long long>(m) * std::countr_zero(static_cast<unsigned>(m));
    long long sum = 0;
    for (const PrimePower& f : Factorise(m)) sum += static_cast<long long>(f.prime) * f.power;
    // m = 1 has no factors; counting the sum as 1 keeps its work from being 0.
    return static_cast<long long>(m) * (sum == 0 ? 1 : sum);
}

TransformFacts ExplainTransform(int n_samples, double interval) {
    TransformFacts t;
    t.n_samples = n_samples;
    // The path stays empty and the other facts 0; ExplainLines returns no lines for such a result.
    if (n_samples <= 0) return t;
    t.m = (n_samples + 1) / 2;
    t.factors = Factorise(t.m);
    t.work = TransformWork(t.m);
    t.n_log2_n = n_samples * std::log2(static_cast<double>(n_samples));
    t.path = TransformPathFor(n_samples);
    t.interval = interval;
    // The divisor is 2M and not N because an odd length is padded with one zero: 999 samples are
    // spaced as 1000.
    t.frequency_step = 1.0 / (2.0 * t.m * interval);
    t.highest = 1.0 / (2.0 * interval);
    if (TransformedByFftw(static_cast<std::size_t>(n_samples))) return t;

    // For each half-length in reach, the length nearest N that has it.
    std::map<int, LengthChoice> by_m;
    // Starting at 2 leaves out a single sample; for N = 100 the search covers 90 to 110.
    const int lo = std::max(2, static_cast<int>(std::ceil(0.9 * n_samples)));
    const int hi = static_cast<int>(std::floor(1.1 * n_samples));
    // Lengths FFTW would take have another cost model: they are left out.
    for (int n = lo; n <= hi && !TransformedByFftw(static_cast<std::size_t>(n)); ++n) {
        const int m = (n + 1) / 2;
        // Lengths 2M - 1 and 2M share a half-length and so the same work. For N = 101, length 99
        // is stored first for M = 50 and 100 then replaces it as the nearer one.
        auto it = by_m.find(m);
        if (it == by_m.end() || std::abs(n - n_samples) < std::abs(it->second.n_samples - n_samples))
            by_m[m] = {n, m, TransformWork(m)};
    }
    // Only lengths that need less work than N's own are worth suggesting.
    std::vector<LengthChoice> all;
    for (const auto& [m, c] : by_m)
        if (c.work < t.work) all.push_back(c);
    std::sort(all.begin(), all.end(), [n_samples](const LengthChoice& a, const LengthChoice& b) {
        if (a.work != b.work) return a.work < b.work;
        return std::abs(a.n_samples - n_samples) < std::abs(b.n_samples - n_samples);
    });
    if (all.size() > 3) all.resize(3);
    t.cheaper = all;
    return t;
}

std::vector<std::string> ExplainLines(const TransformFacts& t) {
    std::vector<std::string> lines;
    if (t.n_samples <= 0) return lines;
    // Built before the branch since both kinds of length end with this line. For even N the text
    // can say N dt, as 2M equals N there.
    const std::string sampling =
        cformat_any(t.n_samples % 2 ? Tr("frequency step 1/(2M dt) = %s, highest frequency 1/(2 dt) = %s, sampling "
                                         "interval dt = %s")
                                    : Tr("frequency step 1/(N dt) = %s, highest frequency 1/(2 dt) = %s, sampling "
                                         "interval dt = %s"),
                    cformat("%.6g", t.frequency_step).c_str(), cformat("%.6g", t.highest).c_str(),
                    cformat("%.6g", t.interval).c_str());
    // The path is a plain C string, so string_view is used to compare the characters and not the
    // pointers.
    if (std::string_view(t.path) == "FFTW") {
        lines.push_back(cformat_int(Tr("N = %d samples, above 1501: computed by the FFTW transform"), t.n_samples));
        lines.push_back(Tr("FFTW's cost about N log2 N = ") + cformat("%.0f", t.n_log2_n));
        lines.push_back(sampling);
        return lines;
    }
    // A prime M is marked as such instead of repeating it as its own factorisation. M = 1 has no
    // factors, so it is not called prime and prints as = 1.
    const bool prime = t.factors.size() == 1 && t.factors[0].power == 1;
    lines.push_back(cformat_ii(Tr("N = %d samples, half-length M = %d"), t.n_samples, t.m) +
                    (prime ? std::string(Tr(" (prime)")) : " = " + FactorText(t.factors)) +
                    (t.n_samples % 2 ? Tr(", padded with one zero") : ""));
    const bool radix2 = std::string_view(t.path) == "radix-2";
    // Both texts must take the same arguments in the same order, a long long and two strings, and
    // so must their translations.
    lines.push_back(cformat_any(radix2
                                    ? Tr("work M x log2 M = %lld against N log2 N = %s, computed by the %s transform")
                                    : Tr("work M x (sum of prime factors) = %lld against N log2 N = %s, computed "
                                         "by the %s transform"),
                                t.work, cformat("%.0f", t.n_log2_n).c_str(), t.path));
    // TRANSLATORS: the lengths near N that need less work follow.
    std::string cheaper = Tr("least work within +/-10 %:");
    for (const LengthChoice& c : t.cheaper)
        cheaper += " N = " + std::to_string(c.n_samples) + " (M = " + FactorText(Factorise(c.m)) + ", " +
                   std::to_string(c.work) + ")";
    if (t.cheaper.empty()) cheaper += Tr(" this length (no length near needs less)");
    lines.push_back(cheaper);
    lines.push_back(sampling);
    return lines;
}

}  // namespace kurvelon
