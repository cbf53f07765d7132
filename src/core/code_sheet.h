// What the printed code sheet of a piece of work says: the text, what the
// teleprinter prints, one table row per PROM byte and the Intel HEX records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "answerback_reading.h"
#include "prom_image.h"
#include "work.h"

namespace corvane {

// One byte of the image as the sheet's table shows it.
struct SheetRow {
    std::string Address;    // "$00" to "$1F"
    std::string Symbol;     // as the text strip shows it; "␣" for a space, "" for none
    std::string Meaning;    // the reading's name: "letter A", "LTRS", "after the end" ...
    std::string Code;       // the byte, two upper-case hex digits
    std::string UpperBits;  // "bits 7 6 5" that the byte sets, translated; "" for none
    // Element 1 first: the holes punched in the tape for the byte's bits 4
    // to 0, the code that the teleprinter reads.
    std::array<bool, 5> Holes{};
    CodeKind Kind = CodeKind::End;  // what the byte is

    bool operator==(const SheetRow&) const = default;
};

using SheetRows = std::array<SheetRow, PromSize>;

struct CodeSheet {
    std::string Name;  // the work's name as Work::SheetName gives it; always UTF-8
    std::string Date;
    std::string Text;  // the strip's text, without the cursor mark
    // The lines a teleprinter in figures shift prints, as it is after
    // sending WRU.
    std::vector<std::string> Printed;
    bool ShiftUnknownAtStart = false;  // a letter or figure comes before any shift code
    // What one in letters shift prints instead; empty when it prints the same.
    std::vector<std::string> PrintedInLetters;
    // What the checks of telex practice find in the text, one line each.
    std::vector<std::string> Findings;
    SheetRows Rows;
    std::vector<std::string> HexRecords;  // as the HEX export writes them
    std::string Checksum;                 // of the image, as ChecksumLine gives it
    ReadingOptions Reading;               // the wiring and the table read through
};

// The line under the sheet's name: the teleprinter, the code table and,
// when it is not the default, the wiring (translated).
std::string SheetSubtitle(const ReadingOptions& reading);

// The sheet of an image. The image is read as the teleprinter sends it (see
// AnswerbackReading): until the first shift code the figures half is
// assumed, as loading a file does from a fresh start and as a teleprinter is
// after sending WRU.
//
// The printed lines leave the shift codes out and name WRU, BELL and DEGREES
// in brackets. A carriage return together with line feeds (next to each
// other, in either order) starts a new line for each line feed; a carriage
// return or a line feed alone is named in brackets too, because the paper
// would show overprinting or a step that a line of text cannot.
CodeSheet MakeCodeSheet(std::string_view name, std::string_view date, std::string_view text,
                        const PromBytes& image, const ReadingOptions& reading = {});

// The sheet of a piece of work as it stands, named as Work::SheetName says.
CodeSheet MakeCodeSheet(const Work& work, std::string_view date, FileNameShown shown = ValidUtf8);

// Today's date in the local time zone, as 2026-12-16.
std::string TodaysDate();

}  // namespace corvane
