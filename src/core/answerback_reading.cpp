/*
 * Reads a PROM image or a text as a teleprinter would and records, position by position, what is
 * sent and what would be printed. Walk does this: it takes each code through the wiring, carries
 * the shift along, ends at the first code 0 and feeds three receivers beside it. A text is encoded
 * and takes the same walk, but keeps its own symbols, so one that stands in the wrong shift still
 * shows. The wiring guess repeats the reading through other wirings until one fits.
 */
#include "answerback_reading.h"

#include "translation.h"

namespace corvane {

namespace {

// The symbol of each code in each half, from the symbol table: the markers
// first, since they are the same in both halves.
struct CodeSymbols {
    std::array<std::array<char, 32>, 2> halves{};

    explicit CodeSymbols(CodeTable table) {
        const std::string_view chars = SymbolCharsOf(table);
        for (int half = 0; half < 2; ++half) {
            const int first = half == 0 ? LettersFirst : FiguresFirst;
            // Positions count from 1, so the character of position p is chars[p - 1], while
            // SymbolCodes is indexed by p itself.
            for (int p = first; p < first + OrdinaryCount; ++p)
                halves[half][SymbolCodes[p]] = chars[p - 1];
            halves[half][LettersCode] = LettersSymbol;
            halves[half][FiguresCode] = FiguresSymbol;
            halves[half][CrCode] = CrSymbol;
            halves[half][LfCode] = LfSymbol;
        }
    }
};

const CodeSymbols& SymbolsOf(CodeTable table) {
    static const CodeSymbols italian(CodeTable::Italian), us(CodeTable::Us);
    return table == CodeTable::Us ? us : italian;
}

// The kind of a symbol, as the text strip shows it.
CodeKind KindOf(char symbol, CodeTable table) {
    switch (symbol) {
        case ' ': return CodeKind::Space;
        case LettersSymbol: return CodeKind::Letters;
        case FiguresSymbol: return CodeKind::Figures;
        case CrSymbol: return CodeKind::CarriageReturn;
        case LfSymbol: return CodeKind::LineFeed;
        case WruSymbol: return CodeKind::Wru;
        case BellSymbol: return CodeKind::Bell;
        case DegreesSymbol: return CodeKind::Degrees;
        default: break;
    }
    // WRU, BELL and DEGREES need figures too and would come out as plain figures here, so their
    // cases must come first. A character that is no symbol also ends as Figure.
    return ShiftNeeded(symbol, table) == shLetters ? CodeKind::Letter : CodeKind::Figure;
}

// The three receivers, walked along the codes sent.
struct Receivers {
    Receiver letters = StartedInLetters, figures = StartedInFigures, unshifting = UnshiftingOnSpace;

    explicit Receivers(CodeTable table) {
        letters.table = figures.table = unshifting.table = table;
    }

