#include "front_end.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "answerback_checks.h"
#include "chip_verify.h"
#include "code_sheet.h"
#include "commands.h"
#include "image_file.h"
#include "options.h"
#include "safe_write.h"
#include "sheet_on_demand.h"
#include "sheet_page.h"
#include "sound_on_demand.h"
#include "symbol_table.h"
#include "telex_software.h"
#include "translation.h"
#include "utf8.h"
#include "work.h"

namespace corvane::cli {

namespace {

constexpr const char* Program = "corvanecoder";

struct FileError {
    std::string file;
    std::string reason;
};

// A file as a message names it: the streams by what they are.
std::string FileShown(const std::string& file) {
    if (file == StandardOutput) return _("standard output");
    if (file == StandardInput) return _("standard input");
    return ShownName(file);
}

int Failed(const FileError& error) {
    std::fprintf(stderr, "%s: %s: %s\n", Program, FileShown(error.file).c_str(),
                 error.reason.c_str());
    return ExitFileError;
}

int Failed(const UsageError& error) {
    std::fprintf(stderr, "%s: %s\n", Program, error.message.c_str());
    std::fprintf(stderr, _("Try '%s --help' for more information.\n"), Program);
    return ExitUsageError;
}

int PrintOrFail(const std::string& text) {
    std::string reason;
    if (WriteFileSafely(StandardOutput, text, &reason)) return ExitOk;
    return Failed(FileError{StandardOutput, reason});
}

// A character for a message: itself when it prints, else its code point.
std::string Shown(char32_t c) {
    if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) return Quoted(EncodeUtf8(c));
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

std::u32string CharactersOf(const char* option, const std::string& value) {
    const auto characters = DecodeUtf8(value);
    if (!characters) throw UsageError{Filled(_("%s: not valid UTF-8"), {option})};
    return *characters;
}

// The keys go through the editor as typed in the window; a key that the
// window would ignore (not a symbol, or no room left for it) is an error.
Work TypedWork(const std::string& keys, const CommandOptions& options) {
    Work work;
    work.TypeUnder(options);
    work.SetReading(options.reading);
    for (const char32_t key : CharactersOf("--type", keys)) {
        switch (work.KeyPress(key)) {
            case KeyOutcome::Taken: break;
            case KeyOutcome::NotASymbol:
                throw UsageError{
                    Filled(_("--type: %s is not a key that the editor takes"), {Shown(key)})};
            case KeyOutcome::NoRoom:
                throw UsageError{_("--type: the keys make more than 32 symbols")};
        }
    }
    return work;
}

Work SymbolWork(const std::string& symbols, const ReadingOptions& reading) {
    const CodeTable table = reading.table;
    std::string text;
    for (const char32_t c : CharactersOf("--text", symbols)) {
        // A small letter is a slip worth naming: the letters are written as
        // the strip shows them.
        if (FoldCase(c) != c && SymbolPosition(FoldCase(c), table) != 0)
            throw UsageError{Filled(_("--text: %s is not a symbol (the letters are capitals: %s)"),
                                    {Shown(c), Shown(FoldCase(c))})};
        if (SymbolPosition(c, table) == 0)
            throw UsageError{Filled(_("--text: %s is not a symbol"), {Shown(c)})};
        text += static_cast<char>(c);
    }
    if (text.size() > static_cast<std::size_t>(MaxSymbols))
        throw UsageError{
            Filled(_("--text: %s symbols, at most 32 fit"), {std::to_string(text.size())})};
    // Any text of symbols is taken, but each letter or figure that prints
    // otherwise on a teleprinter in the shift it stands in is worth a word.
    for (const Finding& finding : CheckAnswerback(text, reading))
        if (finding.Name == CheckName::NoShiftBefore || finding.Name == CheckName::InOtherShift)
            std::fprintf(stderr, "%s: --text: %s\n", Program, finding.Text.c_str());
    Work work = Work::OfSymbols(text);
    work.SetReading(reading);
    return work;
}

// A module that cannot be loaded is named as the file at fault.
int ModuleFailed(const std::string& error) {
    std::fprintf(stderr, "%s: %s\n", Program, error.c_str());
    return ExitFileError;
}

int WriteSheet(const Work& work, const std::string& path) {
    std::string error;
    if (!sheet::LoadSheetDrawing(error)) return ModuleFailed(error);
    if (!sheet::WriteSheetPdf(path, MakeCodeSheet(work, TodaysDate()), sheet::DefaultPaperSize(),
                              &error))
        return Failed(FileError{path, error.empty() ? _("cannot draw the sheet") : error});
    return ExitOk;
}

// The plan for the chip, written as a save writes an image; nothing is
// written when there is none.
int WritePlan(const PlanSearch& search, const std::string& path) {
    if (!search.plan) {
        std::fprintf(stderr, "%s: %s\n", Program,
                     _("--plan: the chip cannot take the work in any way; nothing is written"));
        return ExitNoPlan;
    }
    std::string error;
    if (!WritePlan(path, *search.plan, &error)) return Failed(FileError{path, error});
    return ExitOk;
}

// The chip read against the image that a save of the work writes: the
// report on standard output, and in the status whether they are the same,
// or the teleprinter sends the same from both; or, with --plan, whether a
// plan was written.
int Verify(const Work& work, const Options& o, const CommandOptions& options) {
    const std::string& read = *o.Value("verify");
    const VerifyResult result = VerifyChip(work.Image(), read, FileShown(read), work.Reading());
    if (!result.read) return Failed(FileError{read, result.error});
    if (const int status = PrintOrFail(ReportText(result.report))) return status;
    if (const std::string* plan = o.Value("plan"))
        return WritePlan(result.verdict.PlanFor(options.blank), *plan);
    const ChipComparison& comparison = result.verdict.comparison;
    if (comparison.Identical()) return ExitOk;
    return comparison.SendsWorksAnswerback() ? ExitSendsWork : ExitChipDiffers;
}

// The findings of the checks, one a line, or the sentence that says there
// are none.
int Check(const Work& work) {
    const std::vector<Finding> findings = CheckWork(work);
    std::string out;
    for (const Finding& finding : findings) out += finding.Text + "\n";
    if (findings.empty()) out = std::string(_("The checks find nothing.")) + "\n";
    if (const int printed = PrintOrFail(out)) return printed;
    return findings.empty() ? ExitOk : ExitFindings;
}

// After the image file and the sheet: the sound, then the findings and the
// verify report. A failure stops there; the verify's status stands before
// that of the checks.
int WriteSoundAndReports(const Work& work, const Options& o, const CommandOptions& options) {
    std::string error;
    if (const std::string* wav = o.Value("wav")) {
        if (!LoadSoundWriter(error)) return ModuleFailed(error);
        if (!WriteWorkSound(*wav, work, options, &error)) return Failed(FileError{*wav, error});
    }
    int status = ExitOk;
    if (o.Given("check")) {
        status = Check(work);
        if (status != ExitOk && status != ExitFindings) return status;
    }
    if (o.Given("verify"))
        if (const int verified = Verify(work, o, options)) return verified;
    return status;
}

// The answerback as the setting of the program that --wru-id names, or
// nothing; each symbol that it cannot say goes to standard error.
std::optional<AnswerbackSetting> TelexSetting(const Work& work, const Options& o) {
    const std::string* program = o.Value("wru-id");
    if (!program) return std::nullopt;
    const AnswerbackSetting setting =
        AnswerbackSettingOf(work.Image(), *TelexProgramNamed(*program), work.Reading().wiring);
    for (const std::string& refusal : setting.refusals)
        std::fprintf(stderr, "%s: --wru-id %s: %s\n", Program, program->c_str(), refusal.c_str());
    return setting;
}

// The tape, then the sound and the reports.
int WriteTapeSoundAndReports(const Work& work, const Options& o, const CommandOptions& options,
                             const std::optional<AnswerbackSetting>& setting) {
    std::string error;
    if (const std::string* tape = o.Value("tape"); tape && !WriteWorkTape(*tape, work, &error))
        return Failed(FileError{*tape, error});
    if (setting)
        if (const int status = PrintOrFail(setting->line + "\n")) return status;
    return WriteSoundAndReports(work, o, options);
}

// The image file first, then the sheet, then the verify: a command stops at
// its first failure. The file is saved as the window saves it, so a BIN file
// names the work on the sheet and an Intel HEX export does not. A wru_id
// that cannot be said stops it before anything is written.
int Build(Work work, const Options& o, const CommandOptions& options) {
    work.Encode();
    const auto setting = TelexSetting(work, o);
    if (setting && setting->Refused()) return ExitCannotSay;
    std::string error;
    if (const std::string* output = o.Value("output");
        output && !work.Save(*output, FormatOfName(*output), &error))
        return Failed(FileError{*output, error});
    if (const std::string* sheet = o.Value("sheet"))
        if (const int status = WriteSheet(work, *sheet)) return status;
    return WriteTapeSoundAndReports(work, o, options, setting);
}

// The text as a freshly started window shows it after loading the file
// (without the cursor mark), then the four lines of the dump view and the
// checksum of what a save would write. With a sheet, the sheet shows the
// file's own bytes, as the sound does. The checks' findings or the verify
// report stand instead of the text and the dump.
int Decode(const std::string& path, const Options& o, const CommandOptions& options) {
    Work work;
    work.SetReading(options.reading);
    const LoadResult load = LoadWork(work, path);
    if (!load.loaded) return Failed(FileError{path, load.error});
    if (!load.note.empty())
        std::fprintf(stderr, "%s: %s: %s\n", Program, FileShown(path).c_str(), load.note.c_str());
    const auto setting = TelexSetting(work, o);
    if (setting && setting->Refused()) return ExitCannotSay;
    // A tape on standard output takes it alone.
    const std::string* tape = o.Value("tape");
    if (!o.AnyReport() && !(tape && *tape == StandardOutput))
        if (const int status = PrintOrFail(DecodeListing(work))) return status;
    if (const std::string* sheet = o.Value("sheet"))
        if (const int status = WriteSheet(work, *sheet)) return status;
    return WriteTapeSoundAndReports(work, o, options, setting);
}

// The options of the window's toolkit, as GTK programs list them.
int HelpOfTheWindow(const WindowMode& window) {
    return PrintOrFail(std::string(_("Options of the window, before or after FILE:")) + "\n" +
                       window.optionsHelp());
}

int RunCommand(const ParsedLine& line, const WindowMode& window) {
    const CommandOptions options = CheckedCommandOptions(line);
    const Options& o = line.options;
    if (o.Given("help")) return PrintOrFail(Usage());
    if (o.Given("help-gtk")) return HelpOfTheWindow(window);
    if (o.Given("version")) return PrintOrFail(std::string(Program) + " " + CORVANE_VERSION + "\n");
    if (const std::string* path = o.Value("decode")) return Decode(*path, o, options);
    if (const std::string* keys = o.Value("type"))
        return Build(TypedWork(*keys, options), o, options);
    return Build(SymbolWork(*o.Value("text"), options.reading), o, options);
}

int RunWindow(int argc, char** argv, const WindowMode& window) {
    std::string error;
    if (!window.takeOptions(argc, argv, error)) throw UsageError{error};
    // What the toolkit did not take is ours: only a file to open.
    const ParsedLine line = Parse(argc, argv);
    if (!line.unknown.empty()) throw line.unknown.front();
    if (line.files.size() > 1) throw UsageError{_("only one FILE can be opened")};
    return window.run(argc, argv, line.files.empty() ? nullptr : &line.files.front());
}

}  // namespace

int Main(int argc, char** argv, const WindowMode& window) {
    try {
        const ParsedLine line = Parse(argc, argv);
        if (line.anyOption) return RunCommand(line, window);
        return RunWindow(argc, argv, window);
    } catch (const UsageError& error) {
        return Failed(error);
    }
}

}  // namespace corvane::cli
