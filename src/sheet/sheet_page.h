// The code sheet drawn on a page with Cairo and Pango: the same drawing for
// the print dialog's page and for a PDF file written without a display.
#pragma once

#include <string>

#include "code_sheet.h"

typedef struct _cairo cairo_t;

namespace corvane::sheet {

// Sizes in points (1/72 inch).
struct PaperSize {
    double width;
    double height;
};
inline constexpr PaperSize A4{595.276, 841.89};
inline constexpr PaperSize Letter{612, 792};

// The margin around the sheet in a PDF file that this library writes.
inline constexpr double PdfMargin = 36;

// Draws the sheet into the area from (0, 0) to (width, height) of `cr`'s
// user space, in points. The sheet is scaled to fit the area; a wide area
// puts the table in two blocks of 16 rows side by side.
void DrawCodeSheet(cairo_t* cr, double width, double height, const CodeSheet& sheet);

// The paper size of the user's locale (LC_PAPER); A4 when it tells none.
PaperSize DefaultPaperSize();

// Writes the sheet as a one-page PDF, within PdfMargin of the paper's edges.
// The file is written by WriteFileSafely: false on any failure, with why in
// `reason` when given (empty when the drawing failed).
bool WriteSheetPdf(const std::string& path, const CodeSheet& sheet,
                   PaperSize paper = DefaultPaperSize(), std::string* reason = nullptr);

}  // namespace corvane::sheet
