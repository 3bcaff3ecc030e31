// End-to-end anchor for `kurvelon-cli --points FILE sample`: reads the point
// file with one read and std::from_chars into two vectors and writes the
// same lines ("%.14g      %.14g\n") with std::to_chars, in blocks of 1 MiB:
// the plain copy, with none of the checks the batch tool makes.
//
//   sample_anchor FILE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_anchor FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) return 1;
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
    const char* first_end = std::find(p, end, '\n');
    const std::size_t lines =
        text.size() / static_cast<std::size_t>(std::max<std::ptrdiff_t>(first_end - p + 1, 4)) + 16;
    std::vector<double> t, y;
    t.reserve(lines);
    y.reserve(lines);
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

    constexpr std::size_t kBlock = 1 << 20;
    std::vector<char> buffer(kBlock + 128);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char* q = buffer.data() + pos;
        q = std::to_chars(q, q + 32, t[i], std::chars_format::general, 14).ptr;
        q = std::copy_n("      ", 6, q);
        q = std::to_chars(q, q + 32, y[i], std::chars_format::general, 14).ptr;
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
