// Texts the user reads go through gettext, in the program's text domain:
// _("...") translates a text where it is used; N_("...") marks a text that a
// table keeps, to be translated where it is shown (the toolkit does that for
// layout tables); C_("context", "...") translates a word that a language may
// render in two ways depending on where it stands, and NC_ marks one in a
// table; ngettext picks the form of a text for a number. xgettext finds
// them all (po/CMakeLists.txt).
#pragma once

#include <libintl.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr const char* TextDomain = "corvanecoder";

// The catalogue's text for a message with a context: `contextAndText` is
// context "\004" text, as xgettext writes it; `text` when none is found.
inline const char* ContextGettext(const char* contextAndText, const char* text) {
    const char* translated = gettext(contextAndText);
    return translated == contextAndText ? text : translated;
}

// A translated text with each "%s" replaced by the next of `values`, and
// each "%N$s" by the N-th (from 1): a translation that needs the values in
// another order numbers them, as printf does. A placeholder that names no
// value stays as it is.
std::string Filled(const char* text, std::initializer_list<std::string_view> values);

// `text` in the quotation marks of the user's language, such as "'--type'"
// for an option or "'Q'" for a character in a message.
std::string Quoted(std::string_view text);

// Takes the user's locale (LANG, LC_ALL, LC_MESSAGES, LANGUAGE), reads the
// program's catalogues from `folder` (folder/LANG/LC_MESSAGES/corvanecoder.mo)
// and makes its domain the default, in UTF-8 whatever the locale's own
// character set. A locale that is not installed leaves every text English.
// An empty `folder` leaves the catalogues where the system keeps them.
void StartTranslation(const std::string& folder);

}  // namespace corvane

#define _(text) ::gettext(text)
#define N_(text) text
#define C_(context, text) ::corvane::ContextGettext(context "\004" text, text)
// A text with a context, kept in a table: translated where it is shown.
#define NC_(context, text) context "\004" text
