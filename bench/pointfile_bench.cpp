// Reading a point file of 10^6 lines (t and sin(t) as "%.14g" writes them),
// from a file on disk, against a plain loop of std::from_chars over the same
// bytes into two vectors (the anchor: no checks, no messages, no progress).
// The ratio is what the reader's checks and bookkeeping cost; nothing fails on
// timing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/pointfile.h"
#include "bench/timing.h"

namespace {

using namespace kurvelon;
using Clock = std::chrono::steady_clock;

std::string MillionLines() {
    PointList points;
    points.reserve(1'000'000);
    for (int k = 0; k < 1'000'000; ++k) points.push_back(Point(k * 0.001, std::sin(k * 0.001)));
    return FormatPointLines(points);
}

// The anchor: the file's bytes read whole with one read(), then two
// from_chars a line into vectors that do not need to grow.
std::size_t PlainFromChars(const std::string& path, std::vector<double>& t, std::vector<double>& y) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st;
    ::fstat(fd, &st);
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    const ssize_t got = ::read(fd, text.data(), text.size());
    ::close(fd);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    t.clear();
    y.clear();
    t.reserve(1'000'000);
    y.reserve(1'000'000);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        double a = 0, b = 0;
        p = std::from_chars(p, end, a).ptr;
        while (p < end && *p == ' ') ++p;
        p = std::from_chars(p, end, b).ptr;
        while (p < end && *p != '\n') ++p;
        ++p;
        t.push_back(a);
        y.push_back(b);
    }
    return t.size();
}

void BM_ReadPointFileMillionLines(benchmark::State& state) {
    const std::string path = "/tmp/kurvelon-bench-" + std::to_string(::getpid()) + ".pts";
    { std::ofstream(path, std::ios::binary) << MillionLines(); }
    std::vector<double> t, y;
    if (ReadPointFile(path).points.size() != 1'000'000 || PlainFromChars(path, t, y) != 1'000'000) {
        state.SkipWithError("the file does not read as 10^6 points");
        std::remove(path.c_str());
        return;
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        PointFileResult r = ReadPointFile(path);
        benchmark::DoNotOptimize(r.points.back());
    }
    const double per_call =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    const double anchor = bench::SecondsPerCall([&] { benchmark::DoNotOptimize(PlainFromChars(path, t, y)); }, 0.5);
    state.counters["seconds"] = per_call;
    state.counters["from_chars_seconds"] = anchor;
    state.counters["over_from_chars"] = per_call / anchor;
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadPointFileMillionLines)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
