#include "code_sheet.h"

#include <cstdio>
#include <ctime>

#include "bin_file.h"
#include "intel_hex.h"
#include "symbol_table.h"
#include "utf8.h"

namespace corvane {

namespace {

enum class Kind { Character, Space, Ltrs, Figs, Cr, Lf, Wru, Bell, Degrees, End, NoCode };

struct Reading {
    Kind kind;
    char symbol = 0;  // Kind::Character: the letter or figure
    bool figures = false;
};

std::string Hex(unsigned value, const char* format) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// What one byte stands for in the shift in force; `shift` follows the shift
// codes. `unknown` is set when a byte whose meaning depends on the shift
// comes before any shift code.
Reading Read(std::uint8_t byte, TShiftState& shift, bool& unknown) {
    if (byte > 0x1F) return {Kind::NoCode};
    switch (byte) {
        case 0x04: return {Kind::Space};
        case CrCode: return {Kind::Cr};
        case LfCode: return {Kind::Lf};
        case LettersCode: shift = shLetters; return {Kind::Ltrs};
        case FiguresCode: shift = shFigures; return {Kind::Figs};
        default: break;
    }
    if (shift == shUnset) unknown = true;
    if (shift != shLetters) {
        if (byte == WruCode) return {Kind::Wru};
        if (byte == BellCode) return {Kind::Bell};
        if (byte == DegreesCode) return {Kind::Degrees};
    }
    const bool figures = shift != shLetters;
    const auto symbol = SymbolOfCode(byte, figures ? Half::Figures : Half::Letters);
    return {Kind::Character, symbol.value_or('?'), figures};
}

SheetRow RowOf(int address, std::uint8_t byte, const Reading& r) {
    SheetRow row;
    row.Address = Hex(address, "$%02X");
    row.Code = Hex(byte, "%02X");
    switch (r.kind) {
        case Kind::Character:
            row.Symbol = std::string(1, r.symbol);
            row.Meaning = (r.figures ? "figure " : "letter ") + row.Symbol;
            break;
        case Kind::Space: row.Symbol = "\u2423", row.Meaning = "space"; break;
        case Kind::Ltrs: row.Symbol = "]", row.Meaning = "LTRS"; break;
        case Kind::Figs: row.Symbol = "[", row.Meaning = "FIGS"; break;
        case Kind::Cr: row.Symbol = "<", row.Meaning = "CR"; break;
        case Kind::Lf: row.Symbol = "^", row.Meaning = "LF"; break;
        case Kind::Wru: row.Symbol = "*", row.Meaning = "WRU"; break;
        case Kind::Bell: row.Symbol = "~", row.Meaning = "BELL"; break;
        case Kind::Degrees: row.Symbol = "|", row.Meaning = "DEGREES"; break;
        case Kind::End: row.Meaning = "end"; break;
        case Kind::NoCode: row.Meaning = "no 5-bit code"; break;
    }
    // The holes are the byte's bits, also after the end: the sheet shows
    // what the PROM holds.
    if (byte <= 0x1F)
        for (int element = 0; element < 5; ++element)
            row.Holes[element] = byte >> (4 - element) & 1;
    return row;
}

// The paper: shift codes print nothing, line ends as described in the
// header.
std::vector<std::string> PrintedLines(const std::vector<Reading>& answer) {
    std::vector<std::string> lines{""};
    for (std::size_t i = 0; i < answer.size();) {
        const Kind kind = answer[i].kind;
        if (kind == Kind::Cr || kind == Kind::Lf) {
            // A run of line-end codes; shift codes inside it print nothing.
            std::vector<Kind> run;
            for (; i < answer.size(); ++i) {
                const Kind k = answer[i].kind;
                if (k == Kind::Cr || k == Kind::Lf) {
                    run.push_back(k);
                } else if (k != Kind::Ltrs && k != Kind::Figs) {
                    break;
                }
            }
            int crs = 0, lfs = 0;
            for (Kind k : run) (k == Kind::Cr ? crs : lfs)++;
            if (crs > 0 && lfs > 0) {
                for (int n = 0; n < lfs; ++n) lines.emplace_back();
            } else {
                for (Kind k : run) lines.back() += k == Kind::Cr ? "[CR]" : "[LF]";
            }
            continue;
        }
        std::string& line = lines.back();
        switch (kind) {
            case Kind::Character: line += answer[i].symbol; break;
            case Kind::Space: line += ' '; break;
            case Kind::Wru: line += "[WRU]"; break;
            case Kind::Bell: line += "[BELL]"; break;
            case Kind::Degrees: line += "[DEGREES]"; break;
            case Kind::NoCode: line += "[?]"; break;
            default: break;  // shift codes
        }
        ++i;
    }
    return lines;
}

// A name from the file system need not be UTF-8: what is not shows as U+FFFD.
std::string ValidName(std::string_view name) {
    if (DecodeUtf8(name)) return std::string(name);
    std::string valid;
    for (const char c : name)
        valid += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\uFFFD";
    return valid;
}

}  // namespace

CodeSheet MakeCodeSheet(std::string_view name, std::string_view date, std::string_view text,
                        const PromBytes& image) {
    CodeSheet sheet;
    sheet.Name = ValidName(name);
    sheet.Date = date;
    sheet.Text = text;
    std::vector<Reading> answer;
    TShiftState shift = shUnset;
    bool ended = false;
    for (int i = 0; i < PromSize; ++i) {
        // The PROM's sending stops at the first 0 byte: what follows is never sent.
        ended = ended || image[i] == 0;
        const Reading r =
            ended ? Reading{Kind::End} : Read(image[i], shift, sheet.ShiftUnknownAtStart);
        if (!ended) answer.push_back(r);
        sheet.Rows[i] = RowOf(i, image[i], r);
    }
    sheet.Printed = PrintedLines(answer);
    sheet.HexRecords = HexRecords(image);
    return sheet;
}

std::string WorkNameOf(std::string_view title) {
    const std::string prefix = std::string(AppTitle) + " - ";
    return title.starts_with(prefix) ? std::string(title.substr(prefix.size())) : "Noname";
}

std::string TodaysDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace corvane
