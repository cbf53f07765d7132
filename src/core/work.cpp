#include "work.h"

#include <cerrno>
#include <cstring>

#include "bin_file.h"
#include "image_file.h"
#include "intel_hex.h"
#include "symbol_table.h"
#include "translation.h"

namespace corvane {

ImageFormat FormatOfName(std::string_view path) {
    if (path.size() < 4) return ImageFormat::Bin;
    std::string end(path.substr(path.size() - 4));
    for (char& c : end) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
    return end == ".HEX" ? ImageFormat::IntelHex : ImageFormat::Bin;
}

char32_t FoldCase(char32_t key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

Work Work::OfSymbols(std::string_view symbols) {
    Work work;
    work.text_ = symbols.substr(0, MaxSymbols);
    const auto shift = work.text_.find_last_of({LettersSymbol, FiguresSymbol});
    if (shift != std::string::npos)
        work.shift_ = work.text_[shift] == LettersSymbol ? shLetters : shFigures;
    return work;
}

void Work::Append(char symbol) { text_ += symbol; }

EditorDisplay Work::Display() const {
    return {.Strip = text_ + std::string(CursorMark),
            .Counter = std::to_string(SymbolCount()),
            .CounterRed = SymbolCount() >= MaxSymbols};
}

KeyOutcome Work::KeyPress(char32_t key) {
    key = FoldCase(key);
    encoded_ = false;

    if (key == BackspaceKey) {
        if (text_.empty()) return KeyOutcome::Taken;
        const char erased = text_.back();
        text_.pop_back();
        // Erasing a shift symbol goes back to the shift that was in force
        // before it, unless the same shift symbol stood twice.
        if (erased == FiguresSymbol && !text_.empty() && text_.back() != FiguresSymbol)
            shift_ = shLetters;
        if (erased == LettersSymbol && !text_.empty() && text_.back() != LettersSymbol)
            shift_ = shFigures;
        if (text_.empty()) shift_ = shUnset;
        return KeyOutcome::Taken;
    }

    const int position = SymbolPosition(key);
    if (position == 0) return KeyOutcome::NotASymbol;
    if (SymbolCount() >= MaxSymbols) return KeyOutcome::NoRoom;
    const ShiftClass needed = ShiftClassOf(position);
    if (needed == ShiftClass::Letters && shift_ != shLetters) {
        Append(LettersSymbol);
        shift_ = shLetters;
    }
    if (needed == ShiftClass::Figures && shift_ != shFigures) {
        Append(FiguresSymbol);
        shift_ = shFigures;
    }
    if (SymbolCount() >= MaxSymbols) return KeyOutcome::NoRoom;
    Append(static_cast<char>(key));
    return KeyOutcome::Taken;
}

void Work::PressControl(char symbol) {
    if (SymbolCount() < MaxSymbols) Append(symbol);
    // The shift buttons set the shift even when their symbol did not fit.
    if (symbol == LettersSymbol) shift_ = shLetters;
    if (symbol == FiguresSymbol) shift_ = shFigures;
    encoded_ = false;
}

void Work::PressFiguresCase(char symbol) {
    if (SymbolCount() < MaxSymbols && shift_ != shFigures) {
        shift_ = shFigures;
        Append(FiguresSymbol);
    }
    if (SymbolCount() < MaxSymbols) Append(symbol);
    encoded_ = false;
}

void Work::PressLtrs() { PressControl(LettersSymbol); }
void Work::PressFigs() { PressControl(FiguresSymbol); }
void Work::PressCr() { PressControl(CrSymbol); }
void Work::PressLf() { PressControl(LfSymbol); }
void Work::PressWru() { PressFiguresCase(WruSymbol); }
void Work::PressBell() { PressFiguresCase(BellSymbol); }
void Work::PressDegrees() { PressFiguresCase(DegreesSymbol); }

void Work::TypeText(std::u32string_view text) {
    for (const char32_t c : text)
        if (SymbolPosition(FoldCase(c)) != 0) KeyPress(c);
}

void Work::Encode() {
    image_ = EncodeText(text_);
    encoded_ = true;
}

std::string Work::ProposedFileName(std::string_view extension) const {
    return BaseName() + std::string(extension);
}

std::string Work::Title(FileNameShown shown) const {
    if (!fileBaseName_) return AppTitle;
    return std::string(AppTitle) + " - " + SheetName(shown);
}

std::string Work::SheetName(FileNameShown shown) const {
    return fileBaseName_ ? shown(*fileBaseName_) + ".bin" : BaseName();
}

bool Work::Load(const std::string& path, std::string* error) {
    // The image is taken only after a full read, so a failed load leaves
    // the image matching the text on screen.
    const auto image = ReadImageFile(path, error);
    if (!image) return false;
    image_ = *image;
    fileBaseName_ = BaseNameOf(path);
    text_ = DecodeImage(image_, shift_);
    return true;
}

bool Work::Save(const std::string& path, ImageFormat format, std::string* error) {
    errno = 0;
    const bool written =
        format == ImageFormat::IntelHex ? WriteHexFile(path, image_) : WriteBinFile(path, image_);
    if (!written) {
        if (error) *error = errno ? std::strerror(errno) : _("cannot write the file");
        return false;
    }
    if (format == ImageFormat::Bin) fileBaseName_ = BaseNameOf(path);
    return true;
}

std::string BaseNameOf(std::string_view path) {
    const auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace corvane
