#include "translation.h"

#include <clocale>

namespace corvane {

std::string Filled(const char* text, std::string_view value) {
    std::string filled = text;
    if (const auto at = filled.find("%s"); at != std::string::npos) filled.replace(at, 2, value);
    return filled;
}

void StartTranslation(const std::string& folder) {
    std::setlocale(LC_ALL, "");
    bindtextdomain(TextDomain, folder.c_str());
    bind_textdomain_codeset(TextDomain, "UTF-8");
    textdomain(TextDomain);
}

}  // namespace corvane
