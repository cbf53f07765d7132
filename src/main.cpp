// Start-up: the front end reads the command line and runs a command without
// a window, or starts the toolkit with scaling from the design resolution,
// makes the main window, loads the file named on the command line and runs
// the event loop until the main window is closed. The About and manual
// windows are built when Help first shows them. Before all of it, the
// locale and the program's catalogues are taken up.
#include <filesystem>
#include <string>

#include "front_end.h"
#include "toolkit/application.h"
#include "translation.h"
#include "ucoder.h"

namespace {

// The catalogues lie in the same place relative to the program in the build
// tree (build/src/corvanecoder, build/share/locale) as in an installed one
// (bin/corvanecoder, share/locale) under any prefix or DESTDIR, so that the
// tests run the program uninstalled. A program copied away from its tree
// reads them from the folder configured for the install.
std::string LocaleFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = program.parent_path() / CORVANE_LOCALEDIR_FROM_BINDIR;
        if (std::filesystem::is_directory(beside, error)) return beside.lexically_normal();
    }
    return CORVANE_LOCALEDIR;
}

// The window is on its way: its fonts load while its options are taken.
bool TakeWindowOptions(int& argc, char**& argv, std::string& error) {
    corvane::ui::StartLoadingFonts();
    return corvane::ui::TakeWindowOptions(argc, argv, error);
}

int RunWindow(int argc, char** argv, const std::string* file) {
    corvane::ui::Initialize(argc, argv,
                            {.id = CORVANE_APP_ID,
                             .name = "CorvaneCoder",
                             .iconResource = "/org/corvanecoder/CorvaneCoder/icon.png"});
    corvane::TForm1 Form1;
    if (file) Form1.LoadAtStart(*file);
    corvane::ui::Run(Form1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    corvane::StartTranslation(LocaleFolder());
    return corvane::cli::Main(argc, argv,
                              {.optionsHelp = corvane::ui::WindowOptionsHelp,
                               .takeOptions = TakeWindowOptions,
                               .run = RunWindow});
}
