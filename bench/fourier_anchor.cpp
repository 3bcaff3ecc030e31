// End-to-end anchor for `kurvelon-cli --points FILE fourier`: reads the same
// point file with std::from_chars, transforms it with FFTW (real to complex,
// FFTW_ESTIMATE) to the same values (half length rounded up, 1/N scaling,
// phases referred to t = 0, one-sided amplitudes for the F axis) and prints
// the same lines with std::to_chars, in blocks. Only the form real/imaginary.
//
//   fourier_anchor FILE
#include <fcntl.h>
#include <fftw3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The whole file with one read, then two from_chars a line into vectors
// reserved from the length of the first line.
bool Read(const char* path, std::vector<double>& t, std::vector<double>& y) {
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    const char* p = text.data();
    const char* end = p + text.size();
    // Estimated from the first line; a longer file grows the vectors.
    const char* first_end = std::find(p, end, '\n');
    const std::size_t lines =
        text.size() / static_cast<std::size_t>(std::max<std::ptrdiff_t>(first_end - p + 1, 4)) + 16;
    t.reserve(lines);
    y.reserve(lines);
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

// Output in blocks of 1 MiB, each number written once with to_chars.
class Out {
public:
    Out() : buffer_(kBlock + 256) {}
    ~Out() { Flush(); }
    char* Room() {
        if (pos_ > kBlock) Flush();
        return buffer_.data() + pos_;
    }
    void Advance(char* end) { pos_ = static_cast<std::size_t>(end - buffer_.data()); }
    void Flush() {
        std::fwrite(buffer_.data(), 1, pos_, stdout);
        pos_ = 0;
    }

private:
    static constexpr std::size_t kBlock = 1 << 20;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
};

char* Put(char* p, double v) { return std::to_chars(p, p + 32, v, std::chars_format::general, 14).ptr; }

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
    // Each rotation as the product of two tabulated ones (k = high * 1024 +
    // low): two sines and cosines per 1024 values.
    constexpr int kBlock = 1024;
    std::vector<std::complex<double>> low_turns(kBlock);
    for (int low = 0; low < kBlock; ++low)
        low_turns[low] = std::polar(1.0, -(low * (start * 2 * std::numbers::pi) * step));
    std::complex<double> high_turn(1.0, 0.0);
    for (int k = 0; k <= M; ++k) {
        std::complex<double> x(spectrum[k][0] / L, spectrum[k][1] / L);
        if (rotate) {
            if (k % kBlock == 0) high_turn = std::polar(1.0, -(k * (start * 2 * std::numbers::pi) * step));
            x *= high_turn * low_turns[k % kBlock];
        }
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

    Out out;
    for (int k = 0; k < count; ++k) {
        char* p = out.Room();
        p = Put(p, k * fstep);
        p = std::copy_n("      ", 6, p);
        p = Put(p, v[k].real());
        p = std::copy_n("      ", 6, p);
        p = Put(p, v[k].imag());
        *p++ = '\n';
        out.Advance(p);
    }
    char* p = out.Room();
    p = std::copy_n("# F-axis ", 9, p);
    p = Put(p, lowest);
    *p++ = ' ';
    p = Put(p, highest);
    *p++ = '\n';
    out.Advance(p);
    return 0;
}
