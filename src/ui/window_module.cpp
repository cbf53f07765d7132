// The window as the module that the program loads when the window opens
// (main.cpp): its side of the front end (front_end.h), on the toolkit.
#include <string>

#include "front_end.h"
#include "toolkit/application.h"
#include "ucoder.h"

// The window icon's PNG bytes (resources/CMakeLists.txt).
extern "C" const unsigned char corvane_window_icon_png[];
extern "C" const unsigned long corvane_window_icon_png_size;

namespace {

std::string OptionsHelp() { return corvane::ui::WindowOptionsHelp(); }

// The window is on its way: its fonts load while its options are taken.
bool TakeOptions(int& argc, char**& argv, std::string& error) {
    corvane::ui::StartLoadingFonts();
    return corvane::ui::TakeWindowOptions(argc, argv, error);
}

int Run(int argc, char** argv, const std::string* file) {
    corvane::ui::Initialize(argc, argv,
                            {.id = CORVANE_APP_ID,
                             .name = "CorvaneCoder",
                             .iconPng = {corvane_window_icon_png, corvane_window_icon_png_size}});
    corvane::TForm1 Form1;
    if (file) Form1.LoadAtStart(*file);
    corvane::ui::Run(Form1);
    return 0;
}

const corvane::cli::WindowMode Window{
    .optionsHelp = OptionsHelp, .takeOptions = TakeOptions, .run = Run};

}  // namespace

// The module's one entry, which the program looks up by name.
extern "C" [[gnu::visibility("default")]] const corvane::cli::WindowMode* corvane_window_mode() {
    return &Window;
}
