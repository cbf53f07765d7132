// The sheet's PDF as the module that the shell loads when it first writes a
// sheet (sheet_on_demand.cpp).
#include "sheet_page.h"

// The module's one entry, which the program looks up by name.
extern "C" [[gnu::visibility("default")]] bool corvane_write_sheet_pdf(
    const std::string& path, const corvane::CodeSheet& sheet, corvane::sheet::PaperSize paper,
    std::string* reason) {
    return corvane::sheet::WriteSheetPdf(path, sheet, paper, reason);
}
