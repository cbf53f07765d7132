// The coder state and the editing rules that build the autoresponse text,
// with what the text strip and the counter show between commands.
#pragma once

#include <string>
#include <string_view>

#include "prom_image.h"

namespace corvane {

inline constexpr int MaxSymbols = PromSize;
inline constexpr std::string_view CursorMark = "_";
inline constexpr char32_t BackspaceKey = 8;

// What the two displays of the editor show.
struct EditorDisplay {
    std::string Strip;        // the text strip: text plus cursor mark
    std::string Counter;      // the symbol counter, plain decimal
    bool CounterRed = false;  // red at 32 symbols, green below

    bool operator==(const EditorDisplay&) const = default;
};

// The whole state of one piece of work. A fresh Coder is the start state:
// empty text, shift unset, all-zero image, counter "0" on green, strip "_".
// Every command keeps CharCount equal to the length of the text; the
// displays are worked out from them, so they never fall behind.
class Coder {
public:
    std::string AutoresponseText;
    int CharCount = 0;
    TShiftState ShiftState = shUnset;
    PromBytes PromImage{};
    bool Encoded = false;
    std::string FileBaseName = "Noname";

    bool operator==(const Coder&) const = default;

    // A character key (Unicode code point; BackspaceKey erases the last
    // symbol). Lower-case letters count as upper-case; anything outside the
    // symbol set changes no text. Always clears Encoded.
    void KeyPress(char32_t key);

    // The on-screen buttons.
    void PressLtrs();
    void PressFigs();
    void PressCr();
    void PressLf();
    void PressWru();
    void PressBell();
    void PressDegrees();

    // Rebuilds PromImage from the text and sets Encoded.
    void Encode();

    // Reads a BIN or Intel HEX file (ReadImageFile) and decodes it into the
    // text, starting from the current shift; false (and nothing changed) when
    // the file cannot be read whole or is refused, with the reason in `error`
    // when given.
    bool LoadBin(const std::string& path, std::string* error = nullptr);
    // Writes PromImage as a BIN file; on success the file names the work.
    bool SaveBin(const std::string& path);
    // Writes PromImage as Intel HEX; the work's name does not change.
    bool ExportHex(const std::string& path) const;

    // The strip, the counter and its colour for the work as it stands.
    EditorDisplay Display() const;

    // Types a text's characters one after another as keys, skipping those
    // outside the symbol set (a paste; a line end or a backspace in it is
    // skipped too).
    void TypeText(std::u32string_view text);

private:
    void Append(char symbol);
    void PressControl(char symbol);
    void PressFiguresCase(char symbol);
};

}  // namespace corvane
