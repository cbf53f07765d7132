// Start-up: the toolkit with scaling from the design resolution, the main
// window (with its hidden About and manual windows), then the event loop
// until the main window is closed.
#include "toolkit/application.h"
#include "ucoder.h"

int main(int argc, char** argv) {
    corvane::ui::Initialize(argc, argv);
    corvane::TForm1 Form1;
    corvane::ui::Run(Form1);
    return 0;
}
