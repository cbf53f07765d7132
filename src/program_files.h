// Where the program finds its own files: its catalogues, and the modules that
// it loads only when a command needs them (the window, the sheet's drawing,
// the sound), so that the others start without the libraries those link.
// They lie at the same place relative to the program in the build tree
// (build/src/corvanecoder) as in an install under any prefix or DESTDIR
// (bin/corvanecoder), so that the tests run the program uninstalled; a
// program copied away from its tree looks in the folders configured for the
// install.
//
// Code and catalogues are only read from a trusted place: a folder chain of
// root's or the user's, that no one else can write. A sticky folder such as
// /tmp may stand in the chain above a folder of root's or the user's, since
// there no one else can replace that folder. A relative path is only as safe
// as the folders above it: a copy of the program in /tmp/x/ would otherwise
// load what anyone put in /tmp/lib/.
#pragma once

#include <string>

namespace corvane {

// The folder of the catalogues (LANG/LC_MESSAGES/corvanecoder.mo); empty,
// with the reason in `refusal` (naming the folder), when it is not trusted.
std::string LocaleFolder(std::string& refusal);

// Why the folder `folder`, and those above it, may not be trusted to hold
// the program's files; empty when they may.
std::string UntrustedFolder(const std::string& folder);

// The address of `symbol` in the program's module `name` (such as
// "window.so"), which is loaded on first use and stays; null, with the reason
// in `error` (naming the module), when the module or the symbol cannot be
// had. Before anything in it runs, the module must lie in a trusted place
// and be whole; before its symbol is used, it must state this program's
// version.
void* ModuleSymbol(const char* name, const char* symbol, std::string& error);

// The entry `symbol` of the module `name`, a function of type `Function`
// (ModuleSymbol): null, with the reason in `error`, when it cannot be had.
template <typename Function>
struct ModuleEntry {
    ModuleEntry(const char* name, const char* symbol)
        : function(reinterpret_cast<Function>(ModuleSymbol(name, symbol, error))) {}
    std::string error;
    Function function;
};

// The message that the module `name` cannot be had, for the reason `why`:
// for an entry that gives what cannot be used.
std::string ModuleFailure(const char* name, const std::string& why);

}  // namespace corvane
