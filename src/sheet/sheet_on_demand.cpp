// WriteSheetPdf for the shell: the drawing, with Cairo, Pango and the fonts,
// is the module sheet.so (sheet_module.cpp), loaded when a sheet is first
// written, so that the other commands start without those libraries.
#include "program_files.h"
#include "sheet_page.h"

namespace corvane::sheet {

bool WriteSheetPdf(const std::string& path, const CodeSheet& sheet, PaperSize paper,
                   std::string* reason) {
    using Write = bool (*)(const std::string&, const CodeSheet&, PaperSize, std::string*);
    static std::string error;
    static const auto write =
        reinterpret_cast<Write>(ModuleSymbol("sheet.so", "corvane_write_sheet_pdf", error));
    if (!write) {
        if (reason) *reason = error;
        return false;
    }
    return write(path, sheet, paper, reason);
}

}  // namespace corvane::sheet
