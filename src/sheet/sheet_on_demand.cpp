// WriteSheetPdf for the shell: the drawing, with Cairo, Pango and the fonts,
// is the module sheet.so (sheet_module.cpp), loaded when a sheet is first
// written, so that the other commands start without those libraries.
#include <cerrno>
#include <cstdio>

#include "program_files.h"
#include "sheet_page.h"

namespace corvane::sheet {

bool WriteSheetPdf(const std::string& path, const CodeSheet& sheet, PaperSize paper,
                   TapeGeometry* drawn) {
    static std::string error;
    static const auto write = reinterpret_cast<decltype(&WriteSheetPdf)>(
        ModuleSymbol("sheet.so", "corvane_write_sheet_pdf", error));
    if (!write) {
        // The reason is the module's; the file is only not written.
        std::fprintf(stderr, "corvanecoder: %s\n", error.c_str());
        errno = 0;
        return false;
    }
    return write(path, sheet, paper, drawn);
}

}  // namespace corvane::sheet
