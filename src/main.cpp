// Start-up: the locale and the program's catalogues are taken up, then the
// front end reads the command line and runs a command without a window, or
// opens the window. The window's code, with GTK and all that it links, is the
// module window.so (ui/window_module.cpp), loaded only when the window opens
// or --help-gtk lists its options: the commands and --help start without it.
// Catalogues and modules are only read from a trusted place (program_files.h).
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
        const WindowMode* mode = entry ? entry() : nullptr;
        const bool whole = mode && mode->optionsHelp && mode->takeOptions && mode->run;
        if (entry && !whole)
            error = corvane::ModuleFailure("window.so", _("its entry gives nothing"));
        if (!whole) {
            const std::string message = corvane::Filled(_("cannot load the window: %s"), {error});
            std::fprintf(stderr, "corvanecoder: %s\n", message.c_str());
            std::exit(corvane::cli::ExitFileError);
        }
        return mode;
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
    std::string refusal;
    corvane::StartTranslation(corvane::LocaleFolder(refusal));
    if (!refusal.empty()) std::fprintf(stderr, "corvanecoder: %s\n", refusal.c_str());
    return corvane::cli::Main(argc, argv,
                              {.optionsHelp = OptionsHelp, .takeOptions = TakeOptions, .run = Run});
}
