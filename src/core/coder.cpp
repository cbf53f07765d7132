/*
 * Keeps the answerback being edited in two forms, a symbol text and a PROM image, and converts
 * between them. Key presses and buttons change only the text, its count and the shift, and clear
 * Encoded; Encode then rebuilds the image from the text. Saving and exporting write the image as
 * it stands, so edits reach a file only after Encode. Loading goes the other way, from image to
 * text.
 */
#include "coder.h"

#include "bin_file.h"
#include "image_file.h"
#include "intel_hex.h"
#include "symbol_table.h"

namespace corvane {

void Coder::Append(char symbol) {
    AutoresponseText += symbol;
    ++CharCount;
}

EditorDisplay Coder::Display() const {
    return {.Strip = AutoresponseText + std::string(CursorMark),
            .Counter = std::to_string(CharCount),
            .CounterRed = CharCount >= MaxSymbols};
}

void Coder::KeyPress(char32_t key) {
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';

    if (key == BackspaceKey && CharCount > 0) {
        const char erased = AutoresponseText.back();
        AutoresponseText.pop_back();
        --CharCount;
        // Erasing a shift symbol goes back to the shift that was in force
        // before it, unless the same shift symbol stood twice.
        if (erased == FiguresSymbol && CharCount > 0 && AutoresponseText.back() != FiguresSymbol)
            ShiftState = shLetters;
        if (erased == LettersSymbol && CharCount > 0 && AutoresponseText.back() != LettersSymbol)
            ShiftState = shFigures;
        // An empty text has no shift in force, so the next letter or figure puts its own shift
        // symbol in front again.
        if (CharCount == 0) ShiftState = shUnset;
    }

    const int position = SymbolPosition(key);
    if (position != 0 && CharCount < MaxSymbols) {
        const ShiftClass needed = ShiftClassOf(position);
        // The inserted shift symbol takes a place of its own, so room is tested again before the
        // key itself. With 31 symbols and the shift unset, typing A appends the letters shift as
        // the 32nd symbol and the A is dropped.
        if (needed == ShiftClass::Letters && ShiftState != shLetters && CharCount < MaxSymbols) {
            Append(LettersSymbol);
            ShiftState = shLetters;
        }
        if (needed == ShiftClass::Figures && ShiftState != shFigures && CharCount < MaxSymbols) {
            Append(FiguresSymbol);
            ShiftState = shFigures;
        }
        if (CharCount < MaxSymbols) Append(static_cast<char>(key));
    }

    Encoded = false;
}

void Coder::PressControl(char symbol) {
    if (CharCount < MaxSymbols) Append(symbol);
    // The shift buttons set the shift even when their symbol did not fit.
    if (symbol == LettersSymbol) ShiftState = shLetters;
    if (symbol == FiguresSymbol) ShiftState = shFigures;
    Encoded = false;
}

// Unlike PressControl, this leaves the shift alone when the strip is full, because here the shift
// changes only together with its inserted symbol.
void Coder::PressFiguresCase(char symbol) {
    if (CharCount < MaxSymbols && ShiftState != shFigures) {
        ShiftState = shFigures;
        Append(FiguresSymbol);
    }
    if (CharCount < MaxSymbols) Append(symbol);
    Encoded = false;
}

void Coder::PressLtrs() { PressControl(LettersSymbol); }
void Coder::PressFigs() { PressControl(FiguresSymbol); }
void Coder::PressCr() { PressControl(CrSymbol); }
void Coder::PressLf() { PressControl(LfSymbol); }
void Coder::PressWru() { PressFiguresCase(WruSymbol); }
void Coder::PressBell() { PressFiguresCase(BellSymbol); }
void Coder::PressDegrees() { PressFiguresCase(DegreesSymbol); }

void Coder::Encode() {
    PromImage = EncodeText(AutoresponseText);
    Encoded = true;
}

bool Coder::LoadBin(const std::string& path, std::string* error) {
    // The image is taken only after a full read, so a failed load leaves
    // the image matching the text on screen.
    const auto image = ReadImageFile(path, error);
    if (!image) return false;
    PromImage = *image;
    FileBaseName = BaseNameOf(path);
    // DecodeImage starts from the current ShiftState and updates it, so later typing continues in
    // the shift where the loaded text ends.
    AutoresponseText = DecodeImage(PromImage, ShiftState);
    CharCount = static_cast<int>(AutoresponseText.size());
    return true;
}

bool Coder::SaveBin(const std::string& path) {
    if (!WriteBinFile(path, PromImage)) return false;
    FileBaseName = BaseNameOf(path);
    return true;
}

bool Coder::ExportHex(const std::string& path) const { return WriteHexFile(path, PromImage); }

void Coder::TypeText(std::u32string_view text) {
    for (const char32_t c : text) {
        // Folded here too, so that the filter looks up the same key as KeyPress will.
        const char32_t key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        if (SymbolPosition(key) != 0) KeyPress(key);
    }
}

}  // namespace corvane
