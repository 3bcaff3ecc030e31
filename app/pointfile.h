// Point files: plain text, one (t, y) pair a line, t strictly increasing.
// Shared by File > Open, File > Save and the batch tool.
#pragma once
#include <functional>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/rules.h"
#include "engine/point.h"
#include "expr/cformat.h"

namespace kurvelon {

struct PointFileResult {
    std::optional<Message> refusal;  // set when nothing may be loaded
    bool cancelled = false;          // the progress callback asked to stop
    PointList points;
};

// The same, with the points as two columns.
struct PointColumnsResult {
    std::optional<Message> refusal;
    bool cancelled = false;
    std::vector<double> t, y;
};

// Told the fraction of the file read so far; returns false to cancel.
using ReadProgress = std::function<bool(double fraction)>;

// Reads a point file. Only a regular file is read (a FIFO, device or folder is
// refused before any read). Lines end in LF, CR or CR LF; a line whose first
// non-blank character is '#' is a comment, skipped but counted. Refusals: the
// file cannot be opened ("Unable to open file"); a UTF-16 or UTF-32
// byte-order mark (naming the encoding); a line lacks two numbers, holds a
// decimal comma, holds anything but blanks after its two numbers, or its t is
// not finite or not greater than the one before (each message names the
// line); the t values span a range too wide, or lie too close together, to
// compute with; no point or only one; not enough memory. A UTF-8 byte-order
// mark at the start is skipped. Each number is the double "%lg" reads.
PointFileResult ReadPointFile(const std::string& path, const ReadProgress& progress = {});
PointFileResult ReadPoints(std::istream& in);
// ReadPointFile with the points as columns, which the function map takes
// over as they are (no second copy of a long list).
PointColumnsResult ReadPointColumns(const std::string& path, const ReadProgress& progress = {});
PointFileResult ReadPointText(std::string_view text);

// One written line: "%.14g      %.14g\n".
std::string FormatPointLine(double x, double y);
// The lines of a whole file: "%.14g" for every value, except that a first
// value whose "%.14g" text would read back equal to or below its
// predecessor's (or successor's) is written with the fewest digits (up to 17)
// that read back exactly, so the file always loads again.
std::string FormatPointLines(const PointList& points);
// The same lines written into `out`, for the points (x[i], y[i]) or those of
// an array; each number is formatted once.
void WritePointLines(const PointList& points, BlockWriter& out);
void WritePointLines(std::span<const double> x, std::span<const double> y, BlockWriter& out);
// Writes the points through SaveBytesSafely: a failed write leaves the
// previous file as it was. False on any failure, *why (when given) says why.
bool WritePointFile(const std::string& path, const PointList& points, std::string* why = nullptr);

}  // namespace kurvelon
