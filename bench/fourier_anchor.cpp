// End-to-end anchor for `kurvelon-cli --points FILE fourier`: reads the same
// point file with std::from_chars, transforms it with FFTW (real to complex,
// FFTW_ESTIMATE) to the same values (half length rounded up, 1/N scaling,
// phases referred to t = 0, one-sided amplitudes for the F axis) and prints
// the same lines with std::to_chars. Only the form real/imaginary.
//
//   fourier_anchor FILE
#include <fftw3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

bool Read(const char* path, std::vector<double>& t, std::vector<double>& y) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char* p = text.data();
    const char* end = p + text.size();
    auto skip = [&] {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    };
    for (;;) {
        double a, b;
        skip();
        if (p == end) return true;
        auto r = std::from_chars(p, end, a);
        if (r.ec != std::errc()) return false;
        p = r.ptr;
        skip();
        r = std::from_chars(p, end, b);
        if (r.ec != std::errc()) return false;
        p = r.ptr;
        t.push_back(a);
        y.push_back(b);
    }
}

void Put(std::string& out, double v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 14);
    out.append(buf, r.ptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fourier_anchor FILE\n");
        return 2;
    }
    std::vector<double> t, y;
    if (!Read(argv[1], t, y) || t.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const int n = static_cast<int>(t.size());
    const int M = (n + 1) / 2;
    const int L = 2 * M;
    const double interval = n >= 2 ? (t[n - 1] - t[0]) / (n - 1) : 0.01;

    double* in = fftw_alloc_real(static_cast<std::size_t>(L));
    fftw_complex* spectrum = fftw_alloc_complex(static_cast<std::size_t>(M + 1));
    fftw_plan plan = fftw_plan_dft_r2c_1d(L, in, spectrum, FFTW_ESTIMATE);
    std::copy(y.begin(), y.end(), in);
    if (n < L) in[n] = 0.0;
    fftw_execute(plan);

    std::vector<std::complex<double>> v(static_cast<std::size_t>(M + 1));
    const double start = t[0];
    const bool rotate = std::fabs(start) > 0.0001;
    const double step = (1.0 / (interval * 2.0)) / M;
    for (int k = 0; k <= M; ++k) {
        std::complex<double> x(spectrum[k][0] / L, spectrum[k][1] / L);
        if (rotate) x *= std::polar(1.0, -(k * (start * 2 * std::numbers::pi) * step));
        v[k] = x;
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(spectrum);

    // The F axis: lowest real or imaginary part (at most 0), highest
    // one-sided amplitude.
    const int count = M + 1;
    const double fstep = (1.0 / (interval * 2.0)) / (count - 1);
    double lowest = 0.0, highest = std::abs(v[0]);
    for (int k = 0; k < count; ++k) {
        lowest = std::min({lowest, v[k].real(), v[k].imag()});
        if (k > 0) highest = std::max(highest, std::abs(v[k]) * (k < count - 1 ? 2.0 : 1.0));
    }

    std::string out;
    out.reserve(static_cast<std::size_t>(count) * 72);
    const std::string gap = "      ";
    for (int k = 0; k < count; ++k) {
        Put(out, k * fstep);
        out += gap;
        Put(out, v[k].real());
        out += gap;
        Put(out, v[k].imag());
        out += '\n';
    }
    out += "# F-axis ";
    Put(out, lowest);
    out += ' ';
    Put(out, highest);
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
