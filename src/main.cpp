// Start-up: the front end reads the command line and runs a command without
// a window, or starts the toolkit with scaling from the design resolution,
// makes the main window, loads the file named on the command line and runs
// the event loop until the main window is closed. The About and manual
// windows are built when Help first shows them.
#include <string>

#include "front_end.h"
#include "toolkit/application.h"
#include "ucoder.h"

namespace {

int RunWindow(int argc, char** argv, const std::string* file) {
    corvane::ui::Initialize(argc, argv);
    corvane::TForm1 Form1;
    if (file) Form1.LoadAtStart(*file);
    corvane::ui::Run(Form1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return corvane::cli::Main(argc, argv,
                              {.optionsHelp = corvane::ui::WindowOptionsHelp,
                               .takeOptions = corvane::ui::TakeWindowOptions,
                               .run = RunWindow});
}
