// The checks that the table of options makes of a command line, as a table of
// command lines and the error that each gives (none: the line is right); and
// the parts of --help that come from the table.
#include "options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "image_file.h"
#include "safe_write.h"

namespace corvane::cli {
namespace {

// The line's error, or "" when it is right.
std::string ErrorOf(std::vector<std::string> args) {
    // The program's name goes in first, as in a real argv, and before any pointer is taken: an
    // insertion may move the strings and leave the pointers in argv dangling.
    args.insert(args.begin(), "corvanecoder");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    try {
        // Both steps stand in the try, so that an error in reading the line and one in what its
        // options need come back the same way. The result is dropped, since what matters is
        // whether a UsageError is thrown; an exception of another type fails the test.
        CheckedCommandOptions(Parse(static_cast<int>(argv.size()), argv.data()));
        return "";
    } catch (const UsageError& error) {
        return error.message;
    }
}

// One row of the table: the arguments without the program's name, and the whole error text, which
// must match to the letter.
struct LineCase {
    std::vector<std::string> args;
    std::string error;
};

// The paths here name no file, and the checks open none but to compare two.
const LineCase LineCases[] = {
    // Right lines.
    {{"--type", "q", "--output", "a.bin"}, ""},
    {{"--type", "q", "--check"}, ""},
    {{"--text", "]Q", "--wav", "a.wav", "--baud", "45.45", "--tones", "high"}, ""},
    {{"--decode", "a.bin"}, ""},
    {{"--decode", "a.bin", "--verify", "b.bin", "--plan", "p.bin", "--blank", "1"}, ""},
    {{"--type", "1 2", "--figs-after-space", "--sheet", "a.pdf"}, ""},
    {{"--help", "--plan", "p.bin"}, ""},  // --help is right whatever else is given
    {{"--help-gtk"}, ""},
    {{"--version", "--output", "a.bin"}, ""},
    {{"--type", "q", "--output", "a.bin", "--sheet", "d/a.bin"}, ""},
    // A command, and only one.
    {{"--type", "q", "--text", "]Q", "--output", "a.bin"},
     "give only one of --type, --text and --decode"},
    {{"--text", "]Q", "--decode", "a.bin"}, "give only one of --type, --text and --decode"},
    {{"--output", "a.bin"}, "--output needs --type or --text"},
    {{"--decode", "a.bin", "--output", "b.bin"}, "--output needs --type or --text"},
    {{"--sheet", "a.pdf"}, "--sheet needs --type, --text or --decode"},
    {{"--check"}, "--check needs --type, --text or --decode"},
    {{"--wav", "a.wav"}, "--wav needs --type, --text or --decode"},
    // Through what an option needs: --plan needs --verify, which needs a command.
    {{"--plan", "p.bin"}, "--plan needs --type, --text or --decode"},
    {{"--blank", "1"}, "--blank needs --type, --text or --decode"},
    {{"--baud", "50"}, "--baud needs --type, --text or --decode"},
    {{"--figs-after-space", "--wav", "a.wav"}, "--figs-after-space needs --type"},
    {{"--text", "]Q", "--output", "a.bin", "--figs-after-space"},
     "--figs-after-space needs --type"},
    // What a command needs, and what an option needs besides a command.
    {{"--type", "q"},
     "--type needs --output FILE, --sheet FILE, --wav FILE, --tape FILE, --check, --wru-id "
     "PROGRAM or --verify READ"},
    {{"--text", "]Q", "--plan", "p.bin"}, "--plan needs --verify READ"},
    {{"--type", "q", "--verify", "c.bin", "--blank", "1"}, "--blank needs --plan FILE"},
    {{"--type", "q", "--check", "--tones", "high"}, "--tones needs --wav FILE"},
    {{"--type", "q", "--output", "a.bin", "--baud", "45.45"}, "--baud needs --wav FILE"},
    // Values.
    {{"--type", "q", "--verify", "c.bin", "--plan", "p.bin", "--blank", "2"},
     "--blank: '2' is not 0 or 1"},
    {{"--type", "q", "--wav", "a.wav", "--baud", "75"}, "--baud: '75' is not 50 or 45.45"},
    // One file written twice, standard input read twice.
    {{"--type", "q", "--output", "a.bin", "--sheet", "a.bin"},
     "--output and --sheet would write the same file"},
    {{"--type", "q", "--output", "b.hex", "--wav", "./b.hex"},
     "--output and --wav would write the same file"},
    {{"--type", "q", "--verify", "c.bin", "--output", "o.bin", "--plan", "o.bin"},
     "--output and --plan would write the same file"},
    {{"--type", "q", "--sheet", "-", "--wav", "/dev/stdout"},
     "--sheet and --wav would write the same file"},
    {{"--decode", "-", "--verify", "/dev/stdin"},
     "--decode and --verify cannot both read standard input"},
    // The reading itself.
    {{"--type", "q", "--type", "z", "--output", "a.bin"}, "option '--type' given twice"},
    {{"--type", "q", "--check=yes"}, "option '--check' takes no value"},
    {{"--t", "q"},
     "option '--t' is ambiguous; possibilities: '--type' '--text' '--tones' '--tape'"},
    {{"--help", "extra"}, "unexpected argument 'extra' (a file to open goes without options)"},
};

TEST(OptionTable, EachLineGivesItsError) {
    for (const LineCase& line : LineCases) {
        // The command line for the failure message. Arguments are joined by spaces without quotes,
        // so the keys "1 2" show as two words.
        std::string shown;
        for (const std::string& arg : line.args) shown += " " + arg;
        EXPECT_EQ(ErrorOf(line.args), line.error) << "corvanecoder" << shown;
    }
}

// Prepares argv as ErrorOf does but stops after Parse: the checks of what an option needs are not
// run, and an error goes out to the test. The argument strings end with this call, so the result
// must not point into them.
ParsedLine Parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "corvanecoder");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return Parse(static_cast<int>(argv.size()), argv.data());
}

