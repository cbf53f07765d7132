// The shell's sheet: its WriteSheetPdf (sheet_page.h) loads the drawing,
// with Cairo, Pango and the fonts, as the module sheet.so when it is first
// called, so that the other commands start without those libraries.
#pragma once

#include <string>

namespace corvane::sheet {

// Loads the drawing's module, once: false, with the reason in `error`
// (naming the module), when it cannot be had. WriteSheetPdf loads it too;
// this tells a module at fault from a sheet that cannot be written.
bool LoadSheetDrawing(std::string& error);

}  // namespace corvane::sheet
