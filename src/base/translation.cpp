#include "translation.h"

#include <clocale>

namespace corvane {

std::string Filled(const char* text, std::initializer_list<std::string_view> values) {
    const std::string_view format = text;
    std::string filled;
    std::size_t next = 0;  // the value that a plain "%s" takes
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            filled += format[i];
            continue;
        }
        // "%s", or "%N$s" with N from 1 to 9, naming a value; anything
        // else, and a value that is not there, stays as it is written.
        std::size_t index = next, length = 2;  // "%s"
        const bool numbered = i + 3 < format.size() && format[i + 1] >= '1' &&
                              format[i + 1] <= '9' && format[i + 2] == '$';
        if (numbered) index = format[i + 1] - '1', length = 4;  // "%N$s"
        if (i + length <= format.size() && format[i + length - 1] == 's' && index < values.size()) {
            filled += values.begin()[index];
            if (!numbered) ++next;
            i += length - 1;
        } else {
            filled += '%';
        }
    }
    return filled;
}

// TRANSLATORS: the quotation marks around an option or a character in a
// message.
std::string Quoted(std::string_view text) { return Filled(_("'%s'"), {text}); }

void StartTranslation(const std::string& folder) {
    std::setlocale(LC_ALL, "");
    if (!folder.empty()) bindtextdomain(TextDomain, folder.c_str());
    bind_textdomain_codeset(TextDomain, "UTF-8");
    textdomain(TextDomain);
}

}  // namespace corvane
