// Application start, the screen's scale from the design resolution, and the
// event loop.
#pragma once

namespace corvane::ui {

class Form;

// Starts the toolkit and reads the screen's resolution once; from then on
// every form is scaled from the design resolution to it.
void Initialize(int& argc, char**& argv);

// The screen's resolution in pixels per inch, rounded; 96 when the screen
// does not tell.
int ScreenDpi();

// A design-resolution length in screen pixels.
int Scaled(int designPixels);

// Shows the main form and handles events until it is closed.
void Run(Form& mainForm);

// Handles every event that is waiting, then returns.
void ProcessMessages();

// Ends the program at once with the given status; nothing is asked or saved.
[[noreturn]] void Terminate(int status);

}  // namespace corvane::ui
