// The version the build gives reaches the texts that show it.
#include <gtest/gtest.h>

#include "app/version.h"

#include <string>

namespace kurvelon {
namespace {

// --version's line is the program's name and the project's version; the
// About box opens with the same name and version, then names the licence
// and credits FFTW.
TEST(Version, VersionLineAndAboutText) {
    const std::string version = KURVELON_PROJECT_VERSION;
    EXPECT_EQ(Version(), version);
    EXPECT_EQ(VersionLine("kurvelon"), "kurvelon " + version);
    EXPECT_EQ(VersionLine("kurvelon-cli"), "kurvelon-cli " + version);

    const std::string about = AboutText();
    EXPECT_EQ(about.rfind("Kurvelon " + version + "\n\n", 0), 0u) << about;
    for (const char* part : {"GNU General Public License, version 3 or (at your option) any later version",
                             "GPL-3.0-or-later", "FFTW (https://www.fftw.org/)", "version 2 or later"})
        EXPECT_NE(about.find(part), std::string::npos) << part;
    EXPECT_STREQ(AboutCaption(), "About Kurvelon");
}

}  // namespace
}  // namespace kurvelon
