/*
 * Hands out the version and application id that the build passes in as macros, and composes the
 * texts that show them. Version() is the one source for both VersionLine and AboutText, so the two
 * cannot disagree. Compilation stops if either macro is undefined.
 */
#include "app/version.h"

#include "expr/tr.h"

#if !defined(KURVELON_VERSION) || !defined(KURVELON_APP_ID)
#error "the build defines KURVELON_VERSION and KURVELON_APP_ID for this file"
#endif

namespace kurvelon {

const char* Version() { return KURVELON_VERSION; }

const char* ApplicationId() { return KURVELON_APP_ID; }

std::string VersionLine(std::string_view program) {
    std::string line(program);
    line += ' ';
    line += Version();
    return line;
}

const char* AboutCaption() { return Tr("About Kurvelon"); }

// The name and version stay outside Tr, so the translated text does not change with a new version
// number.
std::string AboutText() {
    return "Kurvelon " + std::string(Version()) + "\n\n" +
           Tr("A teaching tool for engineering mathematics: a function with its derivative, its integral and its "
              "Fourier transform, and its zeros.\n\n"
              "Kurvelon is free software under the GNU General Public License, version 3 or (at your option) any "
              "later version (GPL-3.0-or-later). It comes with no warranty.\n\n"
              "The transform of long point lists uses FFTW (https://www.fftw.org/) by Matteo Frigo and Steven G. "
              "Johnson, free software under the GNU General Public License, version 2 or later.");
}

}  // namespace kurvelon
