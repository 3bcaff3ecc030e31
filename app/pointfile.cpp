#include "app/pointfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "app/safesave.h"
#include "expr/cformat.h"

namespace kurvelon {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
const char* SkipSpace(const char* p, const char* end) {
    while (p < end && IsSpace(*p)) ++p;
    return p;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One number as "%lg" reads it, leading white space skipped: from_chars where
// it accepts the text, strtod for what it does not (a leading '+',
// hexadecimal, values out of range). Returns the end of the number, or
// nullptr when none begins here.
const char* ReadNumber(const char* p, const char* end, double& value) {
    p = SkipSpace(p, end);
    if (p == end) return nullptr;
    const char* q = p + (*p == '-');
    const bool hex = end - q >= 2 && q[0] == '0' && (q[1] == 'x' || q[1] == 'X');
    if (*p != '+' && !hex) {
        auto [next, ec] = std::from_chars(p, end, value);
        if (ec == std::errc()) return next;
        if (ec == std::errc::invalid_argument) return nullptr;
    }
    // The slow path needs a terminated copy; numbers are short.
    std::string copy(p, static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p, 1100)));
    std::size_t used = 0;
    value = c_strtod(copy.c_str(), &used);
    return used == 0 ? nullptr : p + used;
}

// A text as a message shows it: at most `limit` characters, anything but
// printable ASCII as '?'.
std::string Shortened(std::string_view line, std::size_t limit = 40) {
    std::string shown;
    for (std::size_t i = 0; i < line.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        shown += c >= 0x20 && c < 0x7f && c != '"' ? static_cast<char>(c) : (c == '\t' ? ' ' : '?');
    }
    if (line.size() > limit) shown += "...";
    return shown;
}

Message LineMessage(const char* format, long long number, std::string_view line, const char* caption) {
    return Message(cformat_any(format, static_cast<int>(number), Shortened(line).c_str()), caption);
}

// A number directly followed by a comma and a digit: "1,5" meant 1.5.
bool DecimalComma(const char* p, const char* end) { return end - p >= 2 && p[0] == ',' && IsDigit(p[1]); }

// The encoding a UTF-16 or UTF-32 byte-order mark at the start names, or
// nullptr. Such a file has a zero byte beside every character, so no line of
// it would read as numbers. UTF-32 LE begins with the UTF-16 LE mark: first.
const char* WideEncoding(std::string_view start) {
    if (start.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4)) return Tr("UTF-32 little-endian");
    if (start.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4)) return Tr("UTF-32 big-endian");
    if (start.substr(0, 2) == "\xFF\xFE") return Tr("UTF-16 little-endian");
    if (start.substr(0, 2) == "\xFE\xFF") return Tr("UTF-16 big-endian");
    return nullptr;
}

// The two ways the points are kept: as a point array, or as the two columns
// the function map takes over without a copy.
void Add(PointFileResult& r, double t, double y) { r.points.push_back(Point(t, y)); }
void Add(PointColumnsResult& r, double t, double y) {
    r.t.push_back(t);
    r.y.push_back(y);
}
std::size_t Count(const PointFileResult& r) { return r.points.size(); }
std::size_t Count(const PointColumnsResult& r) { return r.t.size(); }
double TAt(const PointFileResult& r, std::size_t i) { return r.points[i].t; }
double TAt(const PointColumnsResult& r, std::size_t i) { return r.t[i]; }
double YAt(const PointFileResult& r, std::size_t i) { return r.points[i].y; }
double YAt(const PointColumnsResult& r, std::size_t i) { return r.y[i]; }
void Reserve(PointFileResult& r, std::size_t n) { r.points.reserve(n); }
void Reserve(PointColumnsResult& r, std::size_t n) {
    r.t.reserve(n);
    r.y.reserve(n);
}
void Drop(PointFileResult& r) { r.points = PointList(); }
void Drop(PointColumnsResult& r) {
    r.t = std::vector<double>();
    r.y = std::vector<double>();
}

