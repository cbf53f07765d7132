// piTelex and WinTlx as the tests see them, written from what their public
// sources do, not from the program's tables: the bytes of a tape, the codes
// piTelex sends for a wru_id, and what a teleprinter prints of codes.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teleprinter.h"

namespace corvane::test {

// The bit of a tape's byte that holds element 1: bit 4 in piTelex's .ls, bit
// 0 in its .bin and in WinTlx's punch.
enum class TapeBitOrder { Element1Bit4, Element1Bit0 };

// The codes of a tape (element 1 as value 0x10), or nothing when a byte is
// more than five bits.
inline std::optional<std::vector<std::uint8_t>> TapeCodes(std::string_view tape,
                                                          TapeBitOrder order) {
    std::vector<std::uint8_t> codes;
    for (const char c : tape) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte > 0x1F) return std::nullopt;
        std::uint8_t code = byte;
        if (order == TapeBitOrder::Element1Bit0) {
            code = 0;
            for (int element = 1; element <= 5; ++element)
                if (byte & (1 << (element - 1))) code |= static_cast<std::uint8_t>(0x20 >> element);
        }
        codes.push_back(code);
    }
    return codes;
}

// A tape of `codes` in `order`, made as a hand would punch it.
inline std::string TapeOfCodes(const std::vector<std::uint8_t>& codes, TapeBitOrder order) {
    std::string tape;
    for (const std::uint8_t code : codes) {
        std::uint8_t byte = code;
        if (order == TapeBitOrder::Element1Bit0) {
            byte = 0;
            for (int element = 1; element <= 5; ++element)
                if (code & (0x20 >> element)) byte |= static_cast<std::uint8_t>(1 << (element - 1));
        }
        tape += static_cast<char>(byte);
    }
    return tape;
}

// piTelex's ITA 2 figures, by the letter whose code they share; '_' marks the
// national ones (F, G, H), which it has no character for; '@' is WRU and '%'
// BELL.
inline constexpr std::string_view PiTelexIta2Figures = "-?:@3___8%().,9014'57=2/6+";

inline int LetterCode(char letter) {
    return static_cast<int>(LettersCase.find(static_cast<char>(std::toupper(letter))));
}

// The codes piTelex sends after a WRU for `wruId` (the JSON string's
// content): LTRS, CR, LF, then each character upper-cased, a letter in
// letters and a figure in figures with a shift code where the shift
// changes; "<" and ">" are LTRS and FIGS, space, CR and LF go in either
// shift. Nothing when a character is not in its table.
inline std::optional<std::vector<std::uint8_t>> PiTelexSends(std::string_view wruId) {
    const std::string_view figures = PiTelexIta2Figures;
    std::vector<std::uint8_t> codes = {0x1F, 0x02, 0x08};
    bool letters = true;
    for (const char raw : wruId) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c == '<') {
            codes.push_back(0x1F);
            letters = true;
        } else if (c == '>') {
            codes.push_back(0x1B);
            letters = false;
        } else if (c == ' ' || c == '\r' || c == '\n') {
            codes.push_back(c == ' ' ? 0x04 : c == '\r' ? 0x02 : 0x08);
        } else if (c >= 'A' && c <= 'Z') {
            if (!letters) codes.push_back(0x1F);
            letters = true;
            codes.push_back(static_cast<std::uint8_t>(LetterCode(c)));
        } else {
            const std::size_t at = c == '_' ? std::string_view::npos : figures.find(c);
            if (at == std::string_view::npos) return std::nullopt;
            if (letters) codes.push_back(0x1B);
            letters = false;
            codes.push_back(static_cast<std::uint8_t>(LetterCode(static_cast<char>('A' + at))));
        }
    }
    return codes;
}

// What an Italian teleprinter prints of `codes`, in the strip's signs ("<"
// CR, "^" LF, "*" WRU, "~" BELL, "|" DEGREES); the shifts print nothing, a
// code before any shift prints as "?" (ambiguous, as piTelex shows it) and
// code 0 as "0" (its NUL sign).
inline std::string PrintedOf(const std::vector<std::uint8_t>& codes) {
    std::string printed;
    std::optional<bool> letters;
    for (const std::uint8_t code : codes) {
        if (code == 0x1F || code == 0x1B) {
            letters = code == 0x1F;
            continue;
        }
        if (code == 0) {
            printed += '0';
            continue;
        }
        const char inLetters = LettersCase[code], inFigures = FiguresCase[code];
        if (!letters)
            printed += inLetters == inFigures ? inLetters : '?';
        else
            printed += *letters ? inLetters : inFigures;
    }
    return printed;
}

// What a work whose text strip shows `text` prints, when its shifts come
// before its letters and figures as the editor puts them.
inline std::string PrintedOfText(std::string_view text) {
    std::string printed;
    for (const char c : text)
        if (c != '[' && c != ']') printed += c;
    return printed;
}

// `printed` without its leading CR and LF.
inline std::string_view WithoutLeadingLineEnds(std::string_view printed) {
    return printed.substr(std::min(printed.size(), printed.find_first_not_of("<^")));
}

}  // namespace corvane::test
