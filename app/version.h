// The program's version and the texts that name it: the line --version
// prints and the About box. The version and the application id come from
// the build (the project's version and id in CMakeLists.txt), nowhere else.
#pragma once
#include <string>
#include <string_view>

namespace kurvelon {

// The project's version, such as "0.1".
const char* Version();
// The id that names the desktop entry, the icons, the MIME type's package
// and the AppStream metainfo (the desktop file name a window reports).
const char* ApplicationId();
// "PROGRAM VERSION", what `PROGRAM --version` prints (without a line end).
std::string VersionLine(std::string_view program);

// Help > About: its caption and its text, paragraphs separated by a blank
// line: the name and version, what the program is, its licence and the
// credit for FFTW.
const char* AboutCaption();
std::string AboutText();

}  // namespace kurvelon
