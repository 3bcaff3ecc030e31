// The message catalogue: every text a user reads goes through Tr() (or
// TrN() where the text depends on a count), which looks it up in the
// gettext domain "kurvelon". Tables of static texts mark their entries with
// N_() so that xgettext finds them, and translate where they are shown.
// Header-only on glibc's libintl, so that every layer, with or without Qt,
// uses the same catalogue; the binding to the installed or the build tree's
// catalogues is SetUpMessages() (expr/tr.cpp), called by main().
#pragma once

#include <libintl.h>

#include <string>

namespace kurvelon {

inline constexpr const char* kTextDomain = "kurvelon";

// The text in the user's language; the English text itself when the
// catalogue has none (C locale, LC_MESSAGES=C, no translation).
// An empty text stays empty (gettext would answer the catalogue's header).
inline const char* Tr(const char* text) { return *text ? dgettext(kTextDomain, text) : text; }
inline std::string Tr(const std::string& text) { return Tr(text.c_str()); }
// A text whose wording depends on n (one file, two files).
inline const char* TrN(const char* one, const char* many, unsigned long n) {
    return dngettext(kTextDomain, one, many, n);
}

// Chooses the language of the messages from the environment the gettext way
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and binds the domain: to the build
// tree's compiled catalogues for a program inside the build tree, else to the
// installed ones. Changes only LC_MESSAGES, so that numbers keep the C
// formats whatever LC_NUMERIC says. Call it once, early in main().
void SetUpMessages();

// The language the catalogue in use is written in ("de"), empty for English:
// the help pages, the exercises and Qt's own dialogs follow it.
std::string MessageLanguage();

}  // namespace kurvelon

// Marks a text for extraction without translating it (static tables).
#define N_(text) text
