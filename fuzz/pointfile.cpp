// The point-file reader on arbitrary bytes: what it accepts has at least two
// points, with finite, strictly increasing t; written back with the program's writer it must read
// back to as many points, again strictly increasing.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/pointfile.h"
#include "fuzz/fuzz_check.h"

namespace {

using kurvelon::PointList;

bool StrictlyIncreasing(const PointList& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].t)) return false;
        if (i > 0 && !(points[i].t > points[i - 1].t)) return false;
    }
    return true;
}

// One private folder per process, so parallel fuzz jobs do not collide;
// removed again when the process ends.
std::string scratch_folder, scratch_file;

void RemoveScratch() {
    unlink(scratch_file.c_str());
    rmdir(scratch_folder.c_str());
}

const std::string& ScratchFile() {
    if (scratch_file.empty()) {
        const char* base = std::getenv("TMPDIR");
        scratch_folder = std::string(base && *base ? base : "/tmp") + "/kurvelon-fuzz-XXXXXX";
        if (!mkdtemp(scratch_folder.data())) std::abort();
        scratch_file = scratch_folder + "/points.txt";
        std::atexit(RemoveScratch);
    }
    return scratch_file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    kurvelon::PointFileResult read = kurvelon::ReadPoints(in);
    if (read.refusal) {
        FUZZ_CHECK(read.points.empty());
        FUZZ_CHECK(!read.refusal->text.empty() && !read.refusal->caption.empty());
        return 0;
    }
    FUZZ_CHECK(read.points.size() >= 2);
    FUZZ_CHECK(StrictlyIncreasing(read.points));

    FUZZ_CHECK(kurvelon::WritePointFile(ScratchFile(), read.points));
    kurvelon::PointFileResult back = kurvelon::ReadPointFile(ScratchFile());
    FUZZ_CHECK(!back.refusal);
    FUZZ_CHECK(back.points.size() == read.points.size());
    FUZZ_CHECK(StrictlyIncreasing(back.points));
    // The same text read from memory gives the same points as from the file.
    kurvelon::PointFileResult text = kurvelon::ReadPointText(kurvelon::FormatPointLines(read.points));
    FUZZ_CHECK(!text.refusal && text.points.size() == back.points.size());
    for (std::size_t i = 0; i < back.points.size(); ++i) FUZZ_CHECK(text.points[i].t == back.points[i].t);
    return 0;
}