// Reads line after line from chunks of text; the points are checked as they
// come, the whole list once at the end.
template <class Result>
class PointParser {
public:
    // One complete line, without its line end. False once refused.
    bool Line(std::string_view line) {
        ++number_;
        if (number_ == 1) {
            if (const char* encoding = WideEncoding(line)) {
                result_.refusal =
                    Message(cformat_any(Tr(msg::kWideEncodingFormat), encoding), Tr(msg::kUnableToOpen.caption));
                return false;
            }
            if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        }
        const char* p = line.data();
        const char* end = p + line.size();
        const char* first = SkipSpace(p, end);
        if (first < end && *first == '#') return true;  // a comment, as numpy and gnuplot write them
        double t = 0, y = 0;
        const char* after_t = ReadNumber(p, end, t);
        if (after_t && DecimalComma(after_t, end)) return Refuse(Tr(msg::kLineDecimalCommaFormat), line);
        const char* after_y = after_t ? ReadNumber(after_t, end, y) : nullptr;
        if (!after_y) return Refuse(Tr(msg::kLineNoNumbersFormat), line);
        if (DecimalComma(after_y, end)) return Refuse(Tr(msg::kLineDecimalCommaFormat), line);
        // Nothing after the two numbers but blanks: a third column or a
        // unit is refused rather than dropped without a word.
        const char* rest = SkipSpace(after_y, end);
        if (rest < end) {
            double more = 0;
            const bool number = rest > after_y && ReadNumber(rest, end, more);
            return Refuse(number ? Tr(msg::kLineMoreNumbersFormat) : Tr(msg::kLineTrailingTextFormat), line);
        }
        if (!std::isfinite(t)) return Refuse(Tr(msg::kLineTimeNotFiniteFormat), line, Tr(msg::kNotIncreasing.caption));
        const std::size_t count = kurvelon::Count(result_);
        if (count > 0 && !(t > TAt(result_, count - 1)))
            return Refuse(Tr(msg::kLineNotIncreasingFormat), line, Tr(msg::kNotIncreasing.caption));
        Add(result_, t, y);
        return true;
    }

    Result Finish() {
        const std::size_t n = kurvelon::Count(result_);
        if (result_.refusal) {
        } else if (n == 0) {
            result_.refusal = Message(msg::kEmptyFile);
        } else if (n == 1) {
            // One point has no t range: the function map and the axes need one.
            result_.refusal = Message(msg::kOnePoint);
        } else {
            const Result& p = result_;
            const double first = TAt(p, 0), last = TAt(p, n - 1);
            const double range = last - first;
            // The sizes the calculus works with: the integral multiplies a
            // y by a step and then by a distance in t, the derivative divides
            // a difference of y by a step, the transform divides by the mean
            // step. Values of 1e100 and more are undefined and take no part.
            double y_size = 1, least_step = range;
            for (std::size_t i = 0; i < n; ++i) {
                const double y = std::fabs(YAt(p, i));
                if (y < 1e100 && y > y_size) y_size = y;
                if (i > 0) least_step = std::min(least_step, TAt(p, i) - TAt(p, i - 1));
            }
            if (!std::isfinite(range * range * y_size)) {
                result_.refusal =
                    Message(cformat_dd(Tr(msg::kTimeRangeFormat), first, last), Tr(msg::kNotIncreasing.caption));
            } else if (!std::isfinite(static_cast<double>(n - 1) / range) || !std::isfinite(2 * y_size / least_step)) {
                result_.refusal =
                    Message(cformat_idd(Tr(msg::kTimeSpacingFormat), static_cast<int>(n - 1), first, last),
                            Tr(msg::kNotIncreasing.caption));
            }
        }
        if (result_.refusal) Drop(result_);
        return std::move(result_);
    }

    void Reserve(std::size_t n) { kurvelon::Reserve(result_, n); }
    std::size_t Count() const { return kurvelon::Count(result_); }
    bool Refused() const { return result_.refusal.has_value(); }

    Result Refusal(const Message& m) {
        result_.refusal = m;
        Drop(result_);
        return std::move(result_);
    }

private:
    bool Refuse(const char* format, std::string_view line, const char* caption = Tr(msg::kUnableToOpen.caption)) {
        result_.refusal = LineMessage(format, number_, line, caption);
        return false;
    }

    long long number_ = 0;
    Result result_;
};