    // Each receiver keeps its own shift. After FIGS and a space, the code that Q and 1 share
    // prints 1 on the first two and Q on the unshifting one.
    void Receive(ReadCode& read) {
        read.inLetters = letters.Receive(read.code);
        read.inFigures = figures.Receive(read.code);
        read.unshifting = unshifting.Receive(read.code);
    }
};

}  // namespace

TShiftState ShiftNeeded(char symbol, CodeTable table) {
    const int p = SymbolPosition(static_cast<unsigned char>(symbol), table);
    // The comparison is strict because the letters half opens with space, which needs no shift.
    if (p > LettersFirst && p < LettersFirst + OrdinaryCount) return shLetters;
    if (p >= FiguresFirst) return shFigures;
    return shUnset;  // space, the four markers, or no symbol
}

char SymbolInShift(std::uint8_t code, TShiftState shift, CodeTable table) {
    // An unset shift takes the figures half; the mask keeps the index below 32 whatever the upper
    // bits hold.
    return SymbolsOf(table).halves[shift == shLetters ? 0 : 1][code & CodeBits];
}

TShiftState ShiftAfter(std::uint8_t code, TShiftState shift, bool unshiftsOnSpace) {
    switch (code & CodeBits) {
        case LettersCode: return shLetters;
        case FiguresCode: return shFigures;
        case SpaceCode: return unshiftsOnSpace ? shLetters : shift;
        default: return shift;
    }
}

char Receiver::Receive(std::uint8_t code) {
    // A shift code sets the shift before it is shown; a space unshifts after.
    if ((code & CodeBits) == LettersCode || (code & CodeBits) == FiguresCode)
        shift = ShiftAfter(code, shift);
    const char printed = SymbolInShift(code, shift, table);
    // For LTRS and FIGS this sets the same shift again. It matters for a space, which puts an
    // unshifting receiver in letters for the next code.
    shift = ShiftAfter(code, shift, unshiftsOnSpace);
    return printed;
}

std::string PrintedBy(Receiver receiver, const std::vector<std::uint8_t>& codes) {
    std::string printed;
    for (const std::uint8_t code : codes) {
        if ((code & CodeBits) == 0) break;
        printed += receiver.Receive(code);
    }
    return printed;
}

std::string PrintedBy(Receiver receiver, const PromBytes& image, const ReadingOptions& options) {
    return PrintedBy(receiver, SentCodes(image, options));
}

std::vector<std::uint8_t> SentCodes(const PromBytes& image, const ReadingOptions& options) {
    std::vector<std::uint8_t> codes;
    // The start shift affects the symbols, not the codes or where they end, so shUnset serves
    // here.
    for (const ReadCode& read : AnswerbackReading::OfImage(image, shUnset, options))
        if (read.Sent()) codes.push_back(read.code);
    return codes;
}

std::string ShownSymbol(char symbol) {
    switch (symbol) {
        case WruSymbol: return C_("code sheet", "WRU");
        case BellSymbol: return C_("code sheet", "BELL");
        case DegreesSymbol: return _("DEGREES");
        default: return Quoted(std::string(1, symbol));
    }
}

std::string ReadCode::Name() const {
    switch (kind) {
        // TRANSLATORS: what a byte stands for, in a narrow column of the
        // code sheet and in the verify report: keep these short.
        case CodeKind::Letter: return Filled(_("letter %s"), {std::string(1, symbol)});
        case CodeKind::Figure: return Filled(_("figure %s"), {std::string(1, symbol)});
        case CodeKind::Space: return _("space");
        // The shift codes by name; the code buttons have their own captions,
        // which a language may keep shorter.
        case CodeKind::Letters: return C_("code sheet", "LTRS");
        case CodeKind::Figures: return C_("code sheet", "FIGS");
        case CodeKind::CarriageReturn: return C_("code sheet", "CR");
        case CodeKind::LineFeed: return C_("code sheet", "LF");
        case CodeKind::Wru: return C_("code sheet", "WRU");
        case CodeKind::Bell: return C_("code sheet", "BELL");
        case CodeKind::Degrees: return _("DEGREES");
        case CodeKind::End: return _("end");
        case CodeKind::AfterEnd: return _("after the end");
    }
    return "";
}

AnswerbackReading AnswerbackReading::OfImage(const PromBytes& image, TShiftState start,
                                             const ReadingOptions& options) {
    return Walk(image, start, nullptr, options);
}

AnswerbackReading AnswerbackReading::OfText(std::string_view text, TShiftState start,
                                            const ReadingOptions& options) {
    // Cut before encoding, so that text and image cover the same 32 positions: of 40 symbols the
    // last 8 are dropped.
    text = text.substr(0, PromSize);
    return Walk(EncodeText(text, options), start, &text, options);
}

// A text's image must hold code 0 past its last symbol, since the text is indexed at every
// position that counts as sent.
AnswerbackReading AnswerbackReading::Walk(const PromBytes& image, TShiftState start,
                                          const std::string_view* text,
                                          const ReadingOptions& options) {
    AnswerbackReading reading;
    Receivers receivers(options.table);
    TShiftState shift = start;
    bool ended = false;
    for (int i = 0; i < PromSize; ++i) {
        ReadCode& read = reading.codes_[i];
        read.address = i;
        read.byte = image[i];
        read.code = options.wiring.CodeOf(image[i]);
        read.upperBits = (image[i] & UpperBits) != 0;
        ended = ended || read.code == 0;
        if (ended) {
            // length_ stops counting at the end, so it equals i at the first code 0 and nowhere
            // after: with that code at $05, position 5 is End and 6 to 31 are AfterEnd. With no
            // code 0 there is no End and length_ reaches 32.
            read.kind = i == reading.length_ ? CodeKind::End : CodeKind::AfterEnd;
            read.shift = shift;
            continue;
        }
        // Moved before it is stored, so an LTRS or FIGS stands in the shift it sets. A space
        // changes nothing here, unlike in the unshifting receiver.
        shift = ShiftAfter(read.code, shift);
        read.shift = shift;
        // A text says which of the code's two symbols it means.
        read.symbol = text ? (*text)[i] : SymbolInShift(read.code, shift, options.table);
        // Kind and need follow the symbol, not the code: a text's 1 after LTRS stays a figure and
        // is out of shift, while the same code in an image reads as the letter Q.
        read.kind = KindOf(read.symbol, options.table);
        read.needs = ShiftNeeded(read.symbol, options.table);
        receivers.Receive(read);
        ++reading.length_;
    }
    reading.finalShift_ = shift;
    return reading;
}

std::string AnswerbackReading::Symbols() const {
    std::string symbols;
    for (const ReadCode& read : codes_)
        if (read.Sent()) symbols += read.symbol;
    return symbols;
}

// Replays the sent codes into a copy of the receiver, so its own start shift counts, not the
// reading's.
TShiftState AnswerbackReading::ShiftAtEnd(Receiver receiver) const {
    for (const ReadCode& read : codes_)
        if (read.Sent()) receiver.Receive(read.code);
    return receiver.shift;
}

bool AnswerbackReading::HoldsShift() const {
    for (const ReadCode& read : codes_)
        if (read.Sent() && IsShift(read.kind)) return true;
    return false;
}

std::string DecodeImage(const PromBytes& image, TShiftState& shift, const ReadingOptions& options) {
    const AnswerbackReading reading = AnswerbackReading::OfImage(image, shift, options);
    // Handed back so that a following image can go on from it; an image that sends no shift code
    // leaves it unchanged.
    shift = reading.FinalShift();
    return reading.Symbols();
}

PromBytes SentImage(const PromBytes& image, const ReadingOptions& options) {
    PromBytes sent{};
    // Positions after the end are converted too, since Walk fills in their code as well.
    for (const ReadCode& read : AnswerbackReading::OfImage(image, shUnset, options))
        sent[read.address] = Wiring{}.ByteOf(read.code, read.byte);
    return sent;
}

bool StartsAsAnswerback(const AnswerbackReading& reading) {
    // Checked first, so that position 1, looked at after a leading shift code, is a sent one. Two
    // shift codes before the CR fail.
    if (reading.Length() < 4) return false;
    const int first = IsShift(reading[0].kind) ? 1 : 0;
    const CodeKind kind = reading[first].kind;
    return kind == CodeKind::CarriageReturn || kind == CodeKind::LineFeed;
}

std::array<Wiring, 3> OtherWirings(const Wiring& wiring) {
    const Wiring inverted{wiring.elementOneAtBit0, !wiring.marksReadAsZero};
    const Wiring reversed{!wiring.elementOneAtBit0, wiring.marksReadAsZero};
    return {inverted, reversed, Wiring{reversed.elementOneAtBit0, inverted.marksReadAsZero}};
}

std::optional<Wiring> GuessWiring(const PromBytes& image, const ReadingOptions& options,
                                  const std::function<bool(const AnswerbackReading&)>& fits,
                                  int tries) {
    const auto others = OtherWirings(options.wiring);
    // With tries at 2, the wiring that differs in both ways is left out; values above 3 stop at
    // the array's size.
    for (int i = 0; i < tries && i < static_cast<int>(others.size()); ++i)
        if (fits(AnswerbackReading::OfImage(image, shUnset, {others[i], options.table})))
            return others[i];
    return std::nullopt;
}

}  // namespace corvane
