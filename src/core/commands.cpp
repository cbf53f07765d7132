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
    const AnswerbackReading reading = AnswerbackReading::OfImage(loaded.Image());
    // The blank bytes of an EPROM read FF: LTRS codes sent up to $1F.
    int padding = PromSize;
    while (padding > 0 && reading[padding - 1].Sent() && reading[padding - 1].byte == 0xFF)
        --padding;
    std::vector<int> upper, after;
    for (const ReadCode& read : reading) {
        if (read.kind == CodeKind::AfterEnd && read.byte != 0)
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

// What the file tells besides the image (`fileNotes`: why a file that could
// be a text is read as BIN, what it held beyond $1F, or of a tape its feed
// and the codes left out), then the bytes that the text leaves out.
std::string LoadNote(const Work& loaded, std::initializer_list<std::string> fileNotes) {
    std::string note;
    for (const std::string& part : fileNotes)
        if (!part.empty()) note += (note.empty() ? "" : "\n\n") + part;
    const std::string leftOut = LeftOutNote(loaded);
    if (!leftOut.empty()) note += (note.empty() ? "" : "\n\n") + leftOut;
    return note;
}

}  // namespace

LoadResult LoadWork(Work& work, const std::string& path, Wiring wiring) {
    LoadResult result;
    if (IsTapeName(path)) {
        const auto tape = ReadTapeFile(path, wiring, &result.error);
        if (!tape) return result;
        work.TakeImage(tape->image, path);
        result.loaded = true;
        result.note = LoadNote(work, {TapeNote(*tape)});
        return result;
    }
    const auto read = work.Load(path, &result.error);
    if (!read) return result;
    result.loaded = true;
    result.note = LoadNote(work, {read->note, BeyondNote(read->beyond)});
    return result;
}

bool WriteWorkTape(const std::string& path, const Work& work, Wiring wiring, std::string* error) {
    return WriteTapeFile(path, work.Image(), wiring, error);
}

std::string DecodeListing(const Work& work) {
    std::string out = work.Text() + "\n";
    for (const std::string& line : DumpLines(work.Image()))
        if (!line.empty()) out += line + "\n";
    return out + "Checksum: " + ChecksumText(work.Image()) + "\n";
}

VerifyResult VerifyChip(const PromBytes& image, const std::string& path,
                        std::string_view readName) {
    VerifyResult result;
    const auto read = ReadImageFile(path, &result.error);
    if (!read) return result;
    result.read = true;
    result.verdict = JudgeChip(image, *read);
    result.report = ChipReadReport(result.verdict, readName);
    return result;
}

bool WritePlan(const std::string& path, const BurnPlan& plan, std::string* error) {
    return WriteImageFile(path, plan.image, FormatOfName(path), error);
}

std::vector<Finding> CheckWork(const Work& work) { return CheckAnswerback(work.Text()); }

bool WriteWorkSound(const std::string& path, const Work& work, const CommandOptions& options,
                    std::string* error) {
    return WriteLineSound(path, work.Image(), options.signal, error);
}

}  // namespace corvane