// A lone "-" becomes the name of a standard stream, and which one depends on whether the option
// reads or writes its file. "./-" stays as given, which leaves a way to name a file called "-",
// and --type takes keys and not a path, so its "-" is just that key.
TEST(OptionTable, DashIsStandardInputForAReadAndStandardOutputForAWrite) {
    const Options o = Parsed({"--decode", "-", "--sheet", "-", "--wav", "./-"}).options;
    EXPECT_EQ(*o.Value("decode"), StandardInput);
    EXPECT_EQ(*o.Value("sheet"), StandardOutput);
    EXPECT_EQ(*o.Value("wav"), "./-");
    EXPECT_EQ(*Parsed({"--type", "-", "--output", "a"}).options.Value("type"), "-");
}

TEST(OptionTable, ReportsAreTheOptionsThatTakeTheDecodesPlace) {
    EXPECT_FALSE(Parsed({"--decode", "a", "--sheet", "b"}).options.AnyReport());
    EXPECT_TRUE(Parsed({"--decode", "a", "--check"}).options.AnyReport());
    EXPECT_TRUE(Parsed({"--decode", "a", "--verify", "b"}).options.AnyReport());
}

// Options are asked for by strings, which the compiler cannot check. Here o holds no option, so
// the throw comes from the name itself; it is a logic_error because the mistake is the program's
// and not the user's.
TEST(OptionTable, AMisspeltNameFailsAtOnce) {
    const Options o;
    EXPECT_THROW((void)o.Given("chek"), std::logic_error);
    EXPECT_THROW((void)RowOf("outptu"), std::logic_error);
}

