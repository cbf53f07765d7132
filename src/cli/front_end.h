// The program's front end: it reads the command line and either runs a
// command without any window (build an image file, decode one, help,
// version) or hands over to the window. It knows nothing of the toolkit: the
// window side comes in as the three functions of WindowMode.
#pragma once

#include <string>

namespace corvane::cli {

struct WindowMode {
    // The help of the toolkit's own options (such as --display) for --help.
    std::string (*optionsHelp)();
    // Takes the toolkit's options out of argc/argv without opening a display;
    // false with a message in `error` when one of them is wrong.
    bool (*takeOptions)(int& argc, char**& argv, std::string& error);
    // Opens the main window, with `file` loaded unless it is null, and runs
    // it until it closes; gives the exit status.
    int (*run)(int argc, char** argv, const std::string* file);
};

// Exit statuses of the commands.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFileError = 1;
inline constexpr int ExitUsageError = 2;
inline constexpr int ExitChipDiffers = 3;  // --verify: the chip read is not the work's image
// --verify: it differs only where the teleprinter does not read or send, so
// the teleprinter sends the work's answerback.
inline constexpr int ExitSendsWork = 4;
// --check found something.
inline constexpr int ExitFindings = 3;
// --plan: the chip read cannot take the work in any way; nothing is written.
inline constexpr int ExitNoPlan = 5;

// Runs the program as its command line asks; gives the exit status.
int Main(int argc, char** argv, const WindowMode& window);

}  // namespace corvane::cli
