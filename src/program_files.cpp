#include "program_files.h"

#include <dlfcn.h>

#include <filesystem>

namespace corvane {

namespace {

// The folder `fromBindir` from the program's own folder when it is there,
// otherwise `configured`.
std::filesystem::path Beside(const char* fromBindir, const char* configured) {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto beside = program.parent_path() / fromBindir;
        if (std::filesystem::is_directory(beside, error)) return beside.lexically_normal();
    }
    return configured;
}

}  // namespace

std::string LocaleFolder() { return Beside(CORVANE_LOCALEDIR_FROM_BINDIR, CORVANE_LOCALEDIR); }

void* ModuleSymbol(const char* name, const char* symbol, std::string& error) {
    const auto file = Beside(CORVANE_MODULEDIR_FROM_BINDIR, CORVANE_MODULEDIR) / name;
    // The module binds its own references as it loads (it is linked with
    // -z now): one that does not fit fails here, with the reason, and not in
    // the middle of a command. The libraries it brings
    // bind theirs lazily, as in any program: binding all of GTK's at once
    // was a third of the window's start.
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    void* address = module ? dlsym(module, symbol) : nullptr;
    if (!address) error = dlerror();
    return address;
}

}  // namespace corvane