TEST(OptionTable, EveryNameThatARowListsIsARow) {
    // A list is names with one space between them, or "" when there are none; it must not be null,
    // since a string_view is made from it.
    for (const OptionRow& row : OptionTable())
        for (const char* list : {row.needs, row.excludes})
            for (std::string_view rest = list; !rest.empty();) {
                // Takes one name off the front at a time. For "wav tape" end is 3 and 4 characters
                // go; then find gives npos, which min turns into the size, 4, and the second min
                // keeps the removal from passing the end.
                const auto end = std::min(rest.find(' '), rest.size());
                EXPECT_NO_THROW((void)RowOf(rest.substr(0, end))) << row.name << ": " << list;
                rest.remove_prefix(std::min(end + 1, rest.size()));
            }
}

// The help names each option of the table, with its value, and says what
// --type and --text need as the table does.
TEST(OptionTable, TheHelpSaysWhatTheTableHolds) {
    const std::string help = Usage();
    for (const OptionRow& row : OptionTable()) {
        // With the line break and the indent in front, the name is sought at the head of an entry
        // and not inside a sentence; the space added in the search keeps --help from matching
        // --help-gtk.
        std::string name = "\n  --" + std::string(row.name);
        if (row.value) name += std::string(" ") + row.value;
        EXPECT_NE(help.find(name + " "), std::string::npos) << name;
    }
    // Line breaks become single spaces, so that the sentence is found wherever the help wraps it,
    // provided the next line is not indented.
    std::string flat = help;
    for (char& c : flat)
        if (c == '\n') c = ' ';
    // Builds the sentence from the table: a comma follows each name but the last, which gets a
    // space, so the help's list must end there too.
    std::string needs = "--type and --text need";
    for (std::string_view rest = RowOf("type").needs; !rest.empty();) {
        const auto end = std::min(rest.find(' '), rest.size());
        needs += " --" + std::string(rest.substr(0, end)) + (end < rest.size() ? "," : " ");
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    EXPECT_NE(flat.find(needs), std::string::npos) << needs;
    // The sentence was built from what --type needs, so --text must need the same for it to hold;
    // through string_view the lists are compared by their characters and not by address.
    EXPECT_EQ(RowOf("text").needs, std::string_view(RowOf("type").needs));
}

// The synopsis: one line group a command, with what goes with it.
TEST(OptionTable, TheSynopsisComesFromTheTable) {
    // The brackets nest as the needs do: --blank inside --plan inside --verify. The comparison
    // covers the text before the first "Prepares"; without that word find gives npos and the whole
    // help is compared, which fails.
    const std::string help = Usage();
    EXPECT_EQ(help.substr(0, help.find("Prepares")),
              "Usage: corvanecoder [FILE]\n"
              "       corvanecoder --type KEYS [--figs-after-space] [--wiring WIRING]\n"
              "                    [--code-table TABLE] [--output FILE] [--sheet FILE]\n"
              "                    [--wav FILE [--baud RATE] [--tones TONES]] [--tape FILE]\n"
              "                    [--check] [--wru-id PROGRAM]\n"
              "                    [--verify READ [--plan FILE [--blank BITS]]]\n"
              "       corvanecoder --text SYMBOLS [--wiring WIRING] [--code-table TABLE]\n"
              "                    [--output FILE] [--sheet FILE]\n"
              "                    [--wav FILE [--baud RATE] [--tones TONES]] [--tape FILE]\n"
              "                    [--check] [--wru-id PROGRAM]\n"
              "                    [--verify READ [--plan FILE [--blank BITS]]]\n"
              "       corvanecoder --decode FILE [--wiring WIRING] [--code-table TABLE]\n"
              "                    [--sheet FILE] [--wav FILE [--baud RATE] [--tones TONES]]\n"
              "                    [--tape FILE]\n"
              "                    [--check] [--wru-id PROGRAM]\n"
              "                    [--verify READ [--plan FILE [--blank BITS]]]\n"
              "       corvanecoder --help | --help-gtk | --version\n");
}

}  // namespace
}  // namespace corvane::cli
