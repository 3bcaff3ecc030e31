// C-style number formatting and reading, independent of the process locale.
// Every number Kurvelon shows or writes goes through these, so "%g" output and
// strtod/atof/atoi input behave exactly as in the "C" locale even when Qt has
// switched LC_NUMERIC to a decimal-comma locale.
#pragma once
#include <optional>
#include <string>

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
