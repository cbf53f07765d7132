// A teleprinter as the tests see it: bytes in, what it prints out. Written
// from the ITA 2 code table (Italian) on its own, not from the program's
// tables, so that it can judge them.
#pragma once

#include <string>
#include <string_view>

#include "prom_image.h"

namespace corvane::test {

enum class MachineShift { Letters, Figures };

// What each five-element code prints in each shift, indexed by the code
// (element 1 is bit 4). Shown as the text strip shows it: LTRS "]", FIGS "[",
// carriage return "<", line feed "^", WRU "*", BELL "~", DEGREES "|". Code 0
// sends nothing: the answerback ends there.
inline constexpr std::string_view LettersCase = "?T<O HNM^LRGIPCVEZDBSYFXAWJ[UQK]";
inline constexpr std::string_view FiguresCase = "?5<9 ;,.^)4%80:=3+*?'6|/-2~[71(]";

// What a teleprinter in `start` shift prints when the PROM sends `image`.
// It reads only the five code elements of a byte, and shifts on LTRS and
// FIGS; one that unshifts on space (as RTTY decoders do) also goes to
// letters after every space.
inline std::string PrintedBy(MachineShift start, const PromBytes& image,
                             bool unshiftOnSpace = false) {
    std::string printed;
    MachineShift shift = start;
    for (const auto byte : image) {
        const int code = byte & 0x1F;
        if (code == 0) break;
        if (code == 0x1F) shift = MachineShift::Letters;
        if (code == 0x1B) shift = MachineShift::Figures;
        printed += (shift == MachineShift::Letters ? LettersCase : FiguresCase)[code];
        if (code == 0x04 && unshiftOnSpace) shift = MachineShift::Letters;
    }
    return printed;
}

}  // namespace corvane::test
