/*
 * Lays a code sheet out as texts, rules, tape and holes, and draws it on a Cairo context or into a
 * PDF file. Compose works down the page in points, each text measured by Pango so that the next
 * can start below it, and records the result in a Composition without painting. DrawCodeSheet
 * composes the table in one block and in two, and paints the arrangement that fits at the larger
 * scale. WriteSheetPdf gives it a page with margins and writes the file once Cairo has finished
 * without error.
 */
#include "sheet_page.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "safe_write.h"
#include "translation.h"

namespace corvane::sheet {

namespace {

// The sheet is composed in points at its natural size, then scaled to the
// area it gets.
constexpr double Pitch = 14;  // a tape frame, and a table row
// Five-hole tape: code holes 0.072 in and feed holes 0.046 in across, on a
// 0.1 in pitch.
constexpr double HoleRadius = 0.36 * Pitch;
constexpr double FeedRadius = 0.23 * Pitch;
constexpr double TapeEdge = 0.8 * Pitch;  // from the tape's edge to element 1's centre

// The table's columns, from the left of a block.
constexpr double AddressX = 0;
constexpr double SymbolX = 46;
constexpr double MeaningX = 92;
constexpr double CodeX = 176;
constexpr double UpperBitsX = 192;  // beside the byte, in its column
constexpr double TapeX = 236;
// Six tracks 14 apart span 70, and 11.2 on either side makes 92.4; a block is then 236 + 92.4 =
// 328.4 wide.
constexpr double TapeWidth = 2 * TapeEdge + 5 * Pitch;
constexpr double BlockWidth = TapeX + TapeWidth;
constexpr double BlockGap = 28;
constexpr double HeaderHeight = 18;

constexpr double OneBlockWidth = 380;
constexpr double MaxScale = 1.25;

// Element 1, 2 and 3, the feed hole, then elements 4 and 5.
double TrackX(int track) { return TapeX + TapeEdge + track * Pitch; }
// Elements count from 0 here. Track 3 is the feed hole's, so elements 3 and 4 move on to tracks 4
// and 5: element 3 lies at 236 + 11.2 + 4 * 14 = 303.2 from the block's left.
double ElementX(int element) { return TrackX(element < 3 ? element : element + 1); }

struct Style {
    const char* family;
    double size;
    bool bold = false;
    bool italic = false;
};
constexpr Style HeadingStyle{"DejaVu Sans", 16, true};
constexpr Style LabelStyle{"DejaVu Sans", 9, true};
constexpr Style BodyStyle{"DejaVu Sans", 9.5};
constexpr Style NoteStyle{"DejaVu Sans", 9, false, true};
constexpr Style CodeStyle{"DejaVu Sans Mono", 10};
constexpr Style UpperBitsStyle{"DejaVu Sans", 6.5};
constexpr Style TextStyle{"DejaVu Sans Mono", 11};

struct Point {
    double x, y;
};

// Where the tape of one table row is drawn.
struct TapeRow {
    std::array<Point, 5> holes;  // the centre of each element's hole, element 1 first
    Point feed;                  // the feed hole, between elements 3 and 4
};

struct Placed {
    PangoLayout* layout;
    double x, y;
    double grey;
};

struct Rule {
    double x0, y0, x1, y1, grey, width;
};

// One arrangement of the sheet, and the owner of its layouts' references. `rows` is indexed as
// sheet.Rows is, whichever block a row stands in.
struct Composition {
    std::vector<Placed> texts;
    std::vector<Rule> rules;
    std::vector<std::array<double, 4>> tapes;  // x, y, width, height
    std::array<TapeRow, PromSize> rows{};
    double width = 0, height = 0;

    Composition() = default;
    // A copy would own the same layout references, and they would be released twice.
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;
    ~Composition() {
        for (const Placed& t : texts) g_object_unref(t.layout);
    }
};

class Composer {
public:
    Composer(cairo_t* cr, Composition& out) : cr_(cr), out_(out) {}

