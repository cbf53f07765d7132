// The paper of the user's locale: for the shell's sheet as for the window's.
#include <langinfo.h>
#include <locale.h>

#include <cstdint>

#include "sheet_page.h"

namespace corvane::sheet {

PaperSize DefaultPaperSize() {
    PaperSize paper = A4;
    if (locale_t locale = newlocale(LC_PAPER_MASK, "", nullptr)) {
        // glibc gives the sizes in millimetres, as integers in the pointer.
        const auto mm = [&](nl_item item) {
            return static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(item, locale)));
        };
        const int width = mm(_NL_PAPER_WIDTH), height = mm(_NL_PAPER_HEIGHT);
        if (width == 216 && height == 279) {
            paper = Letter;
        } else if (width > 0 && height > 0) {
            paper = {width * 72 / 25.4, height * 72 / 25.4};
        }
        freelocale(locale);
    }
    return paper;
}

}  // namespace corvane::sheet
