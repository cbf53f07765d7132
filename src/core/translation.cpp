/*
 * Fills the %s places of a message in order, and sets up gettext with the user's locale and
 * messages in UTF-8.
 */
#include "translation.h"

#include <clocale>

namespace corvane {

std::string Filled(const char* text, std::initializer_list<std::string_view> values) {
    std::string filled = text;
    std::size_t at = 0;
    for (const std::string_view value : values) {
        at = filled.find("%s", at);
        if (at == std::string::npos) break;
        filled.replace(at, 2, value);
        // Searching on after the value keeps a "%s" inside it from being filled.
        at += value.size();
    }
    return filled;
}

void StartTranslation(const std::string& folder) {
    std::setlocale(LC_ALL, "");
    bindtextdomain(TextDomain, folder.c_str());
    bind_textdomain_codeset(TextDomain, "UTF-8");
    textdomain(TextDomain);
}

}  // namespace corvane
