// Why a transform length is fast or slow: the facts of the transform of N
// samples (half-length, its prime factors, the work they cost, the routine
// that computes it, cheaper lengths close by) and the sampling facts.
#pragma once
#include <string>
#include <vector>

namespace kurvelon {

// The routine that computes the transform of n_samples samples: "radix-2"
// (half-length a power of two), "mixed-radix" (any other half-length), or
// "FFTW" (lengths above 1501 samples).
const char* TransformPathFor(int n_samples);

struct PrimePower {
    int prime = 0;
    int power = 0;
};

// The prime factors of m, smallest first ("2^2*5^2" for 100).
std::vector<PrimePower> Factorise(int m);
std::string FactorText(const std::vector<PrimePower>& factors);
// The work of the half-length transform by the routine that computes it: the
// radix-2 routine's butterflies cost M x log2 M (each of its log2 M passes
// half the work of a general factor-2 pass); the mixed-radix routine costs
// M x (sum of M's prime factors, each as often as it divides M), so
// 100 = 2*2*5*5 costs 100 x 14.
long long TransformWork(int m);

struct LengthChoice {
    int n_samples = 0;
    int m = 0;
    long long work = 0;
};

struct TransformFacts {
    int n_samples = 0;  // N
    int m = 0;          // M = ceil(N / 2)
    std::vector<PrimePower> factors;
    long long work = 0;  // TransformWork(M); FFTW's cost is n_log2_n
    double n_log2_n = 0.0;
    const char* path = "";
    // The lengths within +/-10 % of N that need less work than N, the least
    // first (the length nearest N for each half-length); at most three.
    // None for a length FFTW transforms.
    std::vector<LengthChoice> cheaper;
    double interval = 0.0;        // the sampling interval dt
    double frequency_step = 0.0;  // 1 / (2M dt): 1 / (N dt) for even N
    double highest = 0.0;         // 1 / (2 dt)
};

TransformFacts ExplainTransform(int n_samples, double interval);
// The facts as lines of text, without line ends: for a length the kernels
// transform the half-length and its factors, the work against N log2 N, the
// cheaper lengths and the sampling facts; for a length FFTW transforms the
// length, that FFTW computes it at a cost of N log2 N, and the sampling
// facts.
std::vector<std::string> ExplainLines(const TransformFacts& facts);

}  // namespace kurvelon
