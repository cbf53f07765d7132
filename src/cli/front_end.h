// The program's front end: it reads the command line and either runs a
// command without any window (build an image file, decode one, help,
// version) or hands over to the window. It knows nothing of the toolkit: the
// window side comes in as the three functions of WindowMode.
#pragma once

#include <string>

#include "exit_status.h"

namespace corvane::cli {

struct WindowMode {
    // The help of the toolkit's own options (such as --display) for
    // --help-gtk.
    std::string (*optionsHelp)();
    // Takes the toolkit's options out of argc/argv without opening a display;
    // false with a message in `error` when one of them is wrong.
    bool (*takeOptions)(int& argc, char**& argv, std::string& error);
    // Opens the main window, with `file` loaded unless it is null, and runs
    // it until it closes; gives the exit status.
    int (*run)(int argc, char** argv, const std::string* file);
};

// Runs the program as its command line asks; gives the exit status.
int Main(int argc, char** argv, const WindowMode& window);

}  // namespace corvane::cli
