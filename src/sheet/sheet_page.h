// The code sheet drawn on a page with Cairo and Pango: the same drawing for
// the print dialog's page and for a PDF file written without a display.
#pragma once

#include <array>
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

struct Point {
    double x, y;
};

// Where the tape of one table row was drawn, in the units of the page.
struct TapeRow {
    std::array<Point, 5> holes;  // the centre of each element's hole, element 1 first
    Point feed;                  // the feed hole, between elements 3 and 4
    double holeRadius;
    double feedRadius;
};
using TapeGeometry = std::array<TapeRow, 32>;

// The same rows with every centre moved by `move`, and the radii scaled by
// `scale`.
template <typename Move>
TapeGeometry Moved(TapeGeometry tape, Move move, double scale = 1) {
    for (TapeRow& row : tape) {
        for (Point& hole : row.holes) hole = move(hole);
        row.feed = move(row.feed);
        row.holeRadius *= scale;
        row.feedRadius *= scale;
    }
    return tape;
}

// Draws the sheet into the area from (0, 0) to (width, height) of `cr`'s
// user space, in points. The sheet is scaled to fit the area; a wide area
// puts the table in two blocks of 16 rows side by side.
TapeGeometry DrawCodeSheet(cairo_t* cr, double width, double height, const CodeSheet& sheet);

// The paper size of the user's locale (LC_PAPER); A4 when it tells none.
PaperSize DefaultPaperSize();

// Writes the sheet as a one-page PDF, within PdfMargin of the paper's edges.
// The file is written by WriteFileSafely: false on any failure, with why in
// `reason` when given (empty when the drawing failed). `drawn` gets where
// the tape rows lie on the page.
bool WriteSheetPdf(const std::string& path, const CodeSheet& sheet,
                   PaperSize paper = DefaultPaperSize(), TapeGeometry* drawn = nullptr,
                   std::string* reason = nullptr);

}  // namespace corvane::sheet
