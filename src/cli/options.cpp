#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <stdexcept>

#include "file_path.h"
#include "image_file.h"
#include "safe_write.h"
#include "telex_software.h"
#include "translation.h"

namespace corvane::cli {

namespace {

constexpr const char* Program = "corvanecoder";

// TRANSLATORS: KEYS, SYMBOLS, FILE and READ stand for the option's value, in
// capitals; the usage text names them the same way.
const char* const Keys = N_("KEYS");
const char* const Symbols = N_("SYMBOLS");
const char* const File = N_("FILE");
const char* const Read = N_("READ");
const char* const Commands = "type text decode";

const std::vector<OptionRow> Rows = {
    {.name = "type",
     .value = Keys,
     .help = N_("build the image from KEYS typed as on the keyboard"),
     .role = Role::Command,
     .needs = "output sheet wav tape check wru-id verify",
     .excludes = Commands},
    {.name = "text",
     .value = Symbols,
     .help = N_("build the image from SYMBOLS as the text strip shows them"),
     .role = Role::Command,
     .needs = "output sheet wav tape check wru-id verify",
     .excludes = Commands},
    {.name = "output",
     .value = File,
     .help = N_("the file that --type or --text writes"),
     .file = FileUse::Writes,
     .needs = "type text"},
    {.name = "sheet",
     .value = File,
     .help = N_("also write the code sheet as a one-page PDF"),
     .file = FileUse::Writes,
     .needs = Commands},
    {.name = "decode",
     .value = File,
     .help = N_("print the text and the dump of a BIN, Intel HEX or S-record file or a tape"),
     .role = Role::Command,
     .file = FileUse::Reads,
     .excludes = Commands},
    {.name = "verify",
     .value = Read,
     .help = N_("compare a chip read back (BIN, Intel HEX or S-record) with the image"),
     .file = FileUse::Reads,
     .report = true,
     .needs = Commands},
    {.name = "plan",
     .value = File,
     .help = N_("with --verify, write the image to burn onto the chip read"),
     .file = FileUse::Writes,
     .needs = "verify"},
    // TRANSLATORS: BITS stands for the value; "0" and "1" are typed as they
    // are.
    {.name = "blank",
     .value = N_("BITS"),
     .help = N_("with --plan, what the blank bits read: 0 (the default) or 1"),
     .needs = "plan"},
    {.name = "figs-after-space",
     .value = nullptr,
     .help = N_("with --type, put FIGS after a space before a figure"),
     .needs = "type"},
    // TRANSLATORS: WIRING and TABLE stand for the values; "bit4", "bit0",
    // "bit4-inverted", "bit0-inverted", "italian" and "us" are typed as they
    // are.
    {.name = "wiring",
     .value = N_("WIRING"),
     .help = N_("where the chip holds element 1 and how it holds a mark: bit4 (the "
                "default), bit0, bit4-inverted or bit0-inverted"),
     .needs = Commands},
    {.name = "code-table",
     .value = N_("TABLE"),
     .help = N_("the code table: italian (ITA 2, the default) or us (US TTY)"),
     .needs = Commands},
    {.name = "check",
     .value = nullptr,
     .help = N_("print the findings of the checks of telex practice"),
     .report = true,
     .needs = Commands},
    {.name = "wav",
     .value = File,
     .help = N_("also write the answerback's sound on the line, as WAV"),
     .file = FileUse::Writes,
     .needs = Commands},
    // TRANSLATORS: RATE and TONES stand for the values; "50", "45.45", "low"
    // and "high" are typed as they are.
    {.name = "baud",
     .value = N_("RATE"),
     .help = N_("the sound's speed: 50 (the default) or 45.45 baud"),
     .needs = "wav"},
    {.name = "tones",
     .value = N_("TONES"),
     .help = N_("the sound's tones: low (1275/1445 Hz, the default) or high"),
     .needs = "wav"},
    {.name = "tape",
     .value = File,
     .help = N_("also write the tape of what the teleprinter sends, as piTelex plays it (.ls)"),
     .file = FileUse::Writes,
     .needs = Commands},
    // TRANSLATORS: PROGRAM stands for the value; "pitelex" and "wintlx" are
    // typed as they are.
    {.name = "wru-id",
     .value = N_("PROGRAM"),
     .help = N_("print the answerback as the setting of pitelex (its wru_id line for "
                "telex.json) or of wintlx (its answerback text)"),
     .report = true,
     .needs = Commands},
    {.name = "help", .value = nullptr, .help = N_("show this help and exit"), .role = Role::Info},
    {.name = "help-gtk",
     .value = nullptr,
     .help = N_("show the window's options of GTK and exit"),
     .role = Role::Info},
    {.name = "version",
     .value = nullptr,
     .help = N_("show the version and exit"),
     .role = Role::Info},
};

// The names of a row's list (OptionRow::needs or excludes), in its order.
std::vector<std::string_view> NamesOf(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(' '), list.size());
        if (end > 0) names.push_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return names;
}

bool Lists(std::string_view list, std::string_view name) {
    const auto names = NamesOf(list);
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Dashed(std::string_view name) { return "--" + std::string(name); }

// The option as a message names it: with its value's name, but for a command,
// whose value the message does not need.
std::string Named(const OptionRow& row) {
    if (!row.value || row.role == Role::Command) return Dashed(row.name);
    return Dashed(row.name) + " " + _(row.value);
}

// "A", "A or B", "A, B or C"; and so with "and".
std::string Joined(const std::vector<std::string>& items, const char* lastTwo) {
    if (items.size() < 2) return items.empty() ? "" : items.front();
    std::string head = items.front();
    for (std::size_t i = 1; i + 1 < items.size(); ++i) head += ", " + items[i];
    return Filled(lastTwo, {head, items.back()});
}

// TRANSLATORS: the last two of a list of options, such as "--type, --text
// or --decode".
const char* const OrList = N_("%s or %s");
// TRANSLATORS: the last two of a list of options, such as "--type, --text
// and --decode".
const char* const AndList = N_("%s and %s");

}  // namespace

const std::vector<OptionRow>& OptionTable() { return Rows; }

const OptionRow& RowOf(std::string_view name) {
    for (const OptionRow& row : Rows)
        if (row.name == name) return row;
    throw std::logic_error("no option --" + std::string(name));
}

bool Options::Given(std::string_view name) const {
    return values_.contains(std::string_view(RowOf(name).name));
}

const std::string* Options::Value(std::string_view name) const {
    const auto found = values_.find(std::string_view(RowOf(name).name));
    return found == values_.end() ? nullptr : &found->second;
}

bool Options::AnyReport() const {
    return std::any_of(Rows.begin(), Rows.end(),
                       [this](const OptionRow& row) { return row.report && Given(row.name); });
}

void Options::Set(std::string_view name, std::string value) {
    values_[RowOf(name).name] = std::move(value);
}

namespace {

// getopt_long gives an option of the table as its place in the table, past
// every character that a short option could be.
constexpr int FirstLongOption = 0x100;

std::vector<option> LongOptions() {
    std::vector<option> options;
    for (const OptionRow& row : Rows)
        options.push_back({row.name, row.value ? required_argument : no_argument, nullptr,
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
        for (const OptionRow& row : Rows)
            if (std::string_view(row.name).starts_with(name.substr(2)))
                matches += (count++ ? " " : "") + Quoted(Dashed(row.name));
    if (count > 1)
        return Filled(_("option %s is ambiguous; possibilities: %s"), {Quoted(name), matches});
    return Filled(_("unknown option %s"), {Quoted(ShownName(name))});
}

}  // namespace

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
        const OptionRow& row = Rows[which - FirstLongOption];
        const std::string shown = Dashed(row.name);
        line.anyOption = true;
        if (c == '?') {
            line.errors.push_back({Filled(_("option %s takes no value"), {Quoted(shown)})});
            continue;
        }
        if (row.value && line.options.Given(row.name))
            line.errors.push_back({Filled(_("option %s given twice"), {Quoted(shown)})});
        if (c == ':')
            line.errors.push_back({Filled(_("option %s needs %s"), {Quoted(shown), _(row.value)})});
        std::string value = c == ':' || !row.value ? "" : optarg;
        // "-" is standard input for a file read, standard output for one
        // written.
        if (value == "-" && row.file == FileUse::Reads) value = StandardInput;
        if (value == "-" && row.file == FileUse::Writes) value = StandardOutput;
        line.options.Set(row.name, std::move(value));
    }
    for (int i = optind; i < argc; ++i) line.files.emplace_back(args[i]);
    return line;
}

namespace {

// Two options given that cannot go together: the first in the table's order
// and all that it excludes of those given, named in the table's order.
void RefuseExcluded(const Options& o) {
    for (const OptionRow& row : Rows) {
        if (!o.Given(row.name)) continue;
        std::vector<std::string> named;
        for (const OptionRow& other : Rows)
            if (&other == &row || Lists(row.excludes, other.name))
                named.push_back(Dashed(other.name));
        const bool clash = std::any_of(Rows.begin(), Rows.end(), [&](const OptionRow& other) {
            return &other != &row && Lists(row.excludes, other.name) && o.Given(other.name);
        });
        if (clash) throw UsageError{Filled(_("give only one of %s"), {Joined(named, _(AndList))})};
    }
}

// The commands that an option needs, through what it needs: --plan needs
// --verify, which needs a command.
void AddCommandsNeeded(const OptionRow& row, std::vector<const OptionRow*>& commands) {
    for (const std::string_view name : NamesOf(row.needs)) {
        const OptionRow& needed = RowOf(name);
        if (needed.role != Role::Command)
            AddCommandsNeeded(needed, commands);
        else if (std::find(commands.begin(), commands.end(), &needed) == commands.end())
            commands.push_back(&needed);
    }
}

std::string NeedsMessage(const OptionRow& row, const std::vector<const OptionRow*>& needed) {
    std::vector<std::string> named;
    for (const OptionRow* need : needed) named.push_back(Named(*need));
    // TRANSLATORS: an option, then the options of which it needs one, such
    // as "--plan needs --verify READ".
    return Filled(_("%s needs %s"), {Dashed(row.name), Joined(named, _(OrList))});
}

// Every option given has what it needs: first a command (the commands that
// it needs named in the table's order), then the options of its own row, and
// last the command what it needs.
void RefuseWithoutWhatTheyNeed(const Options& o) {
    const auto given = [&](const OptionRow* row) { return o.Given(row->name); };
    for (const OptionRow& row : Rows) {
        if (!o.Given(row.name) || row.role == Role::Command) continue;
        std::vector<const OptionRow*> commands;
        AddCommandsNeeded(row, commands);
        std::sort(commands.begin(), commands.end());  // the rows are in the table's order
        if (!commands.empty() && std::none_of(commands.begin(), commands.end(), given))
            throw UsageError{NeedsMessage(row, commands)};
    }
    std::vector<const OptionRow*> rows;
    for (const OptionRow& row : Rows)
        if (row.role != Role::Command) rows.push_back(&row);
    for (const OptionRow& row : Rows)
        if (row.role == Role::Command) rows.push_back(&row);
    for (const OptionRow* row : rows) {
        if (!o.Given(row->name)) continue;
        std::vector<const OptionRow*> needs;
        for (const std::string_view name : NamesOf(row->needs)) needs.push_back(&RowOf(name));
        if (!needs.empty() && std::none_of(needs.begin(), needs.end(), given))
            throw UsageError{NeedsMessage(*row, needs)};
    }
}

// Whether two paths would name one file once written: the same file now,
// under any name or link, or one name in the same folder.
bool SameFileWritten(const std::string& one, const std::string& other) {
    if (one == other || SameFile(one, other)) return true;
    return NameOf(one) == NameOf(other) && SameFile(FolderOf(one), FolderOf(other));
}

// A command never writes over a file that it reads, under any name: a chip
// read written over would be lost, and its verify would pass. Nor do two of
// its options write one file, of which only the last written would be left;
// nor do two read standard input, which holds one file.
void RefuseOneFileTwice(const Options& o) {
    for (const OptionRow& written : Rows) {
        const std::string* path = o.Value(written.name);
        if (written.file != FileUse::Writes || !path) continue;
        for (const OptionRow& read : Rows)
            if (read.file == FileUse::Reads && o.Given(read.name) &&
                SameFile(*path, *o.Value(read.name)))
                throw UsageError{Filled(_("%s would write over the file that %s reads"),
                                        {Dashed(written.name), Dashed(read.name)})};
        for (const OptionRow& other : Rows)
            if (&other > &written && other.file == FileUse::Writes && o.Given(other.name) &&
                SameFileWritten(*path, *o.Value(other.name)))
                throw UsageError{Filled(_("%s and %s would write the same file"),
                                        {Dashed(written.name), Dashed(other.name)})};
    }
    for (const OptionRow& read : Rows)
        for (const OptionRow& other : Rows)
            if (&other > &read && read.file == FileUse::Reads && other.file == FileUse::Reads &&
                o.Value(read.name) && o.Value(other.name) && *o.Value(read.name) == StandardInput &&
                *o.Value(other.name) == StandardInput)
                throw UsageError{Filled(_("%s and %s cannot both read standard input"),
                                        {Dashed(read.name), Dashed(other.name)})};
}

// The options of the commands from the command line's; a wrong value is an
// error.
CommandOptions CommandOptionsOf(const Options& o) {
    CommandOptions options;
    options.figsAfterSpace = o.Given("figs-after-space");
    if (const std::string* value = o.Value("blank")) {
        const auto blank = BlankNamed(*value);
        if (!blank) throw UsageError{Filled(_("--blank: %s is not 0 or 1"), {Quoted(*value)})};
        options.blank = *blank;
    }
    if (const std::string* value = o.Value("wiring")) {
        const auto wiring = WiringNamed(*value);
        if (!wiring)
            throw UsageError{
                Filled(_("--wiring: %s is not bit4, bit0, bit4-inverted or bit0-inverted"),
                       {Quoted(*value)})};
        options.reading.wiring = *wiring;
    }
    if (const std::string* value = o.Value("code-table")) {
        const auto table = CodeTableNamed(*value);
        if (!table)
            throw UsageError{Filled(_("--code-table: %s is not italian or us"), {Quoted(*value)})};
        options.reading.table = *table;
    }
    if (const std::string* value = o.Value("baud")) {
        const auto baud = BaudNamed(*value);
        if (!baud) throw UsageError{Filled(_("--baud: %s is not 50 or 45.45"), {Quoted(*value)})};
        options.signal.baud = *baud;
    }
    if (const std::string* value = o.Value("tones")) {
        const auto tones = TonesNamed(*value);
        if (!tones) throw UsageError{Filled(_("--tones: %s is not low or high"), {Quoted(*value)})};
        options.signal.tones = *tones;
    }
    if (const std::string* value = o.Value("wru-id"); value && !TelexProgramNamed(*value))
        throw UsageError{Filled(_("--wru-id: %s is not pitelex or wintlx"), {Quoted(*value)})};
    // The tape's bytes are no text: they take standard output alone.
    if (const std::string* tape = o.Value("tape"); tape && *tape == StandardOutput)
        for (const OptionRow& row : Rows)
            if (row.report && o.Given(row.name))
                throw UsageError{Filled(_("--tape - writes the tape to standard output, where %s "
                                          "prints its report"),
                                        {Dashed(row.name)})};
    return options;
}

}  // namespace

CommandOptions CheckedCommandOptions(const ParsedLine& line) {
    if (!line.unknown.empty()) throw line.unknown.front();
    if (!line.errors.empty()) throw line.errors.front();
    if (!line.files.empty())
        throw UsageError{Filled(_("unexpected argument %s (a file to open goes without options)"),
                                {Quoted(ShownName(line.files.front()))})};
    const Options& o = line.options;
    for (const OptionRow& row : Rows)
        if (row.role == Role::Info && o.Given(row.name)) return {};
    RefuseExcluded(o);
    RefuseWithoutWhatTheyNeed(o);
    // A wrong value is told before anything is written.
    const CommandOptions options = CommandOptionsOf(o);
    RefuseOneFileTwice(o);
    return options;
}

namespace {

// The columns that a UTF-8 text takes on a terminal: one a character, as
// in the languages of the catalogues.
std::size_t Columns(std::string_view text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

constexpr std::size_t HelpWidth = 80;

// An option in the synopsis: "[--name VALUE", what goes only with it, "]".
std::string SynopsisItem(const OptionRow& row) {
    std::string item = "[--" + std::string(row.name);
    if (row.value) item += std::string(" ") + _(row.value);
    for (const OptionRow& inner : Rows)
        if (inner.role != Role::Command &&
            NamesOf(inner.needs) == std::vector{std::string_view(row.name)})
            item += " " + SynopsisItem(inner);
    return item + "]";
}

// Where an option goes after its command: first what goes with that command
// alone, then the files written, then the reports, those of a file read
// last.
int SynopsisPlace(const OptionRow& row) {
    if (row.report) return row.file == FileUse::Reads ? 3 : 2;
    return row.file == FileUse::Writes ? 1 : 0;
}

// One command's lines: "corvanecoder --name VALUE" and the options that it
// takes, filled to the help's width; the reports begin a line.
std::string SynopsisOf(const OptionRow& command, std::size_t indent) {
    std::vector<const OptionRow*> rows;
    for (const OptionRow& row : Rows)
        if (row.role == Role::Option && Lists(row.needs, command.name)) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const OptionRow* a, const OptionRow* b) {
        return SynopsisPlace(*a) < SynopsisPlace(*b);
    });
    std::string text = std::string(Program) + " --" + command.name + " " + _(command.value);
    std::size_t column = indent + Columns(text);
    const std::size_t continued = indent + Columns(Program) + 1;
    bool reports = false;
    for (const OptionRow* row : rows) {
        const std::string item = SynopsisItem(*row);
        const bool firstReport = row->report && !reports;
        reports = reports || row->report;
        if (firstReport || column + 1 + Columns(item) > HelpWidth) {
            text += "\n" + std::string(continued, ' ') + item;
            column = continued + Columns(item);
        } else {
            text += " " + item;
            column += 1 + Columns(item);
        }
    }
    return text + "\n";
}

// TRANSLATORS: the start of the synopsis, before the program's name; the
// lines after it are indented by as many columns.
const char* const UsageWord = N_("Usage: ");

std::string Synopsis() {
    const std::string usage = _(UsageWord);
    const std::string indent(Columns(usage), ' ');
    std::string text = usage + Program + " [" + _(File) + "]\n";
    std::string info;
    for (const OptionRow& row : Rows) {
        if (row.role == Role::Command) text += indent + SynopsisOf(row, indent.size());
        if (row.role == Role::Info)
            info += (info.empty() ? " --" : " | --") + std::string(row.name);
    }
    return text + indent + Program + info + "\n";
}

// TRANSLATORS: the option names (--type ...) stay as they are; the words
// in capitals name the values, as the list of options does. Keep each line
// within 80 columns, here and in the paragraphs below.
const char* const UsageHead =
    N_("Prepares the answerback PROM of the Corvane/200 teleprinter: 32 codes of\n"
       "the ITA 2 code (Italian version).\n"
       "\n"
       "Without options the program opens its window, with FILE (BIN, Intel HEX or\n"
       "S-record) loaded when one is given. The options below work without a\n"
       "display:\n"
       "\n");

// The files written, the sheet, the decoding and the verify.
const char* const UsageTail =
    N_("--output FILE writes Intel HEX when the name ends in .hex, .ihx or .ihex,\n"
       "S-record (S0, S1, S5, S9) when it ends in .s19, .srec or .mot, with 24-bit\n"
       "addresses (S2, S8) for .s28 and 32-bit ones (S3, S7) for .s37 (in any case),\n"
       "otherwise a 32-byte BIN file; a file it replaces is replaced whole or not at\n"
       "all.\n"
       "--sheet FILE writes the code sheet as a one-page PDF on the paper\n"
       "of the locale (LC_PAPER): the text, what the teleprinter prints, each byte\n"
       "with what it stands for and its row of tape, and the HEX records. --type\n"
       "and --text need --output, --sheet, --wav, --tape, --check, --wru-id,\n"
       "--verify or more of them. --decode ends with the line \"Checksum: XXXX\":\n"
       "the sum of the 32 bytes in four hex digits, as PROM programmer software\n"
       "shows it for its buffer.\n"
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

// The options of the line's sound, and of the checks.
const char* const UsageLine =
    N_("--wav FILE writes the answerback as a teleprinter sends it on a radio or\n"
       "telephone line, up to its end mark: audio-frequency shift keying, each code\n"
       "a start element, its five elements (element 1 first) and 1.5 stop elements,\n"
       "at 50 baud (--baud 45.45 for 45.45) with mark 1275 Hz and space 1445 Hz\n"
       "(--tones high for 2125/2295 Hz), as a mono WAV file at 8 kHz. --check, with\n"
       "--type, --text or --decode, prints what the checks of telex practice find,\n"
       "one finding a line (instead of the text and dump of --decode), or \"The\n"
       "checks find nothing.\", and exits with 6 when it finds anything.\n"
       "--figs-after-space makes --type put FIGS before a figure that follows a\n"
       "space, for receivers that unshift on space.\n");

// The options of a plan for a used chip.
const char* const UsagePlan =
    N_("--plan FILE, with --verify READ, writes the image to burn onto the chip read\n"
       "so that it sends the work's answerback: where a byte cannot take the work's\n"
       "code, a filler that prints nothing (LTRS or FIGS) takes its place and the\n"
       "rest moves on by one address; bits 7 to 5 and the bytes after the end stay\n"
       "as the chip has them. Of all such images it is one that sends the fewest\n"
       "codes. --blank 1 is for a chip whose blank bits read 1, where a burn clears\n"
       "bits; by default a burn sets bits, as on a fuse PROM whose blank bits read\n"
       "0. FILE is Intel HEX, S-record or BIN, as with --output. A chip that holds\n"
       "or sends the work already is its own plan. The report is the one of\n"
       "--verify; the exit status is 0 when the plan is written, 5 when the chip\n"
       "can take the work in no way (nothing is written), otherwise that of\n"
       "--verify.\n");

// How the chip holds the codes, and which figures they stand for.
const char* const UsageWiring =
    N_("--wiring says how the chip holds each code: bit4 (the default) puts element 1\n"
       "in bit 4 and elements 2 to 5 in bits 3 to 0, bit0 puts element 1 in bit 0 and\n"
       "elements 2 to 5 in bits 1 to 4, and the -inverted ones read a mark as a 0 bit\n"
       "instead of a 1. Every command reads and writes each byte through it: bits 7\n"
       "to 5 are kept as they are, the end is the first byte whose code reads 0 (1F\n"
       "on an inverted chip), and a burn still goes bit by bit in the chip's own\n"
       "direction; a tape is in the wiring's element order, never inverted. The\n"
       "sound is the same under every wiring. --code-table us gives the figures of\n"
       "US TTY, as minimodem decodes them: D $, F !, G &, H #, J ', S BELL, V ;, Z \"\n"
       "(the others as in ITA 2), with no WRU and no DEGREES. A file that does not\n"
       "start as an answerback (after at most one shift, CR or LF, and four codes at\n"
       "least) but does under another wiring gets a note that names that wiring and\n"
       "what the file reads there.\n");

// Where the files written may go, and where those read may come from.
const char* const UsageFiles =
    N_("A FILE of --output, --sheet, --wav, --tape or --plan that is - (or\n"
       "/dev/stdout) is standard output: the bytes go there as they are, for\n"
       "--output and --plan those of a BIN file. Anything else that is no regular\n"
       "file is refused, and so is a file that the command reads (--decode,\n"
       "--verify) or that another of its options writes, under any name or link.\n"
       "A FILE of --decode or a READ that is - (or /dev/stdin) is standard input;\n"
       "./- names a file called -.\n");

// The tape and the setting for the telex programs.
const char* const UsageTelex =
    N_("--tape FILE writes the codes that the teleprinter sends, from $00 up to\n"
       "the end and without the end mark, one a byte in bits 4 to 0 with element 1\n"
       "in bit 4, as the NAME.ls tapes that piTelex plays from its read/ folder;\n"
       "one LTRS goes before them when the text starts with no shift, so that the\n"
       "far end prints no code in a shift it guesses. --decode and the window load\n"
       "a tape named .ls or .tape of any length: its first 32 codes, with a note of\n"
       "how many are left out; blank bytes (00) before the first code are skipped.\n"
       "--wru-id pitelex prints the line \"wru_id\": \"...\" for piTelex's telex.json,\n"
       "in its notation (< LTRS, > FIGS, @ WRU, % BELL, \\r CR, \\n LF) and without\n"
       "the work's leading shifts, CR and LF, as piTelex sends LTRS CR LF first;\n"
       "--wru-id wintlx prints WinTlx's answerback text with its \\r and \\n. A\n"
       "symbol that the program has no form for (DEGREES and the Italian % and ;,\n"
       "and in WinTlx's text WRU and BELL too) is named with its address and why,\n"
       "nothing is printed or written, and the exit status is 7.\n");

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
                         "sends another answerback")},
    {ExitSendsWork, N_("--verify: the chip read differs from the image, yet the teleprinter "
                       "prints the same from both on every receiver: they differ only in bits 7 "
                       "to 5, in bytes after the end, or in LTRS and FIGS, which print nothing")},
    {ExitNoPlan, N_("--plan: the chip can take the work in no way; nothing is written")},
    {ExitFindings, N_("--check: the checks find something, and --verify, when it is given, "
                      "gives 0")},
    {ExitCannotSay, N_("--wru-id: the program named cannot send a symbol of the work; "
                       "nothing is printed or written")},
};

