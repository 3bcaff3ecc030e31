// C-style number formatting and reading, independent of the process locale.
// Every number Kurvelon shows or writes goes through these, so "%g" output and
// strtod/atof/atoi input behave exactly as in the "C" locale even when Qt has
// switched LC_NUMERIC to a decimal-comma locale.
#pragma once
#include <charconv>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kurvelon {

// snprintf with a single double argument, e.g. cformat("%.14g", x).
std::string cformat(const char* fmt, double value);
// snprintf with a single int argument, e.g. cformat_int("%d", n).
std::string cformat_int(const char* fmt, int value);
// snprintf with an int followed by two doubles, e.g. "(%d,%.16g,%.16g)".
std::string cformat_idd(const char* fmt, int i, double a, double b);
// snprintf with two ints, e.g. "between %d and %d".
std::string cformat_ii(const char* fmt, int a, int b);
// snprintf with two doubles, e.g. "(%.4g,%.4g)".
std::string cformat_dd(const char* fmt, double a, double b);
// snprintf with any arguments, e.g. a message naming a line: "Line %d (\"%s\")".
std::string cformat_any(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// "%.*g" of one double with the given precision (1 to 17), without the C
// library's formatting machinery; the text is that of snprintf.
std::string FormatG(double value, int precision);
// "%.14g", the precision of point files.
inline std::string FormatG14(double value) { return FormatG(value, 14); }

// Text written straight into one large buffer and handed to a sink a block
// at a time: each number is formatted once, by to_chars, with no stream or
// string per value, so that long outputs cost little more than the
// formatting itself. G(v, p) writes "%.*g" exactly as snprintf does in the C
// locale (to_chars is that conversion, with the same exponent form, e+99 or
// e-05, and the same "inf", "-nan" and "-0").
class BlockWriter {
public:
    // Receives each full block and the rest at Flush; false when the text
    // could not be written, after which nothing more is handed on.
    using Sink = std::function<bool(const char* data, std::size_t size)>;
    static constexpr std::size_t kBlock = 1 << 20;
    // The most one number may take, and the most one Reserve call may ask.
    static constexpr std::size_t kNumberRoom = 32;
    static constexpr std::size_t kMaxReserve = 256;

    explicit BlockWriter(Sink sink, std::size_t block = kBlock);
    ~BlockWriter();  // flushes
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    void G(double value, int precision) {
        Room(kNumberRoom);
        pos_ = PutG(pos_, value, precision);
    }
    void Int(long long value) {
        Room(kNumberRoom);
        pos_ = std::to_chars(pos_, pos_ + kNumberRoom, value).ptr;
    }
    void Char(char c) {
        Room(1);
        *pos_++ = c;
    }
    void Text(std::string_view text);
    // Room for `n` characters (at most kMaxReserve) written by the caller
    // from the returned position; Advance(end) then keeps them.
    char* Reserve(std::size_t n) {
        Room(n);
        return pos_;
    }
    void Advance(char* end) { pos_ = end; }
    // Hands on what is buffered; false once any write failed.
    bool Flush();
    bool ok() const { return ok_; }

    // "%.*g" of value at p, which must have kNumberRoom characters free;
    // returns the end of the text.
    static char* PutG(char* p, double value, int precision) {
        return std::to_chars(p, p + kNumberRoom, value, std::chars_format::general, precision).ptr;
    }

private:
    void Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - pos_) < n) Flush();
    }

    Sink sink_;
    std::unique_ptr<char[]> buffer_;
    char* pos_;
    char* end_;
    std::size_t block_;
    bool ok_ = true;
};

// A sink that appends to a string.
BlockWriter::Sink AppendTo(std::string& text);

// strtod in the C locale; *consumed receives the number of characters read
// (0 when nothing converts, and the result is then 0.0).
double c_strtod(const char* text, std::size_t* consumed = nullptr);
// atof: leading blanks skipped, stops at the first character that cannot
// continue a number, 0.0 when nothing converts.
double c_atof(const std::string& text);
// A number typed into a dialog's field or given to the batch tool as an
// option: the whole text, blanks around it aside, must be one finite number
// as strtod reads it, a comma standing for the decimal point when the text
// holds no point ("2,5" is 2.5, as a student writing a decimal comma means
// it). nullopt for anything else ("", "abc", "5x", "0,1,2", "nan", "inf",
// "1e400"): a field is never read as a prefix of its text. The one rule for
// every numeric field.
std::optional<double> ReadFieldNumber(const std::string& text);
// The leading number of a text, read with the decimal-comma rule of
// ReadFieldNumber; 0.0 when the text does not start with a number. For the
// keypad's constant, which keeps whatever text was typed as its display.
double ReadLeadingNumber(const std::string& text);
// Where (0-based) the leading number of `text` starts when it is written in
// digits but too large for a double (1e400, 400 digits): its value would be
// infinity. npos when there is no such number ("inf" spelled out is no
// overflow).
std::size_t OverflowPosition(const std::string& text);

}  // namespace kurvelon
