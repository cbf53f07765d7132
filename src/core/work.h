// One piece of work: the autoresponse text and the editing rules that build
// it, its PROM image, its name and its files. The window and the shell
// commands both work through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chip_read.h"
#include "file_path.h"
#include "image_file.h"
#include "prom_image.h"
#include "translation.h"
#include "utf8.h"

namespace corvane {

inline constexpr const char* AppTitle = "Corvane/200 ZERO Zuzar";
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

// What became of a key.
enum class KeyOutcome {
    Taken,       // its symbol was written, or Backspace erased (or found nothing to erase)
    NotASymbol,  // no symbol stands for it: the text is unchanged
    NoRoom,      // its symbol did not fit into the 32 (a shift symbol before it may have)
};

// How a file name is shown: as valid UTF-8 unless the desktop knows better
// (a file system in another encoding).
using FileNameShown = std::string (*)(std::string_view fileName);

// The options that shape typing. The one options model of the commands
// (CommandOptions) holds them; a work is typed under them as they stand.
struct TypingOptions {
    // "FIGS after space": while it is on, a figures-case printing character
    // (a figure, a figures punctuation mark, WRU, BELL or DEGREES, typed or
    // from its button) that follows a space in figures shift, with no FIGS
    // since, gets a FIGURES symbol before it, for the receivers that return
    // to letters after every space. Off at start; turning it on or off
    // leaves the text as it is.
    bool figsAfterSpace = false;
};

// The state of one piece of work. A fresh Work is the start state: empty
// text, shift unset, all-zero image, not encoded, and no file names it yet
// ("Noname"). The symbol count and the displays are worked out from the
// text, so they never fall behind it.
class Work {
public:
    Work() = default;
    // A work whose text is `symbols` as they stand (each one a symbol, at
    // most 32 of them); the shift is the one its last shift symbol sets.
    static Work OfSymbols(std::string_view symbols);

    // The same text, shift, image and name; the options typed under are
    // not the work's own.
    bool operator==(const Work& other) const;

    const std::string& Text() const { return text_; }
    int SymbolCount() const { return static_cast<int>(text_.size()); }
    // The shift the next typed character is written in: the one the text's
    // last shift symbol sets. A text with none is unset, but for a loaded
    // one, which goes on in the shift it was decoded in until it is erased
    // to nothing.
    TShiftState Shift() const;
    // The image: what a save, an export, the sheet, the sound, a verify and
    // the checksum take. While the work is encoded, the bytes of the last
    // Encode or load (a loaded file's own, also those the text cannot
    // show); else the encoding of the text as it stands. Changes nothing.
    const PromBytes& Image() const { return image_; }
    // True while the image was built from the text as it now stands.
    bool Encoded() const { return encoded_; }
    // The PROM buffer that Dump shows: the bytes of the last Encode or load,
    // zeros before either, also after the text has changed since.
    const PromBytes& Buffer() const { return buffer_; }

    // The chip's wiring and the code table that the work is read, typed and
    // encoded through: the defaults (Italian ITA 2, element 1 at bit 4, a
    // mark 1) until they are set.
    const ReadingOptions& Reading() const { return reading_; }
    // Sets them. A work loaded and not edited since reads its bytes again
    // through them: the text changes, the bytes do not. Any other keeps its
    // text, and its image is encoded again; unless the text holds symbols
    // that the new table has no code for (SymbolsWithoutCode): then nothing
    // changes, and the answer is false.
    bool SetReading(const ReadingOptions& reading);
    // The addresses of the text's symbols that `reading`'s code table has no
    // code for (the Italian WRU or "%", the US "$"), when setting it would
    // keep the text: none for a work loaded and not edited, which reads its
    // bytes again.
    std::vector<int> SymbolsWithoutCode(const ReadingOptions& reading) const;

    // A character key (Unicode code point; BackspaceKey erases the last
    // symbol), case folded. Clears Encoded when it changes the text, as
    // the buttons do.
    KeyOutcome KeyPress(char32_t key);

    // The options the keys and buttons type under from now on, as they
    // stand at each key; they stay the caller's, and must outlive the work's
    // typing. A fresh work types under the options' defaults.
    void TypeUnder(const TypingOptions& options) { typing_ = &options; }

    // The on-screen buttons.
    void PressLtrs();
    void PressFigs();
    void PressCr();
    void PressLf();
    void PressWru();
    void PressBell();
    void PressDegrees();

    // Types a text's characters one after another as keys, skipping those
    // outside the symbol set (a paste; a backspace in it is skipped too). A
    // line end (LF, CR or CR LF) enters CR LF as the CR and LF buttons do,
    // each while there is room.
    void TypeText(std::u32string_view text);

    // Rebuilds the image from the text and sets Encoded.
    void Encode();

    // The strip, the counter and its colour for the work as it stands.
    EditorDisplay Display() const;

    // The work's name: the last file loaded, or saved as BIN, without its
    // folder and extension; "Noname" (translated) until a file names it. In the file
    // system's encoding, as the file's name is.
    // TRANSLATORS: the name of a work that no file names yet; the dialogs
    // propose it as a file name ("Noname.bin"), so it takes no "/".
    std::string BaseName() const { return fileBaseName_.value_or(_("Noname")); }
    // The name a file dialog proposes for the work: the name and `extension`.
    std::string ProposedFileName(std::string_view extension) const;
    // How the window title names it: the program's name, followed by the
    // name and ".bin" (whatever the file's own extension) once a file names
    // it.
    std::string Title(FileNameShown shown = ValidUtf8) const;
    // How its code sheet names it: the name and ".bin" as in the title, or
    // "Noname".
    std::string SheetName(FileNameShown shown = ValidUtf8) const;

    // Reads a BIN, Intel HEX or S-record file (ReadImageFile) and decodes
    // its image into the text, from the shift in force on; the file then
    // names the work. Gives the read: what the file holds beyond the image,
    // and its note. Nothing, with the reason in `error` when given, and
    // nothing changed when the file cannot be read whole or is refused.
    std::optional<ChipRead> Load(const std::string& path, std::string* error = nullptr);
    // Takes an image read from the file at `path` as Load does: the image is
    // decoded into the text, from the shift in force on, and the file names
    // the work.
    void TakeImage(const PromBytes& image, const std::string& path);
    // Writes the image (WriteImageFile); an S-record file's header names
    // the work. A BIN file then names the work; an Intel HEX or S-record
    // export leaves the name as it was. False, with the reason in `error`
    // when given, and nothing changed on a failure.
    bool Save(const std::string& path, ImageFormat format, std::string* error = nullptr);

private:
    void Append(char symbol);
    void Erase();
    // The text read from the buffer from `start` on, as a load reads it.
    void Decode(TShiftState start);
    void PressControl(char symbol);
    void PressFiguresCase(char symbol);
    // Whether a figures-case character needs FIGS again after a space.
    bool FiguresLostAfterSpace() const;

    static constexpr TypingOptions DefaultTyping{};

    std::string text_;
    // The shift a loaded text was decoded from, while it holds no shift
    // symbol: the text goes on from it.
    TShiftState loadedShift_ = shUnset;
    PromBytes image_{};   // what Image() gives: the buffer while encoded, else the text's
    PromBytes buffer_{};  // of the last Encode or load
    bool encoded_ = false;
    std::optional<std::string> fileBaseName_;
    const TypingOptions* typing_ = &DefaultTyping;
    ReadingOptions reading_;
    bool loadedUnedited_ = false;      // the text is a load's reading of the image
    TShiftState loadStart_ = shUnset;  // the shift that the load read from
};

}  // namespace corvane
