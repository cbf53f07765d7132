#include "front_end.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "answerback_checks.h"
#include "chip_verify.h"
#include "code_sheet.h"
#include "commands.h"
#include "file_path.h"
#include "safe_write.h"
#include "sheet_page.h"
#include "symbol_table.h"
#include "translation.h"
#include "utf8.h"
#include "work.h"

namespace corvane::cli {

namespace {

constexpr const char* Program = "corvanecoder";

// What the options on a command line ask for.
struct Options {
    std::optional<std::string> type, text, output, decode, sheet, verify, plan, blank, wav, baud,
        tones;
    bool check = false, figsAfterSpace = false, help = false, version = false;
};

// One option: "--name VALUE" (or "--name=VALUE") sets a value, "--name" alone
// a flag.
struct OptionDef {
    const char* name;
    const char* valueName;  // null for a flag
    const char* help;
    std::optional<std::string> Options::*value = nullptr;
    bool Options::*flag = nullptr;
};

const OptionDef OptionTable[] = {
    // TRANSLATORS: KEYS, SYMBOLS, FILE and READ stand for the option's value, in
    // capitals; the usage text names them the same way.
    {"type", N_("KEYS"), N_("build the image from KEYS typed as on the keyboard"), &Options::type},
    {"text", N_("SYMBOLS"), N_("build the image from SYMBOLS as the text strip shows them"),
     &Options::text},
    {"output", N_("FILE"), N_("the file that --type or --text writes"), &Options::output},
    {"sheet", N_("FILE"), N_("also write the code sheet as a one-page PDF"), &Options::sheet},
    {"decode", N_("FILE"), N_("print the text and the dump of a BIN, Intel HEX or S-record file"),
     &Options::decode},
    {"verify", N_("READ"),
     N_("compare a chip read back (BIN, Intel HEX or S-record) with the image"), &Options::verify},
    {"plan", N_("FILE"), N_("with --verify, write the image to burn onto the chip read"),
     &Options::plan},
    // TRANSLATORS: BITS stands for the value; "0" and "1" are typed as they
    // are.
    {"blank", N_("BITS"), N_("with --plan, what the blank bits read: 0 (the default) or 1"),
     &Options::blank},
    {"figs-after-space", nullptr, N_("with --type, put FIGS after a space before a figure"),
     nullptr, &Options::figsAfterSpace},
    {"check", nullptr, N_("print the findings of the checks of telex practice"), nullptr,
     &Options::check},
    {"wav", N_("FILE"), N_("also write the answerback's sound on the line, as WAV"), &Options::wav},
    // TRANSLATORS: RATE and TONES stand for the values; "50", "45.45", "low"
    // and "high" are typed as they are.
    {"baud", N_("RATE"), N_("the sound's speed: 50 (the default) or 45.45 baud"), &Options::baud},
    {"tones", N_("TONES"), N_("the sound's tones: low (1275/1445 Hz, the default) or high"),
     &Options::tones},
    {"help", nullptr, N_("show this help and exit"), nullptr, &Options::help},
    {"version", nullptr, N_("show the version and exit"), nullptr, &Options::version},
};

// TRANSLATORS: the option names (--type ...) stay as they are; the words
// in capitals name the values, as the list of options does. Keep each line
// within 80 columns, here and in the paragraphs below.
const char* const UsageHead =
    N_("Usage: corvanecoder [FILE]\n"
       "       corvanecoder --type KEYS [--figs-after-space] [--output FILE]\n"
       "                    [--sheet FILE] [--wav FILE [--baud RATE] [--tones TONES]]\n"
       "                    [--check] [--verify READ [--plan FILE [--blank BITS]]]\n"
       "       corvanecoder --text SYMBOLS [--output FILE] [--sheet FILE]\n"
       "                    [--wav FILE [--baud RATE] [--tones TONES]]\n"
       "                    [--check] [--verify READ [--plan FILE [--blank BITS]]]\n"
       "       corvanecoder --decode FILE [--sheet FILE]\n"
       "                    [--wav FILE [--baud RATE] [--tones TONES]]\n"
       "                    [--check] [--verify READ [--plan FILE [--blank BITS]]]\n"
       "       corvanecoder --help | --version\n"
       "Prepares the answerback PROM of the Corvane/200 teleprinter: 32 codes of\n"
       "the ITA 2 code (Italian version).\n"
       "\n"
       "Without options the program opens its window, with FILE (BIN, Intel HEX or\n"
       "S-record) loaded when one is given. The options below work without a\n"
       "display:\n"
       "\n");

// The files written, the sheet, the decoding and the verify.
const char* const UsageTail =
    N_("--output FILE writes Intel HEX when the name ends in .hex, S-record (S0,\n"
       "S1, S5, S9) when it ends in .s19, .srec or .mot (in any case), otherwise a\n"
       "32-byte BIN file; a file it replaces is replaced whole or not at all.\n"
       "--sheet FILE writes the code sheet as a one-page PDF on the paper\n"
       "of the locale (LC_PAPER): the text, what the teleprinter prints, each byte\n"
       "with what it stands for and its row of tape, and the HEX records. --type\n"
       "and --text need --output, --sheet, --verify or more of them. --decode ends\n"
       "with the line \"Checksum: XXXX\": the sum of the 32 bytes in four hex digits,\n"
       "as PROM programmer software shows it for its buffer.\n"
       "\n"
       "--verify READ compares a chip read back by the programmer, a BIN, Intel HEX\n"
       "or S-record file, with the image of --type, --text or --decode, and prints\n"
       "instead of the dump: a line that names READ, what READ holds beyond $1F\n"
       "when it is a bigger chip's read (left out of the image), then identical with\n"
       "the checksum, or each differing address with both bytes and what they stand\n"
       "for, differences only in bits 7 to 5 apart, the usual mistakes of a read\n"
       "(inverted, elements reversed, moved, never burnt) and whether the chip can\n"
       "be burnt again to hold the work, on a chip whose blank bits read 0 and on\n"
       "one whose blank bits read 1.\n");

// Every exit status of a command, and what it means.
struct ExitStatusDef {
    int status;
    const char* meaning;
};

const ExitStatusDef ExitStatusTable[] = {
    {ExitOk, N_("success: with --verify, the chip holds the image; with --plan, the plan "
                "is written")},
    {ExitFileError, N_("a file cannot be read or written")},
    {ExitUsageError, N_("a wrong command line: nothing is written")},
    {ExitChipDiffers, N_("--verify: the chip read differs from the image, and the teleprinter "
                         "sends another answerback; --check: the checks find something")},
    {ExitSendsWork, N_("--verify: the chip read differs from the image, yet the teleprinter "
                       "prints the same from both on every receiver: they differ only in bits 7 "
                       "to 5, in bytes after the end, or in LTRS and FIGS, which print nothing")},
    {ExitNoPlan, N_("--plan: the chip can take the work in no way; nothing is written")},
};

const char* const UsageExamples =
    N_("Examples:\n"
       "  corvanecoder --type 'corvane zero' --output call.hex\n"
       "  corvanecoder --text '<^]CORVANE ZERO<^' --output call.bin\n"
       "  corvanecoder --decode call.bin\n"
       "  corvanecoder --decode call.bin --sheet call.pdf\n"
       "  corvanecoder --decode call.bin --verify chip-read.hex\n"
       "  corvanecoder --decode call.bin --verify used-chip.hex --plan burn.hex\n");

// The options of the line's sound, and of the checks.
const char* const UsageLine =
    N_("--wav FILE writes the answerback as a teleprinter sends it on a radio or\n"
       "telephone line, up to its end mark: audio-frequency shift keying, each code\n"
       "a start element, its five elements (element 1 first) and 1.5 stop elements,\n"
       "at 50 baud (--baud 45.45 for 45.45) with mark 1275 Hz and space 1445 Hz\n"
       "(--tones high for 2125/2295 Hz), as a mono WAV file at 8 kHz. --check, with\n"
       "--type, --text or --decode, prints what the checks of telex practice find,\n"
       "one finding a line (instead of the text and dump of --decode), and exits\n"
       "with 3 when it finds anything. --figs-after-space makes --type put FIGS\n"
       "before a figure that follows a space, for receivers that unshift on space.\n"
       "With --type and --text, --wav and --check can take the place of --output.\n");

// The options of a plan for a used chip.
const char* const UsagePlan =
    N_("--plan FILE, with --verify READ, writes the image to burn onto the chip read\n"
       "so that it sends the work's answerback: where a byte cannot take the work's\n"
       "code, a filler that prints nothing (LTRS or FIGS) takes its place and the\n"
       "rest moves on by one address; bits 7 to 5 and the bytes after the end stay\n"
       "as the chip has them. Of all such images it is one that sends the fewest\n"
       "codes. --blank 1 is for a chip whose blank bits read 1, where a burn clears\n"
       "bits; by default a burn sets bits, as on a fuse PROM whose blank bits read\n"
       "0. FILE is Intel HEX or BIN, as with --output. A chip that holds or sends\n"
       "the work already is its own plan. The report is the one of --verify; the\n"
       "exit status is 0 when the plan is written, 5 when the chip can take the\n"
       "work in no way (nothing is written), otherwise that of --verify.\n");

// Where the files written may go.
const char* const UsageFiles =
    N_("A FILE of --output, --sheet, --wav or --plan that is - (or /dev/stdout) is\n"
       "standard output: the bytes go there as they are, for --output and --plan\n"
       "those of a BIN file. Anything else that is no regular file is refused, and\n"
       "so is a file that the command reads (--decode, --verify), under any name or\n"
       "link.\n");

struct UsageError {
    std::string message;
};

struct FileError {
    std::string file;
    std::string reason;
};

struct ParsedLine {
    Options options;
    std::vector<std::string> files;   // arguments that are not options
    std::vector<UsageError> unknown;  // options not in the table
    std::vector<UsageError> errors;   // options in the table, wrongly given
    bool anyOption = false;           // an option of the table is there
};

// getopt_long gives an option of the table as its place in the table, past
// every character that a short option could be.
constexpr int FirstLongOption = 0x100;

std::vector<option> LongOptions() {
    std::vector<option> options;
    for (const OptionDef& def : OptionTable)
        options.push_back({def.name, def.valueName ? required_argument : no_argument, nullptr,
                           FirstLongOption + static_cast<int>(options.size())});
    options.push_back({});
    return options;
}

// What is wrong with an option that getopt_long does not take as one of
// the table's: an abbreviation of more than one of them, or none at all.
std::string NotAnOption(std::string_view arg) {
    const std::string_view name = arg.substr(0, arg.find('='));
    std::string matches;
    int count = 0;
    if (name.starts_with("--"))
        for (const OptionDef& def : OptionTable)
            if (std::string_view(def.name).starts_with(name.substr(2))) {
                matches += (count++ ? " " : "") + Quoted(std::string("--") + def.name);
            }
    if (count > 1)
        return Filled(_("option %s is ambiguous; possibilities: %s"), {Quoted(name), matches});
    return Filled(_("unknown option %s"), {Quoted(name)});
}

// The command line through getopt_long, as other GNU programs read theirs:
// "--name=VALUE" or "--name VALUE", an unambiguous abbreviation of a name,
// options and files in any order, and only files after "--".
ParsedLine Parse(int argc, char** argv) {
    static const std::vector<option> longOptions = LongOptions();
    // getopt_long moves the files behind the options: a copy, so that the
    // window gets the line as it was typed.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    ParsedLine line;
    opterr = 0;  // the messages are ours
    optind = 0;  // a fresh start, also on a second reading
    for (;;) {
        // ":" first: a missing value is told apart from an unknown option.
        const int c = getopt_long(argc, args.data(), ":", longOptions.data(), nullptr);
        if (c == -1) break;
        // An option of the table, also one wrongly given, comes as its place.
        const int which = c == '?' || c == ':' ? optopt : c;
        if (which < FirstLongOption) {
            line.unknown.push_back(
                {which ? Filled(_("unknown option %s"), {Quoted(std::string("-") + char(which))})
                       : NotAnOption(args[optind - 1])});
            continue;
        }
        const OptionDef& def = OptionTable[which - FirstLongOption];
        const std::string shown = std::string("--") + def.name;
        line.anyOption = true;
        if (c == '?') {
            line.errors.push_back({Filled(_("option %s takes no value"), {Quoted(shown)})});
        } else if (!def.valueName) {
            line.options.*def.flag = true;
        } else {
            std::optional<std::string>& value = line.options.*def.value;
            if (value) line.errors.push_back({Filled(_("option %s given twice"), {Quoted(shown)})});
            if (c == ':')
                line.errors.push_back(
                    {Filled(_("option %s needs %s"), {Quoted(shown), _(def.valueName)})});
            value = c == ':' ? "" : optarg;
        }
    }
    for (int i = optind; i < argc; ++i) line.files.emplace_back(args[i]);
    return line;
}

// The options that name a file the command reads, and those that name one
// it writes.
struct FileOption {
    const char* name;
    std::optional<std::string> Options::*value;
};
const FileOption ReadFileOptions[] = {{"--decode", &Options::decode},
                                      {"--verify", &Options::verify}};
const FileOption WrittenFileOptions[] = {{"--output", &Options::output},
                                         {"--sheet", &Options::sheet},
                                         {"--wav", &Options::wav},
                                         {"--plan", &Options::plan}};

// "-" for a file written is standard output.
Options WithStandardOutput(Options o) {
    for (const FileOption& written : WrittenFileOptions)
        if (o.*written.value == "-") o.*written.value = StandardOutput;
    return o;
}

// A command never writes over a file that it reads, under any name: a chip
// read written over would be lost, and its verify would pass.
void RefuseWritingOverReadFiles(const Options& o) {
    for (const FileOption& written : WrittenFileOptions)
        for (const FileOption& read : ReadFileOptions)
            if (o.*written.value && o.*read.value &&
                SameFile(*(o.*written.value), *(o.*read.value)))
                throw UsageError{Filled(_("%s would write over the file that %s reads"),
                                        {written.name, read.name})};
}

// The columns that a UTF-8 text takes on a terminal: one a character, as
// in the languages of the catalogues.
std::size_t Columns(std::string_view text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

// A list of the help: each name at the left, and the descriptions in one
// column beside the widest name, wrapped at spaces to fit 80 columns.
constexpr std::size_t HelpWidth = 80;

struct HelpRow {
    std::string name, description;
};

std::string HelpList(const std::vector<HelpRow>& rows) {
    std::size_t column = 0;
    for (const HelpRow& row : rows) column = std::max(column, Columns(row.name) + 2);
    std::string list;
    for (const HelpRow& row : rows) {
        std::string line = row.name + std::string(column - Columns(row.name), ' ');
        bool lineEmpty = true;
        for (std::size_t at = 0; at < row.description.size();) {
            std::size_t end = row.description.find(' ', at);
            if (end == std::string::npos) end = row.description.size();
            const std::string_view word(row.description.data() + at, end - at);
            if (!lineEmpty && Columns(line) + 1 + Columns(word) > HelpWidth) {
                list += line + "\n";
                line = std::string(column, ' ');
                lineEmpty = true;
            }
            line += (lineEmpty ? "" : " ") + std::string(word);
            lineEmpty = false;
            at = end + 1;
        }
        list += line + "\n";
    }
    return list;
}

std::string Usage(const WindowMode& window) {
    std::vector<HelpRow> options;
    for (const OptionDef& option : OptionTable) {
        std::string name = std::string("  --") + option.name;
        if (option.valueName) name += std::string(" ") + _(option.valueName);
        options.push_back({name, _(option.help)});
    }
    std::vector<HelpRow> statuses;
    for (const ExitStatusDef& exit : ExitStatusTable)
        statuses.push_back({"  " + std::to_string(exit.status), _(exit.meaning)});
    std::string usage = std::string(_(UsageHead)) + HelpList(options) + "\n" + _(UsageTail) + "\n" +
                        _(UsageLine) + "\n" + _(UsagePlan) + "\n" + _(UsageFiles) + "\n" +
                        _("Exit status:") + "\n" + HelpList(statuses) + "\n" + _(UsageExamples);
    const std::string toolkit = window.optionsHelp ? window.optionsHelp() : "";
    if (!toolkit.empty())
        usage +=
            std::string("\n") + _("Options of the window, before or after FILE:") + "\n" + toolkit;
    return usage;
}

int Failed(const FileError& error) {
    const std::string file = error.file == StandardOutput ? _("standard output") : error.file;
    std::fprintf(stderr, "%s: %s: %s\n", Program, file.c_str(), error.reason.c_str());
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
    work.SetFigsAfterSpace(options.figsAfterSpace);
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

Work SymbolWork(const std::string& symbols) {
    std::string text;
    for (const char32_t c : CharactersOf("--text", symbols)) {
        // A small letter is a slip worth naming: the letters are written as
        // the strip shows them.
        if (FoldCase(c) != c && SymbolPosition(FoldCase(c)) != 0)
            throw UsageError{Filled(_("--text: %s is not a symbol (the letters are capitals: %s)"),
                                    {Shown(c), Shown(FoldCase(c))})};
        if (SymbolPosition(c) == 0)
            throw UsageError{Filled(_("--text: %s is not a symbol"), {Shown(c)})};
        text += static_cast<char>(c);
    }
    if (text.size() > static_cast<std::size_t>(MaxSymbols))
        throw UsageError{
            Filled(_("--text: %s symbols, at most 32 fit"), {std::to_string(text.size())})};
    // Any text of symbols is taken, but each letter or figure that prints
    // otherwise on a teleprinter in the shift it stands in is worth a word.
    for (const Finding& finding : CheckAnswerback(text))
        if (finding.Name == CheckName::NoShiftBefore || finding.Name == CheckName::InOtherShift)
            std::fprintf(stderr, "%s: --text: %s\n", Program, finding.Text.c_str());
    return Work::OfSymbols(text);
}

// The options of the commands from the command line's; a wrong value, or
// a sound's option without a sound, is an error.
CommandOptions CommandOptionsOf(const Options& o) {
    CommandOptions options;
    options.figsAfterSpace = o.figsAfterSpace;
    if (o.blank) {
        const auto blank = BlankNamed(*o.blank);
        if (!blank) throw UsageError{Filled(_("--blank: %s is not 0 or 1"), {Quoted(*o.blank)})};
        options.blank = *blank;
    }
    if ((o.baud || o.tones) && !o.wav)
        throw UsageError{Filled(_("%s needs --wav FILE"), {o.baud ? "--baud" : "--tones"})};
    if (o.baud) {
        const auto baud = BaudNamed(*o.baud);
        if (!baud) throw UsageError{Filled(_("--baud: %s is not 50 or 45.45"), {Quoted(*o.baud)})};
        options.signal.baud = *baud;
    }
    if (o.tones) {
        const auto tones = TonesNamed(*o.tones);
        if (!tones)
            throw UsageError{Filled(_("--tones: %s is not low or high"), {Quoted(*o.tones)})};
        options.signal.tones = *tones;
    }
    return options;
}

int WriteSheet(const Work& work, const std::string& path) {
    std::string error;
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
    const VerifyResult result = VerifyChip(work.ImageToWrite(), *o.verify, *o.verify);
    if (!result.read) return Failed(FileError{*o.verify, result.error});
    if (const int status = PrintOrFail(ReportText(result.report))) return status;
    if (o.plan) return WritePlan(result.verdict.PlanFor(options.blank), *o.plan);
    const ChipComparison& comparison = result.verdict.comparison;
    if (comparison.Identical()) return ExitOk;
    return comparison.SendsWorksAnswerback() ? ExitSendsWork : ExitChipDiffers;
}

// After the image file and the sheet: the sound, then the findings and the
// verify report. A failure stops there; either report that finds something
// gives 3.
int WriteSoundAndReports(const Work& work, const Options& o, const CommandOptions& options) {
    std::string error;
    if (o.wav && !WriteWorkSound(*o.wav, work, options, &error))
        return Failed(FileError{*o.wav, error});
    int status = ExitOk;
    if (o.check) {
        std::string out;
        const std::vector<Finding> findings = CheckWork(work);
        for (const Finding& finding : findings) out += finding.Text + "\n";
        if (const int printed = PrintOrFail(out)) return printed;
        if (!findings.empty()) status = ExitFindings;
    }
    if (o.verify)
        if (const int verified = Verify(work, o, options)) return verified;
    return status;
}

// The image file first, then the sheet, then the verify: a command stops at
// its first failure. The file is saved as the window saves it, so a BIN file
// names the work on the sheet and an Intel HEX export does not.
int Build(Work work, const Options& o, const CommandOptions& options) {
    work.Encode();
    std::string error;
    if (o.output && !work.Save(*o.output, FormatOfName(*o.output), &error))
        return Failed(FileError{*o.output, error});
    if (o.sheet)
        if (const int status = WriteSheet(work, *o.sheet)) return status;
    return WriteSoundAndReports(work, o, options);
}

// The text as a freshly started window shows it after loading the file
// (without the cursor mark), then the four lines of the dump view and the
// checksum of what a save would write. With a sheet, the sheet shows the
// file's own bytes, as the sound does. The checks' findings or the verify
// report stand instead of the text and the dump.
int Decode(const std::string& path, const Options& o, const CommandOptions& options) {
    Work work;
    const LoadResult load = LoadWork(work, path);
    if (!load.loaded) return Failed(FileError{path, load.error});
    if (!load.note.empty())
        std::fprintf(stderr, "%s: %s: %s\n", Program, path.c_str(), load.note.c_str());
    if (!o.check && !o.verify)
        if (const int status = PrintOrFail(DecodeListing(work))) return status;
    if (o.sheet)
        if (const int status = WriteSheet(work, *o.sheet)) return status;
    return WriteSoundAndReports(work, o, options);
}

int RunCommand(const ParsedLine& line, const WindowMode& window) {
    if (!line.unknown.empty()) throw line.unknown.front();
    if (!line.errors.empty()) throw line.errors.front();
    const Options o = WithStandardOutput(line.options);
    if (!line.files.empty())
        throw UsageError{Filled(_("unexpected argument %s (a file to open goes without options)"),
                                {Quoted(line.files.front())})};
    if (o.help) return PrintOrFail(Usage(window));
    if (o.version) return PrintOrFail(std::string(Program) + " " + CORVANE_VERSION + "\n");
    const int commands = o.type.has_value() + o.text.has_value() + o.decode.has_value();
    if (commands == 0 && o.output) throw UsageError{_("--output needs --type or --text")};
    if (commands == 0 && o.sheet) throw UsageError{_("--sheet needs --type, --text or --decode")};
    if (commands > 1) throw UsageError{_("give only one of --type, --text and --decode")};
    if (o.figsAfterSpace && !o.type) throw UsageError{_("--figs-after-space needs --type")};
    if (commands == 0) {
        const char* option = o.wav      ? "--wav"
                             : o.check  ? "--check"
                             : o.verify ? "--verify"
                             : o.plan   ? "--plan"
                             : o.blank  ? "--blank"
                             : o.baud   ? "--baud"
                                        : "--tones";
        throw UsageError{Filled(_("%s needs --type, --text or --decode"), {option})};
    }
    if (o.plan && !o.verify) throw UsageError{_("--plan needs --verify READ")};
    if (o.blank && !o.plan) throw UsageError{_("--blank needs --plan FILE")};
    // A wrong value is told before anything is written.
    const CommandOptions options = CommandOptionsOf(o);
    RefuseWritingOverReadFiles(o);
    if (o.decode) {
        if (o.output)
            throw UsageError{_("--decode prints to standard output and takes no --output")};
        return Decode(*o.decode, o, options);
    }
    const char* command = o.type ? "--type" : "--text";
    if (!o.output && !o.sheet && !o.wav && !o.check && !o.verify)
        throw UsageError{
            Filled(_("%s needs --output FILE, --sheet FILE, --wav FILE, --check or --verify READ"),
                   {command})};
    return Build(o.type ? TypedWork(*o.type, options) : SymbolWork(*o.text), o, options);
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