const char* const UsageExamples =
    N_("Examples:\n"
       "  corvanecoder --type 'corvane zero' --output call.hex\n"
       "  corvanecoder --text '<^]CORVANE ZERO<^' --output call.bin\n"
       "  corvanecoder --decode call.bin\n"
       "  corvanecoder --decode call.bin --sheet call.pdf\n"
       "  corvanecoder --decode call.bin --verify chip-read.hex\n"
       "  corvanecoder --decode call.bin --verify used-chip.hex --plan burn.hex\n"
       "  corvanecoder --decode call.bin --tape call.ls --wru-id pitelex\n");

// A list of the help: each name at the left, and the descriptions in one
// column beside the widest name, wrapped at spaces to fit 80 columns.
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

}  // namespace

std::string Usage() {
    std::vector<HelpRow> options;
    for (const OptionRow& row : Rows) {
        std::string name = "  --" + std::string(row.name);
        if (row.value) name += std::string(" ") + _(row.value);
        options.push_back({name, _(row.help)});
    }
    std::vector<HelpRow> statuses;
    for (const ExitStatusDef& exit : ExitStatusTable)
        statuses.push_back({"  " + std::to_string(exit.status), _(exit.meaning)});
    return Synopsis() + _(UsageHead) + HelpList(options) + "\n" + _(UsageTail) + "\n" +
           _(UsageLine) + "\n" + _(UsagePlan) + "\n" + _(UsageWiring) + "\n" + _(UsageTelex) +
           "\n" + _(UsageFiles) + "\n" + _("Exit status:") + "\n" + HelpList(statuses) + "\n" +
           _(UsageExamples);
}

}  // namespace corvane::cli
