// Where the program finds its own files: its catalogues, and the modules that
// it loads only when a command needs them (the window, the sheet's drawing),
// so that the others start without the libraries those link. They lie at the
// same place relative to the program in the build tree (build/src/corvanecoder)
// as in an install under any prefix or DESTDIR (bin/corvanecoder), so that the
// tests run the program uninstalled; a program copied away from its tree looks
// in the folders configured for the install.
#pragma once

#include <string>

namespace corvane {

// The folder of the catalogues (LANG/LC_MESSAGES/corvanecoder.mo).
std::string LocaleFolder();

// The address of `symbol` in the program's module `name` (such as
// "window.so"), which is loaded on first use and stays; null, with the reason
// in `error`, when the module or the symbol cannot be had.
void* ModuleSymbol(const char* name, const char* symbol, std::string& error);

}  // namespace corvane
