#include "commands.h"

#include "answerback_reading.h"
#include "checksum.h"
#include "dump.h"
#include "image_file.h"
#include "tape.h"
#include "translation.h"

namespace corvane {

std::optional<LineBaud> BaudNamed(std::string_view value) {
    if (value == "50") return LineBaud::Baud50;
    if (value == "45.45") return LineBaud::Baud45;
    return std::nullopt;
}

std::optional<LineTones> TonesNamed(std::string_view value) {
    if (value == "low") return LineTones::Low;
    if (value == "high") return LineTones::High;
    return std::nullopt;
}

std::optional<BlankBits> BlankNamed(std::string_view value) {
    if (value == "0") return BlankBits::Zero;
    if (value == "1") return BlankBits::One;
    return std::nullopt;
}

namespace {

// The addresses of the file's bytes that the text does not show as they are
// (a padding of FF read as LTRS, bits 7 to 5 set, bytes after the end),
// which a save keeps as they are until the text is edited. Empty when the
// text shows the whole image.
std::string LeftOutNote(const Work& loaded) {
    const AnswerbackReading reading =
        AnswerbackReading::OfImage(loaded.Image(), shUnset, loaded.Reading());
    // The blank bytes of an EPROM read FF: LTRS codes sent up to $1F.
    int padding = PromSize;
    while (padding > 0 && reading[padding - 1].Sent() && reading[padding - 1].byte == 0xFF)
        --padding;
    std::vector<int> upper, after;
    for (const ReadCode& read : reading) {
        if (read.kind == CodeKind::AfterEnd && read.byte != loaded.Reading().wiring.EndByte())
            after.push_back(read.address);
        else if (read.upperBits && read.address < padding)
            upper.push_back(read.address);
    }
    std::vector<std::string> clauses;
    if (padding < PromSize) {
        std::vector<int> run;
        for (int i = padding; i < PromSize; ++i) run.push_back(i);
        clauses.push_back(AboutAddresses(
            run, _("the bytes at %s read as LTRS: the teleprinter sends them and prints nothing"),
            _("the bytes at %s to %s read as LTRS: the teleprinter sends them and prints "
              "nothing"),
            // The padding is one run of addresses: no list.
            _("the bytes at %s read as LTRS: the teleprinter sends them and prints nothing")));
    }
    if (!upper.empty())
        clauses.push_back(AboutAddresses(
            upper,
            _("the bytes at %s have bits 7 to 5 set, which it does not read: the text shows "
              "their codes"),
            _("the bytes at %s to %s have bits 7 to 5 set, which it does not read: the text "
              "shows their codes"),
            C_("address list",
               "the bytes at %s have bits 7 to 5 set, which it does not read: the text shows "
               "their codes")));
    if (!after.empty())
        clauses.push_back(AboutAddresses(
            after, _("the bytes at %s come after the end, and it does not send them"),
            _("the bytes at %s to %s come after the end, and it does not send them"),
            C_("address list", "the bytes at %s come after the end, and it does not send them")));
    if (clauses.empty()) return "";
    std::string joined;
    for (const std::string& clause : clauses) joined += (joined.empty() ? "" : "; ") + clause;
    // TRANSLATORS: %s is one or more of the clauses above, joined by "; ".
    return Filled(_("As the teleprinter reads this file, %s. A save keeps these bytes as they "
                    "are until the text is edited."),
                  {joined});
}

// The first other wiring through which a file that does not start as an
// answerback does.
std::optional<Wiring> BetterWiring(const Work& loaded) {
    const ReadingOptions& reading = loaded.Reading();
    if (StartsAsAnswerback(AnswerbackReading::OfImage(loaded.Image(), shUnset, reading)))
        return std::nullopt;
    // A chip's answerback ends within its 32 bytes: a reading that runs on
    // to $1F without an end is no better one.
    return GuessWiring(loaded.Image(), reading, [](const AnswerbackReading& other) {
        return StartsAsAnswerback(other) && other.Length() < PromSize;
    });
}

std::string WiringNote(const Work& loaded, const std::optional<Wiring>& better) {
    if (!better) return "";
    TShiftState shift = shUnset;
    const std::string symbols =
        DecodeImage(loaded.Image(), shift, {*better, loaded.Reading().table});
    // TRANSLATORS: the first %s is a wiring ("element 1 at bit 0"), the
    // second the symbols that the file reads through it, quoted.
    return Filled(_("The file does not start as an answerback; with %s it reads %s."),
                  {WiringPhrase(*better), Quoted(symbols)});
}

// What the file tells besides the image (`fileNotes`: why a file that could
// be a text is read as BIN, what it held beyond $1F, or of a tape its feed
// and the codes left out), then the bytes that the text leaves out, then the
// wiring that reads it better.
std::string LoadNote(const Work& loaded, std::initializer_list<std::string> fileNotes,
                     const std::optional<Wiring>& better) {
    std::string note;
    for (const std::string& part : fileNotes)
        if (!part.empty()) note += (note.empty() ? "" : "\n\n") + part;
    for (const std::string& part : {LeftOutNote(loaded), WiringNote(loaded, better)})
        if (!part.empty()) note += (note.empty() ? "" : "\n\n") + part;
    return note;
}

}  // namespace

LoadResult LoadWork(Work& work, const std::string& path) {
    LoadResult result;
    if (IsTapeName(path)) {
        const Wiring wiring = work.Reading().wiring;
        const auto tape = ReadTapeFile(path, wiring, &result.error);
        if (!tape) return result;
        // The tape's codes go on the chip through its wiring.
        PromBytes image;
        for (std::size_t i = 0; i < image.size(); ++i) image[i] = wiring.ByteOf(tape->image[i]);
        work.TakeImage(image, path);
        result.loaded = true;
        result.note = LoadNote(work, {TapeNote(*tape)}, std::nullopt);
        return result;
    }
    const auto read = work.Load(path, &result.error);
    if (!read) return result;
    result.loaded = true;
    result.betterWiring = BetterWiring(work);
    result.note = LoadNote(work, {read->note, BeyondNote(read->beyond)}, result.betterWiring);
    return result;
}

bool WriteWorkTape(const std::string& path, const Work& work, std::string* error) {
    return WriteTapeFile(path, work.Image(), work.Reading().wiring, error);
}

std::string DecodeListing(const Work& work) {
    std::string out = work.Text() + "\n";
    for (const std::string& line : DumpLines(work.Image()))
        if (!line.empty()) out += line + "\n";
    return out + "Checksum: " + ChecksumText(work.Image()) + "\n";
}

VerifyResult VerifyChip(const PromBytes& image, const std::string& path, std::string_view readName,
                        const ReadingOptions& reading) {
    VerifyResult result;
    const auto read = ReadImageFile(path, &result.error);
    if (!read) return result;
    result.read = true;
    result.verdict = JudgeChip(image, *read, reading);
    result.report = ChipReadReport(result.verdict, readName);
    return result;
}

bool WritePlan(const std::string& path, const BurnPlan& plan, std::string* error) {
    return WriteImageFile(path, plan.image, FormatOfName(path), error);
}

std::vector<Finding> CheckWork(const Work& work) {
    return CheckAnswerback(work.Text(), work.Reading());
}

bool WriteWorkSound(const std::string& path, const Work& work, const CommandOptions& options,
                    std::string* error) {
    return WriteLineSound(path, SentImage(work.Image(), work.Reading()), options.signal, error);
}

}  // namespace corvane
