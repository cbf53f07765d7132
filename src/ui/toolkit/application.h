// Application start, the screen's scale from the design resolution, and the
// event loop.
#pragma once

#include <string>

#include "component.h"

namespace corvane::ui {

class Form;

// Takes the toolkit's own options (such as --display) out of argc/argv
// without opening a display; false with a message in `error` when one is
// wrong. Initialize then uses what they set.
bool TakeWindowOptions(int& argc, char**& argv, std::string& error);

// The help text of those options, as --help shows it.
std::string WindowOptionsHelp();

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

// Calls `call` once, as soon as `form` is on the screen (from the event
// loop, so it may open a modal window).
void WhenShown(Form& form, NotifyEvent call);

// Handles every event that is waiting, then returns.
void ProcessMessages();

// Ends the program at once with the given status; nothing is asked or saved.
[[noreturn]] void Terminate(int status);

}  // namespace corvane::ui