// Feeds the complete lines of `text` to the parser; returns how much was used
// (the rest is an unfinished line), or npos once refused. A line ends at a
// line feed, a carriage return, or a carriage return and a line feed. A
// carriage return that ends the text may be the first half of a pair, so it
// waits for more text, unless `at_end`: then it and an unfinished last line
// are taken as they are.
template <class Parser>
std::size_t FeedLines(Parser& parser, std::string_view text, bool at_end) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* start = begin;
    for (const char* p = begin;; ++p) {
        while (p < end && *p != '\n' && *p != '\r') ++p;
        if (p == end) break;
        const char* next = p + 1;
        if (*p == '\r') {
            if (next == end && !at_end) break;
            if (next < end && *next == '\n') ++next;
        }
        if (!parser.Line(std::string_view(start, static_cast<std::size_t>(p - start)))) return std::string_view::npos;
        start = next;
        p = next - 1;
    }
    if (at_end && start < end) {
        if (!parser.Line(std::string_view(start, static_cast<std::size_t>(end - start)))) return std::string_view::npos;
        start = end;
    }
    return static_cast<std::size_t>(start - begin);
}

}  // namespace

PointFileResult ReadPointText(std::string_view text) {
    PointParser<PointFileResult> parser;
    try {
        // A line holds two numbers, a blank and a line feed: at least 4 bytes.
        parser.Reserve(std::min<std::size_t>(text.size() / 4 + 1, 1 << 20));
        FeedLines(parser, text, true);
        return parser.Finish();
    } catch (const std::bad_alloc&) {
        return PointParser<PointFileResult>().Refusal(msg::kFileTooBig);
    }
}

