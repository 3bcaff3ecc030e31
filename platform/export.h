// RenderPicture: a drawing as the bytes of a picture file, for the batch
// tool's plot command and File > Export, which save them with
// SaveBytesSafely. The type follows the extension of the file's name, in
// either case: .png (image on white), .svg, or .pdf (one page of width x
// height points). Needs a QGuiApplication or QApplication (the offscreen
// platform will do).
#pragma once
#include <functional>
#include <string>

#include "toolkit/dc.h"
#include "toolkit/geometry.h"

namespace kurvelon {

using DrawFunction = std::function<void(DC& dc, const Rect& area)>;

// Calls draw with a DC on a width x height area {0, 0, width, height} and
// puts the picture's bytes in *bytes. Returns false and sets *error (when
// given) for another extension, a size that is not positive, or a picture
// that could not be encoded.
bool RenderPicture(const std::string& path, int width, int height, const DrawFunction& draw, std::string* bytes,
                   std::string* error = nullptr);

}  // namespace kurvelon
