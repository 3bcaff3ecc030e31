#include "expr/tr.h"

#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kurvelon {
namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// This executable's own folder, empty when it cannot be read.
std::string ExecutableFolder() {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    self[n] = '\0';
    const char* slash = std::strrchr(self, '/');
    return slash ? std::string(self, static_cast<std::size_t>(slash - self)) : std::string();
}

}  // namespace

void SetUpMessages() {
    std::setlocale(LC_MESSAGES, "");
    // gettext ignores LANGUAGE under the C locale. When nothing but LANGUAGE
    // names a language, the user has asked for that one: a C locale that
    // still reads UTF-8 lets it count. An explicit C (LC_ALL, LC_MESSAGES or
    // LANG) keeps the English texts.
    if (Set("LANGUAGE") && !Set("LC_ALL") && !Set("LC_MESSAGES") && !Set("LANG"))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    std::string folder = KURVELON_LOCALEDIR;
#ifdef KURVELON_BUILD_DIR
    const std::string self = ExecutableFolder();
    const std::string_view build = KURVELON_BUILD_DIR;
    if (self.size() >= build.size() && self.compare(0, build.size(), build) == 0 &&
        (self.size() == build.size() || self[build.size()] == '/'))
        folder = std::string(build) + "/locale";
#endif
    bindtextdomain(kTextDomain, folder.c_str());
    // The translations are written in UTF-8 whatever LC_CTYPE says.
    bind_textdomain_codeset(kTextDomain, "UTF-8");
}

std::string MessageLanguage() {
    // A catalogue's header (the translation of "") names its language.
    const char* header = dgettext(kTextDomain, "");
    if (!header || !*header) return {};
    const std::string_view text = header;
    const std::string_view key = "Language: ";
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + key.size();
    const std::size_t end = text.find('\n', start);
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace kurvelon
