#include "work.h"

#include "answerback_reading.h"
#include "file_path.h"
#include "image_file.h"
#include "symbol_table.h"
#include "translation.h"

namespace corvane {

Work Work::OfSymbols(std::string_view symbols) {
    Work work;
    work.text_ = symbols.substr(0, MaxSymbols);
    work.image_ = EncodeText(work.text_);
    return work;
}

// The image follows from the text, the buffer and whether it is encoded.
bool Work::operator==(const Work& other) const {
    return text_ == other.text_ && loadedShift_ == other.loadedShift_ && buffer_ == other.buffer_ &&
           encoded_ == other.encoded_ && fileBaseName_ == other.fileBaseName_;
}

TShiftState Work::Shift() const {
    return AnswerbackReading::OfText(text_, loadedShift_, reading_).FinalShift();
}

// Every change of the text goes through Append or Erase, and only a change
// makes a save encode again: a key or button that adds nothing keeps a
// loaded file's bytes.
void Work::Append(char symbol) {
    text_ += symbol;
    image_ = EncodeText(text_, reading_);
    encoded_ = false;
    loadedUnedited_ = false;
}

void Work::Erase() {
    text_.pop_back();
    image_ = EncodeText(text_, reading_);
    encoded_ = false;
    loadedUnedited_ = false;
    // A text erased to nothing starts afresh, whatever a load left.
    if (text_.empty()) loadedShift_ = shUnset;
}

EditorDisplay Work::Display() const {
    return {.Strip = text_ + std::string(CursorMark),
            .Counter = std::to_string(SymbolCount()),
            .CounterRed = SymbolCount() >= MaxSymbols};
}

KeyOutcome Work::KeyPress(char32_t key) {
    key = FoldCase(key);

    if (key == BackspaceKey) {
        if (!text_.empty()) Erase();
        return KeyOutcome::Taken;
    }

    const int position = SymbolPosition(key, reading_.table);
    if (position == 0) return KeyOutcome::NotASymbol;
    if (SymbolCount() >= MaxSymbols) return KeyOutcome::NoRoom;
    // CR, LF and the shift symbols are the same in both shifts: typed, as
    // from their buttons, they need no shift before them.
    const TShiftState needed = ShiftNeeded(static_cast<char>(key), reading_.table);
    if (needed == shLetters && Shift() != shLetters) Append(LettersSymbol);
    if (needed == shFigures && (Shift() != shFigures || FiguresLostAfterSpace()))
        Append(FiguresSymbol);
    if (SymbolCount() >= MaxSymbols) return KeyOutcome::NoRoom;
    Append(static_cast<char>(key));
    return KeyOutcome::Taken;
}

void Work::PressControl(char symbol) {
    if (SymbolCount() < MaxSymbols) Append(symbol);
}

bool Work::FiguresLostAfterSpace() const {
    if (!typing_->figsAfterSpace) return false;
    const AnswerbackReading reading = AnswerbackReading::OfText(text_, loadedShift_, reading_);
    if (reading.FinalShift() != shFigures) return false;
    // A receiver that unshifts on space, started where the text starts, is
    // in letters after a space until the next FIGS; CR and LF leave it so.
    const Receiver unshifting{loadedShift_ == shFigures ? shFigures : shLetters, true};
    return reading.ShiftAtEnd(unshifting) == shLetters;
}

void Work::PressFiguresCase(char symbol) {
    if (SymbolCount() < MaxSymbols && (Shift() != shFigures || FiguresLostAfterSpace()))
        Append(FiguresSymbol);
    if (SymbolCount() < MaxSymbols) Append(symbol);
}

void Work::PressLtrs() { PressControl(LettersSymbol); }
void Work::PressFigs() { PressControl(FiguresSymbol); }
void Work::PressCr() { PressControl(CrSymbol); }
void Work::PressLf() { PressControl(LfSymbol); }
// US TTY has no WRU and no DEGREES: their buttons enter nothing.
void Work::PressWru() {
    if (SymbolPosition(WruSymbol, reading_.table)) PressFiguresCase(WruSymbol);
}
void Work::PressBell() { PressFiguresCase(BellSymbol); }
void Work::PressDegrees() {
    if (SymbolPosition(DegreesSymbol, reading_.table)) PressFiguresCase(DegreesSymbol);
}

void Work::TypeText(std::u32string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A line end of any system, CR LF among them, is one line end.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            PressCr();
            PressLf();
        } else if (SymbolPosition(FoldCase(text[i]), reading_.table) != 0) {
            KeyPress(text[i]);
        }
    }
}

void Work::Encode() {
    image_ = buffer_ = EncodeText(text_, reading_);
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

std::optional<ChipRead> Work::Load(const std::string& path, std::string* error) {
    // The image is taken only after a full read, so a failed load leaves
    // the image matching the text on screen.
    const auto read = ReadImageFile(path, error);
    if (!read) return std::nullopt;
    TakeImage(read->image, path);
    return read;
}

void Work::TakeImage(const PromBytes& image, const std::string& path) {
    image_ = buffer_ = image;
    // The file's bytes are what a save writes until the text is edited,
    // also those that the text cannot show.
    encoded_ = true;
    fileBaseName_ = BaseNameOf(path);
    Decode(Shift());
}

void Work::Decode(TShiftState start) {
    loadStart_ = start;
    const AnswerbackReading reading = AnswerbackReading::OfImage(buffer_, start, reading_);
    text_ = reading.Symbols();
    // A text with no shift symbol goes on in the shift it was decoded in;
    // an empty one starts afresh, as a text erased to nothing does.
    loadedShift_ = !text_.empty() && !reading.HoldsShift() ? start : shUnset;
    loadedUnedited_ = true;
}

std::vector<int> Work::SymbolsWithoutCode(const ReadingOptions& reading) const {
    std::vector<int> addresses;
    if (loadedUnedited_) return addresses;
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (SymbolPosition(static_cast<unsigned char>(text_[i]), reading.table) == 0)
            addresses.push_back(static_cast<int>(i));
    return addresses;
}

bool Work::SetReading(const ReadingOptions& reading) {
    if (reading == reading_) return true;
    // A kept symbol with no code would end the image there.
    if (!SymbolsWithoutCode(reading).empty()) return false;
    reading_ = reading;
    if (loadedUnedited_) {
        Decode(loadStart_);
    } else if (encoded_) {
        Encode();
    } else {
        image_ = EncodeText(text_, reading_);
    }
    return true;
}

bool Work::Save(const std::string& path, ImageFormat format, std::string* error) {
    if (!WriteImageFile(path, Image(), format, error, BaseName())) return false;
    if (format == ImageFormat::Bin) fileBaseName_ = BaseNameOf(path);
    return true;
}

}  // namespace corvane
