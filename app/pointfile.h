// Point files: plain text, one (t, y) pair a line, t strictly increasing.
// Shared by File > Open, File > Save and the batch tool.
#pragma once
#include <istream>
#include <optional>
#include <string>

#include "app/rules.h"
#include "engine/point.h"

namespace kurvelon {

struct PointFileResult {
    std::optional<Message> refusal;  // set when nothing may be loaded
    TPointArray points;
};

// Reads a point file. Refusals: the file cannot be opened or a line lacks two
// numbers ("Unable to open file"), t not strictly increasing (a t that is not
// a finite number counts as not increasing), or no line at all.
PointFileResult ReadPointFile(const std::string& path);
PointFileResult ReadPoints(std::istream& in);

// One written line: "%.14g      %.14g\n".
std::string FormatPointLine(double x, double y);
// Writes every point to a temporary file in the target's folder and renames
// it over the target only when every line was written, so a failed write
// leaves the previous file as it was. False on any failure.
bool WritePointFile(const std::string& path, const TPointArray& points);

}  // namespace kurvelon
