#include "code_sheet.h"

#include <ctime>

#include "answerback_checks.h"
#include "answerback_reading.h"
#include "checksum.h"
#include "dump.h"
#include "intel_hex.h"
#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

bool IsLineEnd(CodeKind kind) {
    return kind == CodeKind::CarriageReturn || kind == CodeKind::LineFeed;
}

// "bits 7 6 5", "bit 5": the upper bits that a byte sets.
std::string UpperBitsOf(std::uint8_t byte) {
    std::string bits;
    int count = 0;
    for (int bit = 7; bit >= 5; --bit)
        if (byte >> bit & 1) bits += (count++ ? " " : "") + std::to_string(bit);
    if (count == 0) return "";
    // TRANSLATORS: the bits 7 to 5 that a byte sets, which the teleprinter
    // does not read, beside the byte on the code sheet: "bits 7 6 5".
    return Filled(ngettext("bit %s", "bits %s", static_cast<unsigned long>(count)), {bits});
}

SheetRow RowOf(const ReadCode& read) {
    SheetRow row;
    row.Address = HexAddress(read.address);
    row.Code = HexByte(read.byte);
    row.UpperBits = UpperBitsOf(read.byte);
    row.Kind = read.kind;
    row.Meaning = read.Name();
    if (read.symbol)
        row.Symbol = read.kind == CodeKind::Space ? "\u2423" : std::string(1, read.symbol);
    // The holes are the byte's five code elements, also after the end: the
    // sheet shows what the PROM holds as the teleprinter reads it.
    for (int element = 0; element < 5; ++element)
        row.Holes[element] = read.code >> (4 - element) & 1;
    return row;
}

// The paper: shift codes print nothing, line ends as described in the
// header.
std::vector<std::string> PrintedLines(const AnswerbackReading& reading) {
    std::vector<const ReadCode*> answer;
    for (const ReadCode& read : reading)
        if (read.Sent()) answer.push_back(&read);
    // A code that prints no character of its own, by its name in brackets.
    const auto named = [](const ReadCode& read) { return "[" + read.Name() + "]"; };
    std::vector<std::string> lines{""};
    for (std::size_t i = 0; i < answer.size();) {
        const CodeKind kind = answer[i]->kind;
        if (IsLineEnd(kind)) {
            // A run of line-end codes; shift codes inside it print nothing.
            std::vector<const ReadCode*> run;
            for (; i < answer.size(); ++i) {
                const CodeKind k = answer[i]->kind;
                if (IsLineEnd(k)) {
                    run.push_back(answer[i]);
                } else if (!IsShift(k)) {
                    break;
                }
            }
            int crs = 0, lfs = 0;
            for (const ReadCode* r : run) (r->kind == CodeKind::CarriageReturn ? crs : lfs)++;
            if (crs > 0 && lfs > 0) {
                for (int n = 0; n < lfs; ++n) lines.emplace_back();
            } else {
                for (const ReadCode* r : run) lines.back() += named(*r);
            }
            continue;
        }
        std::string& line = lines.back();
        switch (kind) {
            case CodeKind::Letter:
            case CodeKind::Figure:
            case CodeKind::Space: line += answer[i]->symbol; break;
            case CodeKind::Wru:
            case CodeKind::Bell:
            case CodeKind::Degrees: line += named(*answer[i]); break;
            default: break;  // shift codes
        }
        ++i;
    }
    return lines;
}

SheetRows RowsOf(const AnswerbackReading& reading) {
    SheetRows rows;
    for (int i = 0; i < PromSize; ++i) rows[i] = RowOf(reading[i]);
    return rows;
}

}  // namespace

CodeSheet MakeCodeSheet(std::string_view name, std::string_view date, std::string_view text,
                        const PromBytes& image) {
    CodeSheet sheet;
    sheet.Name = ValidUtf8(name);
    sheet.Date = date;
    sheet.Text = text;
    // Before any shift code, a byte of either half may be meant.
    for (const ReadCode& read : AnswerbackReading::OfImage(image, shUnset))
        if (read.Sent() && read.OutOfShift()) sheet.ShiftUnknownAtStart = true;
    const AnswerbackReading inFigures = AnswerbackReading::OfImage(image, shFigures);
    sheet.Rows = RowsOf(inFigures);
    sheet.Printed = PrintedLines(inFigures);
    if (sheet.ShiftUnknownAtStart)
        sheet.PrintedInLetters = PrintedLines(AnswerbackReading::OfImage(image, shLetters));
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
