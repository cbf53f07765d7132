// Application start and the screen's scale from the design resolution.
#pragma once

#include <span>
#include <string>

#include "component.h"

namespace corvane::ui {

// Starts the font map, which reads the font configuration in a thread of
// its own, while GTK starts and the window is built.
void StartLoadingFonts();

// Takes the toolkit's own options (such as --display) out of argc/argv
// without opening a display; false with a message in `error` when one is
// wrong. Initialize then uses what they set.
bool TakeWindowOptions(int& argc, char**& argv, std::string& error);

// The help text of those options, as --help shows it.
std::string WindowOptionsHelp();

// How the desktop knows the program. Each one left empty keeps GTK's default.
struct Identity {
    // The desktop id (the desktop entry's name without ".desktop"): the
    // windows' class, and the application id on Wayland.
    const char* id = nullptr;
    // The name that the program's message boxes are titled with.
    const char* name = nullptr;
    // The windows' icon: a PNG picture built into the program.
    std::span<const unsigned char> iconPng;
};

// Starts the toolkit and reads the screen's resolution once; from then on
// every form is scaled from the design resolution to it. Every window then
// carries the identity's class and icon.
void Initialize(int& argc, char**& argv, const Identity& identity = {});

// A design-resolution length in screen pixels.
int Scaled(int designPixels);

// Ends the program at once with the given status; nothing is asked or saved.
[[noreturn]] void Terminate(int status);

}  // namespace corvane::ui
