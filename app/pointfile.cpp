#include "app/pointfile.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "expr/cformat.h"

namespace kurvelon {

namespace {

// The first two numbers of a line, read as "%lg %lg" reads them.
bool ReadTwoNumbers(const std::string& line, double& t, double& y) {
    std::size_t used = 0;
    const char* p = line.c_str();
    t = c_strtod(p, &used);
    if (used == 0) return false;
    p += used;
    y = c_strtod(p, &used);
    return used != 0;
}

}  // namespace

PointFileResult ReadPoints(std::istream& in) {
    PointFileResult result;
    std::string line;
    bool first = true;
    double previous_t = 0;
    while (std::getline(in, line)) {
        double t = 0, y = 0;
        if (!ReadTwoNumbers(line, t, y)) {
            result.refusal = Message(msg::kUnableToOpen);
            result.points.flush();
            return result;
        }
        if (!std::isfinite(t) || (!first && !(t > previous_t))) {
            result.refusal = Message(msg::kNotIncreasing);
            result.points.flush();
            return result;
        }
        result.points.add(TPoint(t, y));
        previous_t = t;
        first = false;
    }
    if (in.bad()) {
        result.refusal = Message(msg::kUnableToOpen);
        result.points.flush();
    } else if (result.points.empty()) {
        result.refusal = Message(msg::kEmptyFile);
    }
    return result;
}

PointFileResult ReadPointFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        PointFileResult result;
        result.refusal = Message(msg::kUnableToOpen);
        return result;
    }
    return ReadPoints(in);
}

std::string FormatPointLine(double x, double y) { return cformat_dd("%.14g      %.14g\n", x, y); }

namespace {

bool WriteLines(FILE* out, const TPointArray& points) {
    bool ok = true;
    for (const TPoint& p : points) {
        std::string line = FormatPointLine(p.X, p.Y);
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) {
            ok = false;
            break;
        }
    }
    if (std::fflush(out) != 0) ok = false;
    return ok;
}

// Devices and pipes cannot be replaced by a rename: they are written in place.
bool WriteInPlace(const std::string& path, const TPointArray& points) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    bool ok = WriteLines(out, points);
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

}  // namespace

bool WritePointFile(const std::string& path, const TPointArray& points) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return WriteInPlace(path, points);
    std::string folder = ".";
    std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) folder = slash == 0 ? "/" : path.substr(0, slash);
    std::string temp = folder + "/.kurvelon-save-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    FILE* out = fdopen(fd, "w");
    if (!out) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    bool ok = WriteLines(out, points);
    if (ok && fsync(fileno(out)) != 0) ok = false;
    if (std::fclose(out) != 0) ok = false;
    // A saved file gets the usual permissions, not mkstemp's private ones.
    if (ok) {
        mode_t mask = umask(0);
        umask(mask);
        chmod(temp.c_str(), 0666 & ~mask);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace kurvelon