PointFileResult ReadPoints(std::istream& in) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return PointParser<PointFileResult>().Refusal(msg::kUnableToOpen);
    return ReadPointText(text);
}

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return Tr("folder");
    if (S_ISFIFO(mode)) return Tr("pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return Tr("device");
    if (S_ISSOCK(mode)) return Tr("socket");
    return Tr("special file");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

template <class Result>
Result ReadFile(const std::string& path, const ReadProgress& progress) {
    using Parser = PointParser<Result>;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return Parser().Refusal(msg::kUnableToOpen);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return Parser().Refusal(msg::kUnableToOpen);
    if (!S_ISREG(st.st_mode)) {
        const std::string shown = "\"" + Shortened(path, 1000) + "\"";
        return Parser().Refusal(Message(cformat_any(Tr(msg::kNotRegularFormat), shown.c_str(), KindOf(st.st_mode)),
                                        Tr(msg::kUnableToOpen.caption)));
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

    // What the file held when it was opened is read, no more: a file that
    // keeps growing cannot make the read go on for ever.
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    Parser parser;
    try {
        std::string buffer;
        const std::size_t chunk = 1 << 20;
        std::size_t total = 0;
        while (total < size) {
            const std::size_t keep = buffer.size();
            const std::size_t want = std::min(chunk, size - total);
            buffer.resize(keep + want);
            ssize_t n;
            do n = ::read(fd.get(), buffer.data() + keep, want);
            while (n < 0 && errno == EINTR);
            if (n < 0) return Parser().Refusal(msg::kUnableToOpen);
            buffer.resize(keep + static_cast<std::size_t>(n));
            if (n == 0) break;  // shrunk while reading
            total += static_cast<std::size_t>(n);
            const std::size_t used = FeedLines(parser, buffer, false);
            if (used == std::string_view::npos) return parser.Finish();
            // The first chunk tells how long a line is: room for the whole
            // file at once, so the list does not grow step by step.
            if (total == static_cast<std::size_t>(n) && used > 0)
                parser.Reserve(static_cast<std::size_t>(static_cast<double>(parser.Count()) *
                                                        (static_cast<double>(size) / static_cast<double>(used)) *
                                                        1.02) +
                               16);
            buffer.erase(0, used);
            if (progress && !progress(static_cast<double>(total) / static_cast<double>(size))) {
                Result cancelled;
                cancelled.cancelled = true;
                return cancelled;
            }
        }
        FeedLines(parser, buffer, true);
        return parser.Finish();
    } catch (const std::bad_alloc&) {
        return Parser().Refusal(msg::kFileTooBig);
    }
}

}  // namespace

PointFileResult ReadPointFile(const std::string& path, const ReadProgress& progress) {
    return ReadFile<PointFileResult>(path, progress);
}

PointColumnsResult ReadPointColumns(const std::string& path, const ReadProgress& progress) {
    return ReadFile<PointColumnsResult>(path, progress);
}

std::string FormatPointLine(double x, double y) {
    std::string line = FormatG14(x);
    line += "      ";
    line += FormatG14(y);
    line += '\n';
    return line;
}

namespace {

double ReadBack(const std::string& text) {
    double v = 0;
    ReadNumber(text.data(), text.data() + text.size(), v);
    return v;
}

// The fewest digits, from 15 to 17, that read back as exactly x.
std::string ExactText(double x) {
    for (int digits = 15; digits < 17; ++digits) {
        std::string text = FormatG(x, digits);
        if (ReadBack(text) == x) return text;
    }
    return FormatG(x, 17);
}

}  // namespace

namespace {

// Whether the "%.14g" texts of a and b certainly read back with b above a,
// whatever else is written exactly: each text is within half a unit of its
// 14th digit, 0.5e-13 of the value, so a step of more than twice that keeps
// the texts apart, and between 1e-290 and 1e300 two such texts never read back as the
// same double (nor overflow). Most neighbours pass, and only they need no look at their
// texts; NaN, infinities and steps down never pass.
bool SurelyApart(double a, double b) {
    const double m = std::max(std::fabs(a), std::fabs(b));
    return b - a > 2e-13 * m && m >= 1e-290 && m <= 1e300;
}

// Which first values must be written exactly: where two neighbours' "%.14g"
// texts would merge both are, and that can bring the one before into
// conflict, so the search looks back until all increase. Only stretches of
// neighbours that are not surely apart are looked at; a pair that is surely
// apart stays apart whichever of its two is written exactly. Sorted indices.
template <class X>
std::vector<std::size_t> ExactIndices(std::size_t n, X x) {
    std::vector<std::size_t> exact;
    std::vector<double> back;
    std::vector<char> flag;
    for (std::size_t k = 1; k < n;) {
        if (SurelyApart(x(k - 1), x(k))) {
            ++k;
            continue;
        }
        // Pairs (lo, lo + 1) ... (hi - 1, hi) are not surely apart.
        const std::size_t lo = k - 1;
        std::size_t hi = k;
        while (hi + 1 < n && !SurelyApart(x(hi), x(hi + 1))) ++hi;
        back.assign(hi - lo + 1, 0.0);
        flag.assign(hi - lo + 1, 0);
        for (std::size_t j = lo; j <= hi; ++j) back[j - lo] = ReadBack(FormatG14(x(j)));
        for (std::size_t i = lo + 1; i <= hi; ++i) {
            for (std::size_t j = i; j >= lo + 1 && !(back[j - lo] > back[j - 1 - lo]); --j) {
                for (std::size_t m : {j - 1, j}) {
                    flag[m - lo] = 1;
                    back[m - lo] = x(m);
                }
            }
        }
        for (std::size_t j = lo; j <= hi; ++j)
            if (flag[j - lo]) exact.push_back(j);
        k = hi + 1;
    }
    return exact;
}

template <class X, class Y>
void WriteLines(std::size_t n, X x, Y y, BlockWriter& out) {
    const std::vector<std::size_t> exact = ExactIndices(n, x);
    auto next_exact = exact.begin();
    for (std::size_t i = 0; i < n; ++i) {
        if (next_exact != exact.end() && *next_exact == i) {
            ++next_exact;
            out.Text(ExactText(x(i)));
        } else {
            out.G(x(i), 14);
        }
        char* p = out.Reserve(6 + BlockWriter::kNumberRoom + 1);
        std::memcpy(p, "      ", 6);
        p = BlockWriter::PutG(p + 6, y(i), 14);
        *p++ = '\n';
        out.Advance(p);
    }
}

}  // namespace

void WritePointLines(const PointList& points, BlockWriter& out) {
    WriteLines(
        points.size(), [&points](std::size_t i) { return points[i].t; },
        [&points](std::size_t i) { return points[i].y; }, out);
}

void WritePointLines(std::span<const double> x, std::span<const double> y, BlockWriter& out) {
    WriteLines(
        std::min(x.size(), y.size()), [x](std::size_t i) { return x[i]; }, [y](std::size_t i) { return y[i]; }, out);
}

std::string FormatPointLines(const PointList& points) {
    std::string out;
    out.reserve(points.size() * 34);
    {
        BlockWriter writer(AppendTo(out));
        WritePointLines(points, writer);
    }
    return out;
}

bool WritePointFile(const std::string& path, const PointList& points, std::string* why) {
    try {
        const std::string text = FormatPointLines(points);
        return SaveBytesSafely(path, text, why);
    } catch (const std::bad_alloc&) {
        if (why) *why = std::strerror(ENOMEM);
        return false;  // nothing written: the old file stays
    }
}

}  // namespace kurvelon
