// End-to-end anchor for `kurvelon-cli --formula 't^2-2' zero --method
// fixpoint --start 0.3 --fix '3.9*t*(1-t)' --accuracy 14 --niter 1000000`:
// the same iteration written by hand (t <- 3.9 t (1 - t), f = t * t - 2,
// stopping on the same tolerance test or after 10^6 steps), every iterate
// kept, then written as "(%d,%.16g,%.16g)" lines with std::to_chars in
// blocks of 1 MiB. The first line, the message, is a fixed text.
//
//   fixpoint_anchor
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

int main() {
    const int niter = 1000000;
    const double tol = std::pow(10.0, -14) * 0.5;
    struct Iterate {
        double t, f;
    };
    std::vector<Iterate> seq;
    double t = 0.3;
    seq.push_back({t, t * t - 2});
    bool once = false;
    double compare = 1.0;
    int iter = 0;
    while (!(!once && compare <= tol && iter > 0) && iter < niter && std::fabs(t) < 1e100) {
        const double next = 3.9 * t * (1 - t);
        seq.push_back({next, next * next - 2});
        compare = std::fabs(next) > 1e-9 ? std::fabs((next - t) / next) : std::fabs(next - t);
        if (compare <= tol) once = !once;
        t = next;
        ++iter;
    }

    constexpr std::size_t kBlock = 1 << 20;
    std::vector<char> buffer(kBlock + 128);
    std::size_t pos = 0;
    const char message[] = "The fix point iteration stopped.\n";
    std::fwrite(message, 1, sizeof message - 1, stdout);
    for (std::size_t i = 0; i < seq.size(); ++i) {
        char* q = buffer.data() + pos;
        *q++ = '(';
        q = std::to_chars(q, q + 16, static_cast<int>(i + 1)).ptr;
        *q++ = ',';
        q = std::to_chars(q, q + 32, seq[i].t, std::chars_format::general, 16).ptr;
        *q++ = ',';
        q = std::to_chars(q, q + 32, seq[i].f, std::chars_format::general, 16).ptr;
        *q++ = ')';
        *q++ = '\n';
        pos = static_cast<std::size_t>(q - buffer.data());
        if (pos > kBlock) {
            std::fwrite(buffer.data(), 1, pos, stdout);
            pos = 0;
        }
    }
    std::fwrite(buffer.data(), 1, pos, stdout);
    return 0;
}
