// The shell's options: one table, one row an option, and all that the
// command line's reading takes from it. A row holds the option's name, the
// name of its value, its help, the option or options that it needs, those
// that it cannot go with, and whether its value is a file read or written.
// The synopsis and the list of --help, the reading of the command line, the
// "X needs Y" errors, the check that two options do not name one file, and
// the options of the commands all come from the rows. What an option does is
// the business of front_end.cpp, which asks for it by name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "exit_status.h"

namespace corvane::cli {

// What an option is on the command line.
enum class Role {
    Command,  // what the image comes from: one of them, with what it needs
    Option,   // goes with a command
    Info,     // prints about the program and ends, whatever else is given
};

// What an option's value names.
enum class FileUse { None, Reads, Writes };

struct OptionRow {
    const char* name;   // without "--"
    const char* value;  // the value's name for the help (N_), null for a flag
    const char* help;   // N_
    Role role = Role::Option;
    FileUse file = FileUse::None;
    // Prints a report on standard output, in the place of --decode's text
    // and dump.
    bool report = false;
    // Names, each without "--" and separated by spaces: one of `needs` must
    // be given with the option, and none of `excludes`.
    const char* needs = "";
    const char* excludes = "";
};

// Every option, in the order that --help lists them.
const std::vector<OptionRow>& OptionTable();

// The row of an option; throws std::logic_error for a name not in the table.
const OptionRow& RowOf(std::string_view name);

// The options that a command line gives, by name; a flag's value is empty.
// A file's "-" is already standard input (StandardInput) or standard output
// (StandardOutput) here.
class Options {
public:
    // Whether the option is given; throws std::logic_error for a name not in
    // the table, so that a misspelt name fails the first test that reaches it.
    bool Given(std::string_view name) const;
    // The option's value; null when it is not given.
    const std::string* Value(std::string_view name) const;
    // Whether any of the options given prints a report (OptionRow::report).
    bool AnyReport() const;

    // Sets the option's value: for the reading of the command line.
    void Set(std::string_view name, std::string value);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

struct UsageError {
    std::string message;
};

// A command line read through the table.
struct ParsedLine {
    Options options;
    std::vector<std::string> files;   // arguments that are not options
    std::vector<UsageError> unknown;  // options not in the table
    std::vector<UsageError> errors;   // options in the table, wrongly given
    bool anyOption = false;           // an option of the table is there
};

// The command line through getopt_long, as other GNU programs read theirs:
// "--name=VALUE" or "--name VALUE", an unambiguous abbreviation of a name,
// options and files in any order, and only files after "--".
ParsedLine Parse(int argc, char** argv);

// The line's options, once they are known to be right: throws the first
// UsageError that the table finds in the line (an unknown option, a stray
// file, two options that exclude each other, an option without what it needs,
// a file read under the name of a file written, two files written under one
// name), then that of a wrong value. A line that asks for an Info option is
// right whatever else it holds but a stray file.
CommandOptions CheckedCommandOptions(const ParsedLine& line);

// The text of --help: the synopsis, the options, the prose, the exit
// statuses and the examples.
std::string Usage();

}  // namespace corvane::cli
