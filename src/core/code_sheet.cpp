#include "code_sheet.h"

#include <ctime>

#include "answerback_checks.h"
#include "checksum.h"
#include "dump.h"
#include "intel_hex.h"
#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

bool IsLineEnd(ByteKind kind) {
    return kind == ByteKind::CarriageReturn || kind == ByteKind::LineFeed;
}

bool IsShift(ByteKind kind) { return kind == ByteKind::Letters || kind == ByteKind::Figures; }

bool DependsOnShift(ByteKind kind) {
    switch (kind) {
        case ByteKind::Letter:
        case ByteKind::Figure:
        case ByteKind::Wru:
        case ByteKind::Bell:
        case ByteKind::Degrees: return true;
        default: return false;
    }
}

SheetRow RowOf(int address, std::uint8_t byte, const CodeReading& code) {
    SheetRow row;
    row.Address = HexAddress(address);
    row.Code = HexByte(byte);
    row.Kind = code.kind;
    if (code.symbol) row.Symbol = std::string(1, code.symbol);
    switch (code.kind) {
        // TRANSLATORS: what a byte stands for, in a narrow column of the
        // code sheet: keep these short.
        case ByteKind::Letter: row.Meaning = Filled(_("letter %s"), {row.Symbol}); break;
        case ByteKind::Figure: row.Meaning = Filled(_("figure %s"), {row.Symbol}); break;
        case ByteKind::Space: row.Symbol = "\u2423", row.Meaning = _("space"); break;
        // The shift codes on the sheet; the code buttons have their own
        // captions, which a language may keep shorter.
        case ByteKind::Letters: row.Meaning = C_("code sheet", "LTRS"); break;
        case ByteKind::Figures: row.Meaning = C_("code sheet", "FIGS"); break;
        case ByteKind::CarriageReturn: row.Meaning = C_("code sheet", "CR"); break;
        case ByteKind::LineFeed: row.Meaning = C_("code sheet", "LF"); break;
        case ByteKind::Wru: row.Meaning = C_("code sheet", "WRU"); break;
        case ByteKind::Bell: row.Meaning = C_("code sheet", "BELL"); break;
        case ByteKind::Degrees: row.Meaning = _("DEGREES"); break;
        case ByteKind::End: row.Meaning = _("end"); break;
        case ByteKind::NoCode: row.Meaning = _("no 5-bit code"); break;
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
std::vector<std::string> PrintedLines(const std::vector<CodeReading>& answer) {
    std::vector<std::string> lines{""};
    for (std::size_t i = 0; i < answer.size();) {
        const ByteKind kind = answer[i].kind;
        if (IsLineEnd(kind)) {
            // A run of line-end codes; shift codes inside it print nothing.
            std::vector<ByteKind> run;
            for (; i < answer.size(); ++i) {
                const ByteKind k = answer[i].kind;
                if (IsLineEnd(k)) {
                    run.push_back(k);
                } else if (!IsShift(k)) {
                    break;
                }
            }
            int crs = 0, lfs = 0;
            for (ByteKind k : run) (k == ByteKind::CarriageReturn ? crs : lfs)++;
            if (crs > 0 && lfs > 0) {
                for (int n = 0; n < lfs; ++n) lines.emplace_back();
            } else {
                for (ByteKind k : run)
                    lines.back() += k == ByteKind::CarriageReturn ? _("[CR]") : _("[LF]");
            }
            continue;
        }
        std::string& line = lines.back();
        switch (kind) {
            case ByteKind::Letter:
            case ByteKind::Figure:
            case ByteKind::Space: line += answer[i].symbol; break;
            case ByteKind::Wru: line += _("[WRU]"); break;
            case ByteKind::Bell: line += _("[BELL]"); break;
            case ByteKind::Degrees: line += _("[DEGREES]"); break;
            case ByteKind::NoCode: line += "[?]"; break;
            default: break;  // shift codes
        }
        ++i;
    }
    return lines;
}

}  // namespace

SheetRows RowsOfImage(const PromBytes& image) {
    TShiftState shift = shFigures;
    const ImageReading reading = ReadImage(image, shift);
    SheetRows rows;
    for (int i = 0; i < PromSize; ++i) rows[i] = RowOf(i, image[i], reading[i]);
    return rows;
}

namespace {

// The codes of the answer, up to its end, read from `shift` on.
std::vector<CodeReading> AnswerOf(const PromBytes& image, TShiftState shift) {
    std::vector<CodeReading> answer;
    for (const CodeReading& code : ReadImage(image, shift))
        if (code.kind != ByteKind::End) answer.push_back(code);
    return answer;
}

}  // namespace

CodeSheet MakeCodeSheet(std::string_view name, std::string_view date, std::string_view text,
                        const PromBytes& image) {
    CodeSheet sheet;
    sheet.Name = ValidUtf8(name);
    sheet.Date = date;
    sheet.Text = text;
    TShiftState shift = shFigures;
    const ImageReading reading = ReadImage(image, shift);
    bool shifted = false;
    for (int i = 0; i < PromSize; ++i) {
        const CodeReading& code = reading[i];
        // Before any shift code, a byte of either half may be meant.
        shifted = shifted || IsShift(code.kind);
        if (!shifted && DependsOnShift(code.kind)) sheet.ShiftUnknownAtStart = true;
    }
    sheet.Rows = RowsOfImage(image);
    sheet.Printed = PrintedLines(AnswerOf(image, shFigures));
    if (sheet.ShiftUnknownAtStart)
        sheet.PrintedInLetters = PrintedLines(AnswerOf(image, shLetters));
    sheet.HexRecords = HexRecords(image);
    sheet.Checksum = ChecksumLine(image);
    for (const Finding& finding : CheckAnswerback(text)) sheet.Findings.push_back(finding.Text);
    return sheet;
}

CodeSheet MakeCodeSheet(const Work& work, std::string_view date, FileNameShown shown) {
    return MakeCodeSheet(work.SheetName(shown), date, work.Text(), work.Image());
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
