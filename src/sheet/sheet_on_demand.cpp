// WriteSheetPdf for the shell: the drawing is the module sheet.so
// (sheet_module.cpp).
#include "sheet_on_demand.h"

#include "program_files.h"
#include "sheet_page.h"

namespace corvane::sheet {

namespace {

using Write = bool (*)(const std::string&, const CodeSheet&, PaperSize, std::string*);

const ModuleEntry<Write>& Drawing() {
    // Tried once, on the first call; a failure is kept as well, so later calls give the same error
    // without another attempt.
    static const ModuleEntry<Write> drawing("sheet.so", "corvane_write_sheet_pdf");
    return drawing;
}

}  // namespace

bool LoadSheetDrawing(std::string& error) {
    error = Drawing().error;
    return Drawing().function != nullptr;
}

bool WriteSheetPdf(const std::string& path, const CodeSheet& sheet, PaperSize paper,
                   std::string* reason) {
    // The caller may pass no `reason`; on a failed load it gets the module's error, else the
    // drawing receives it.
    if (!Drawing().function) {
        if (reason) *reason = Drawing().error;
        return false;
    }
    return Drawing().function(path, sheet, paper, reason);
}

}  // namespace corvane::sheet
