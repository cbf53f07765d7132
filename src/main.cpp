// Start-up: the locale and the program's catalogues are taken up, then the
// front end reads the command line and runs a command without a window, or
// opens the window. The window's code, with GTK and all that it links, is the
// module window.so (ui/window_module.cpp), loaded only when the window opens
// or --help-gtk lists its options: the commands and --help start without it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front_end.h"
#include "program_files.h"
#include "translation.h"

namespace {

using corvane::cli::WindowMode;

// The window's module, loaded on first use; without it the program says why
// and ends, as it ends when it cannot open a display.
const WindowMode& Window() {
    static const WindowMode* window = [] {
        std::string error;
        using Entry = const WindowMode* (*)();
        const auto entry = reinterpret_cast<Entry>(
            corvane::ModuleSymbol("window.so", "corvane_window_mode", error));
        if (!entry) {
            const std::string message = corvane::Filled(_("cannot load the window: %s"), {error});
            std::fprintf(stderr, "corvanecoder: %s\n", message.c_str());
            std::exit(corvane::cli::ExitFileError);
        }
        return entry();
    }();
    return *window;
}

std::string OptionsHelp() { return Window().optionsHelp(); }

bool TakeOptions(int& argc, char**& argv, std::string& error) {
    return Window().takeOptions(argc, argv, error);
}

int Run(int argc, char** argv, const std::string* file) { return Window().run(argc, argv, file); }

}  // namespace

int main(int argc, char** argv) {
    corvane::StartTranslation(corvane::LocaleFolder());
    return corvane::cli::Main(argc, argv,
                              {.optionsHelp = OptionsHelp, .takeOptions = TakeOptions, .run = Run});
}