    // A text at (x, y); wraps at `wrapWidth` when it is positive. Gives
    // its height.
    double Text(const std::string& text, const Style& style, double x, double y,
                double wrapWidth = 0, double grey = 0, PangoAlignment align = PANGO_ALIGN_LEFT) {
        PangoLayout* layout = pango_cairo_create_layout(cr_);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, style.family);
        pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
        pango_font_description_set_weight(font,
                                          style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(font,
                                         style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        if (wrapWidth > 0) {
            pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
            // A word wider than the whole line is broken inside, so a long run without spaces
            // keeps within the width.
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_set_alignment(layout, align);
        pango_layout_set_text(layout, text.c_str(), -1);
        int width = 0, height = 0;
        pango_layout_get_size(layout, &width, &height);
        // Right-aligned without wrapping: x is the right edge.
        if (align == PANGO_ALIGN_RIGHT && wrapWidth <= 0) x -= double(width) / PANGO_SCALE;
        out_.texts.push_back({layout, x, y, grey});
        return double(height) / PANGO_SCALE;
    }

private:
    cairo_t* cr_;
    Composition& out_;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// One block of table rows, its header at `top`.
void ComposeBlock(Composer& c, Composition& out, const CodeSheet& sheet, int first, int count,
                  double left, double top) {
    const double header = top + HeaderHeight;
    c.Text(_("Address"), LabelStyle, left + AddressX, top);
    c.Text(_("Symbol"), LabelStyle, left + SymbolX, top);
    c.Text(_("Stands for"), LabelStyle, left + MeaningX, top);
    c.Text(_("Code"), LabelStyle, left + CodeX, top);
    for (int element = 0; element < 5; ++element)
        c.Text(std::to_string(element + 1), LabelStyle, left + ElementX(element) - 2.5, top);
    out.rules.push_back({left, header - 2, left + BlockWidth, header - 2, 0, 0.8});
    out.tapes.push_back({left + TapeX, header, TapeWidth, count * Pitch});
    for (int n = 0; n < count; ++n) {
        const SheetRow& row = sheet.Rows[first + n];
        const double rowTop = header + n * Pitch;
        const double textTop = rowTop + 1.5;
        c.Text(row.Address, CodeStyle, left + AddressX, textTop);
        c.Text(row.Symbol, CodeStyle, left + SymbolX + 8, textTop);
        c.Text(row.Meaning, BodyStyle, left + MeaningX, textTop + 0.5, 0,
               row.Kind == CodeKind::End || row.Kind == CodeKind::AfterEnd ? 0.45 : 0);
        c.Text(row.Code, CodeStyle, left + CodeX, textTop);
        c.Text(row.UpperBits, UpperBitsStyle, left + UpperBitsX, textTop + 2);
        // Every eighth row a stronger line, as the dump view's lines.
        const bool eighth = (first + n + 1) % 8 == 0;
        // The line stops 6 short of the tape. Counting from the sheet's first row, the strong ones
        // fall below rows 7, 15, 23 and 31, in two blocks as in one.
        out.rules.push_back({left, rowTop + Pitch, left + TapeX - 6, rowTop + Pitch,
                             eighth ? 0.35 : 0.8, eighth ? 0.7 : 0.4});
        // Holds the centres of all five elements; DrawComposition decides from sheet.Rows which of
        // them are punched.
        TapeRow& tape = out.rows[first + n];
        const double y = rowTop + Pitch / 2;
        for (int element = 0; element < 5; ++element)
            tape.holes[element] = {left + ElementX(element), y};
        tape.feed = {left + TrackX(3), y};
    }
}

// `y` is the top of the next item: each returned height moves it down, and the added constants are
// the gaps. `cr` serves for measuring. `blocks` must divide PromSize, or the last rows would be
// left out.
void Compose(cairo_t* cr, const CodeSheet& sheet, int blocks, Composition& out) {
    Composer c(cr, out);
    const double width = blocks == 1 ? OneBlockWidth : 2 * BlockWidth + BlockGap;
    double y = 0;
    // Wrapped at 70 % of the width to leave room for the date at the right. The date's height is
    // not added to `y`, since it shares the heading's line.
    const double headingHeight = c.Text(sheet.Name, HeadingStyle, 0, y, width * 0.7);
    c.Text(sheet.Date, BodyStyle, width, y + 5, 0, 0, PANGO_ALIGN_RIGHT);
    y += headingHeight + 1;
    y += c.Text(SheetSubtitle(sheet.Reading), BodyStyle, 0, y, width, 0.3);
    y += 12;

    y += c.Text(_("Text"), LabelStyle, 0, y) + 2;
    y += (sheet.Text.empty() ? c.Text(_("(no text)"), NoteStyle, 0, y)
                             : c.Text(sheet.Text, TextStyle, 0, y, width)) +
         8;

    y += c.Text(_("Printed by the teleprinter"), LabelStyle, 0, y) + 2;
    const std::string printed = Joined(sheet.Printed);
    y += (printed.empty() ? c.Text(_("(nothing)"), NoteStyle, 0, y)
                          : c.Text(printed, TextStyle, 0, y, width)) +
         2;
    if (!sheet.PrintedInLetters.empty()) {
        y += c.Text(_("A letter or figure comes before any LTRS or FIGS: the teleprinter prints it "
                      "in the shift it is in. Shown above is what it prints in figures shift, as "
                      "it is after sending WRU; in letters shift it prints:"),
                    NoteStyle, 0, y, width) +
             2;
        y += c.Text(Joined(sheet.PrintedInLetters), TextStyle, 0, y, width) + 2;
    }
    y += 6;

    y += c.Text(_("Checks of telex practice"), LabelStyle, 0, y) + 2;
    y += (sheet.Findings.empty() ? c.Text(_("(nothing found)"), NoteStyle, 0, y)
                                 : c.Text(Joined(sheet.Findings), NoteStyle, 0, y, width)) +
         12;

    // Of two blocks, the first takes rows 0 to 15 and the second 16 to 31, set 328.4 + 28 = 356.4
    // further right. They start at the same `y`, so the height grows by one block's rows.
    const int perBlock = PromSize / blocks;
    for (int b = 0; b < blocks; ++b)
        ComposeBlock(c, out, sheet, b * perBlock, perBlock, b * (BlockWidth + BlockGap), y);
    y += HeaderHeight + perBlock * Pitch + 12;

    // The checksum beside the records, as the programmer shows it for them.
    c.Text(sheet.Checksum, LabelStyle, width, y, 0, 0, PANGO_ALIGN_RIGHT);
    y += c.Text("Intel HEX", LabelStyle, 0, y) + 2;
    y += c.Text(Joined(sheet.HexRecords), CodeStyle, 0, y);

    // One block gives max(380, 328.4) = 380, two give 2 * 328.4 + 28 = 684.8.
    out.width = std::max(width, blocks * BlockWidth + (blocks - 1) * BlockGap);
    out.height = y;
}

// The largest scale that fits both ways, up to MaxScale. An area 500 wide allows one block 500 /
// 380 = 1.32, cut to 1.25, and two blocks 500 / 684.8 = 0.73; the height may lower either.
double ScaleFor(const Composition& c, double width, double height) {
    return std::min({width / c.width, height / c.height, MaxScale});
}

// Paints in the composition's points, under the transform the caller has set. The tapes come
// before the holes, which their fill would cover. `sheet` must be the one composed, as the punched
// holes are read from it.
void DrawComposition(cairo_t* cr, const Composition& c, const CodeSheet& sheet) {
    for (const auto& [x, y, w, h] : c.tapes) {
        cairo_rectangle(cr, x, y, w, h);
        cairo_set_source_rgb(cr, 0.97, 0.93, 0.78);  // paper tape
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.55, 0.5, 0.4);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
    }
    for (const Rule& r : c.rules) {
        cairo_move_to(cr, r.x0, r.y0);
        cairo_line_to(cr, r.x1, r.y1);
        cairo_set_source_rgb(cr, r.grey, r.grey, r.grey);
        cairo_set_line_width(cr, r.width);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The circles of all rows gather in one path, filled once after the loop. The feed hole is
    // added whatever the row's code.
    for (int i = 0; i < PromSize; ++i) {
        const TapeRow& row = c.rows[i];
        // Without a new sub-path, cairo_arc would join this circle to the one before with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, row.feed.x, row.feed.y, FeedRadius, 0, 2 * M_PI);
        for (int element = 0; element < 5; ++element) {
            if (!sheet.Rows[i].Holes[element]) continue;
            cairo_new_sub_path(cr);
            const Point& hole = row.holes[element];
            cairo_arc(cr, hole.x, hole.y, HoleRadius, 0, 2 * M_PI);
        }
    }
    cairo_fill(cr);
    for (const Placed& t : c.texts) {
        cairo_move_to(cr, t.x, t.y);
        cairo_set_source_rgb(cr, t.grey, t.grey, t.grey);
        // The layout was made before the context was scaled, so it must take up the present
        // transform before it is shown.
        pango_cairo_update_layout(cr, t.layout);
        pango_cairo_show_layout(cr, t.layout);
    }
}

// Cairo hands the PDF over in pieces, in order, so each is appended to the string given as
// `closure`.
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The font options must be set before composing, since the layouts take theirs from `cr`; the
// scale can follow only after it, being worked out from the composed sizes. Save and restore give
// the caller its context back as it was.
void DrawCodeSheet(cairo_t* cr, double width, double height, const CodeSheet& sheet) {
    cairo_save(cr);
    // Print metrics: the text is laid out the same at every scale and
    // resolution.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    // One block of 32 rows or two of 16, whichever the area shows larger.
    Composition one, two;
    Compose(cr, sheet, 1, one);
    Compose(cr, sheet, 2, two);
    // A tie goes to one block, as when both reach the cap of 1.25.
    const Composition& best =
        ScaleFor(two, width, height) > ScaleFor(one, width, height) ? two : one;
    const double scale = ScaleFor(best, width, height);
    const double left = (width - best.width * scale) / 2;

    cairo_translate(cr, left, 0);
    cairo_scale(cr, scale, scale);
    DrawComposition(cr, best, sheet);
    cairo_restore(cr);
}

bool WriteSheetPdf(const std::string& path, const CodeSheet& sheet, PaperSize paper,
                   std::string* reason) {
    // The margins must leave some area, or ScaleFor would work with a width or height of zero or
    // less.
    if (paper.width <= 2 * PdfMargin || paper.height <= 2 * PdfMargin) return false;
    std::string pdf;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(AppendTo, &pdf, paper.width, paper.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   Filled(_("Code sheet %s"), {sheet.Name}).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "CorvaneCoder");
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, PdfMargin, PdfMargin);
    DrawCodeSheet(cr, paper.width - 2 * PdfMargin, paper.height - 2 * PdfMargin, sheet);
    cairo_show_page(cr);
    const bool drewWell = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so `pdf` is not complete, nor the surface's
    // status final, before it.
    cairo_surface_finish(surface);
    const bool wroteWell = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // The file is written only when the whole PDF is in memory without error, so a failed drawing
    // never reaches `path`.
    return drewWell && wroteWell && WriteFileSafely(path, pdf, reason);
}

}  // namespace corvane::sheet
