/*
 * Turns numbers into text and text into numbers through one shared C locale, so the decimal point
 * does not follow the process locale. The printf-style functions switch the calling thread's
 * locale while they format, whereas reading passes the locale straight to strtod_l. The field and
 * keypad readers first settle the decimal comma and then convert through c_strtod. BlockWriter
 * gathers output in a buffer and passes it to a sink, with one failure flag that stops later
 * writes.
 */
#include "expr/cformat.h"

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace kurvelon {
namespace {

// Created on first use and then shared by all callers; it is never freed, so guards and strtod_l
// calls can use it at any time.
locale_t c_locale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
    return loc;
}

// Switches the calling thread to the C locale for the lifetime of the guard.
class CLocaleScope {
public:
    CLocaleScope() : old_(uselocale(c_locale())) {}
    ~CLocaleScope() { uselocale(old_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t old_;
};

template <typename... Args>
std::string format_c(const char* fmt, Args... args) {
    CLocaleScope scope;
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, fmt, args...);
    if (n < 0) return std::string();
    // n leaves out the terminator, so 511 characters still fit here, while 512 need the second
    // pass with 513 bytes.
    if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, n);
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt, args...);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

}  // namespace

std::string cformat(const char* fmt, double value) { return format_c(fmt, value); }
std::string cformat_int(const char* fmt, int value) { return format_c(fmt, value); }
std::string cformat_idd(const char* fmt, int i, double a, double b) { return format_c(fmt, i, a, b); }
std::string cformat_ii(const char* fmt, int a, int b) { return format_c(fmt, a, b); }
std::string cformat_dd(const char* fmt, double a, double b) { return format_c(fmt, a, b); }

std::string cformat_any(const char* fmt, ...) {
    CLocaleScope scope;
    std::va_list args;
    va_start(args, fmt);
    std::va_list again;
    // The first vsnprintf uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size(), fmt, again);
    va_end(again);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

std::string FormatG(double value, int precision) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    if (ec != std::errc()) return cformat(("%." + std::to_string(precision) + "g").c_str(), value);
    return std::string(buffer, end);
}

// pos_ is initialised from buffer_, so buffer_ must stay declared before it.
BlockWriter::BlockWriter(Sink sink, std::size_t block)
    : sink_(std::move(sink)), buffer_(new char[block + kMaxReserve]), pos_(buffer_.get()), block_(block) {
    // The buffer holds a whole block plus room for one more line, so that a
    // block is handed on only once it is full.
    end_ = buffer_.get() + block_ + kMaxReserve;
}

BlockWriter::~BlockWriter() { Flush(); }

bool BlockWriter::Flush() {
    const std::size_t size = static_cast<std::size_t>(pos_ - buffer_.get());
    // Reset even when the sink fails: the text is dropped, and Room still finds space afterwards.
    pos_ = buffer_.get();
    if (size > 0 && ok_ && !sink_(buffer_.get(), size)) ok_ = false;
    return ok_;
}

void BlockWriter::Text(std::string_view text) {
    if (text.size() > block_) {
        // Buffered text goes out first to keep the order; the long text then bypasses the buffer.
        Flush();
        if (ok_ && !sink_(text.data(), text.size())) ok_ = false;
        return;
    }
    Room(text.size());
    std::memcpy(pos_, text.data(), text.size());
    pos_ += text.size();
}

BlockWriter::Sink AppendTo(std::string& text) {
    // Holds a reference, so the string must outlive the writer, whose destructor still flushes
    // into it.
    return [&text](const char* data, std::size_t size) {
        text.append(data, size);
        return true;
    };
}

double c_strtod(const char* text, std::size_t* consumed) {
    char* end = nullptr;
    double v = strtod_l(text, &end, c_locale());
    // Counts any leading blanks strtod skipped as well as the number.
    std::size_t n = end ? static_cast<std::size_t>(end - text) : 0;
    if (n == 0) v = 0.0;
    if (consumed) *consumed = n;
    return v;
}

double c_atof(const std::string& text) { return c_strtod(text.c_str()); }

namespace {

// The text with its first comma read as the decimal point, when it has no
// point of its own.
std::string WithDecimalPoint(const std::string& text) {
    const std::size_t comma = text.find(',');
    // "1,234.5" stays unchanged, so reading stops at its comma; "0,1,2" becomes "0.1,2".
    if (comma == std::string::npos || text.find('.') != std::string::npos) return text;
    std::string with_point = text;
    with_point[comma] = '.';
    return with_point;
}

}  // namespace

std::optional<double> ReadFieldNumber(const std::string& text) {
    const std::string number = WithDecimalPoint(text);
    std::size_t used = 0;
    const double value = c_strtod(number.c_str(), &used);
    if (used == 0 || !std::isfinite(value)) return std::nullopt;
    // Only blanks may follow the number: "2,5 " gives 2.5, while "0.1,2" fails at the comma.
    for (std::size_t i = used; i < number.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(number[i]))) return std::nullopt;
    return value;
}

double ReadLeadingNumber(const std::string& text) { return c_atof(WithDecimalPoint(text)); }

std::size_t OverflowPosition(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    std::size_t used = 0;
    const double v = c_strtod(text.c_str() + start, &used);
    if (used == 0 || !std::isinf(v)) return std::string::npos;
    std::size_t first = start;
    // The sign is stepped over only to spot a spelled-out infinity. For "  -1e400" start is 2 and
    // first is 3, and the result is 2, the sign's position.
    if (first < text.size() && (text[first] == '+' || text[first] == '-')) ++first;
    if (first < text.size() && (text[first] == 'i' || text[first] == 'I')) return std::string::npos;
    return start;
}

}  // namespace kurvelon
