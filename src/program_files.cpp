#include "program_files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "translation.h"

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

// The path with every link and "..", resolved; empty when it is not there.
std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string resolved = real;
    std::free(real);
    return resolved;
}

// The user a file belongs to, by name and number.
std::string UserOf(uid_t uid) {
    const std::string number = std::to_string(uid);
    const passwd* user = getpwuid(uid);
    return user ? std::string(user->pw_name) + " (" + number + ")" : number;
}

bool Trusted(uid_t owner) { return owner == 0 || owner == geteuid(); }

// Group and others may write.
bool WritableByOthers(const struct stat& s) { return (s.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// Why the module's file itself, open as `file`, may not be loaded; empty
// when it may.
std::string UntrustedFile(const struct stat& file) {
    if (!S_ISREG(file.st_mode)) return _("it is not a regular file");
    if (!Trusted(file.st_uid))
        return Filled(_("it belongs to user %s, who is neither root nor you"),
                      {UserOf(file.st_uid)});
    if (WritableByOthers(file)) return _("users other than its owner can write it");
    return {};
}

// Why the open file, of `size` bytes, is not a whole library of this
// machine's kind; empty when it is. The loader maps each segment of a
// library where its headers say: one that a cut file no longer holds is
// mapped past the file's end, and its first touch ends the program with a
// bus error, before dlopen can say anything.
std::string NotWhole(int file, off_t size) {
    ElfW(Ehdr) header;
    if (pread(file, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr)))
        return _("it is not a library of this program's kind");
    // The furthest byte that the headers ask the file to hold.
    std::uintmax_t needed = header.e_phoff + std::uintmax_t{header.e_phnum} * header.e_phentsize;
    if (header.e_shnum)
        needed =
            std::max(needed, header.e_shoff + std::uintmax_t{header.e_shnum} * header.e_shentsize);
    if (needed <= static_cast<std::uintmax_t>(size)) {
        for (int i = 0; i < header.e_phnum; ++i) {
            ElfW(Phdr) segment;
            if (pread(file, &segment, sizeof segment, header.e_phoff + i * sizeof segment) !=
                static_cast<ssize_t>(sizeof segment))
                return _("it is not a library of this program's kind");
            if (segment.p_type == PT_LOAD)
                needed = std::max(needed, std::uintmax_t{segment.p_offset} + segment.p_filesz);
        }
    }
    if (needed > static_cast<std::uintmax_t>(size))
        return Filled(_("it is cut short: it holds %1$s bytes, and its headers ask for %2$s"),
                      {std::to_string(size), std::to_string(needed)});
    return {};
}

// Opens and checks the module `file` (a real path) before anything in it
// runs; null with the reason in `error` when it may not be loaded.
void* CheckedOpen(const std::string& file, std::string& error) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0) error = std::strerror(errno);
    if (error.empty()) error = UntrustedFolder(std::filesystem::path(file).parent_path());
    if (error.empty()) error = UntrustedFile(status);
    if (error.empty()) error = NotWhole(descriptor, status.st_size);
    close(descriptor);
    if (!error.empty()) return nullptr;
    // The module binds its own references as it loads (it is linked with
    // -z now): one that does not fit fails here, with the reason, and not in
    // the middle of a command. The libraries it brings bind theirs lazily,
    // as in any program: binding all of GTK's at once was a third of the
    // window's start. It is loaded by its checked name, which only root or
    // the user can change, so that a debugger finds it.
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) error = dlerror();
    return module;
}

}  // namespace

std::string UntrustedFolder(const std::string& folder) {
    const std::filesystem::path real = RealPath(folder);
    if (real.empty()) return Filled(_("the folder %1$s: %2$s"), {folder, std::strerror(errno)});
    // From the folder itself up to the root; the first may not be sticky.
    bool first = true;
    for (auto at = real;; at = at.parent_path()) {
        struct stat status;
        if (stat(at.c_str(), &status) != 0)
            return Filled(_("the folder %1$s: %2$s"), {at.string(), std::strerror(errno)});
        if (!Trusted(status.st_uid))
            return Filled(_("the folder %1$s belongs to user %2$s, who is neither root nor you"),
                          {at.string(), UserOf(status.st_uid)});
        const bool sticky = (status.st_mode & S_ISVTX) != 0;
        if (WritableByOthers(status) && (first || !sticky))
            return Filled(_("users other than its owner can write in the folder %s"),
                          {at.string()});
        first = false;
        if (at == at.parent_path()) return {};
    }
}

std::string LocaleFolder(std::string& refusal) {
    const std::string folder = Beside(CORVANE_LOCALEDIR_FROM_BINDIR, CORVANE_LOCALEDIR).string();
    // A folder that is not there holds no catalogue to be wary of.
    std::error_code missing;
    if (!std::filesystem::exists(folder, missing)) return folder;
    const std::string why = UntrustedFolder(folder);
    if (why.empty()) return folder;
    refusal = Filled(_("the catalogues in %1$s are not read: %2$s"), {folder, why});
    return {};
}

namespace {

std::string ModuleFile(const char* name) {
    return (Beside(CORVANE_MODULEDIR_FROM_BINDIR, CORVANE_MODULEDIR) / name).string();
}

}  // namespace

std::string ModuleFailure(const char* name, const std::string& why) {
    const std::string file = ModuleFile(name), real = RealPath(file);
    return Filled(_("the module %1$s cannot be loaded: %2$s"), {real.empty() ? file : real, why});
}

void* ModuleSymbol(const char* name, const char* symbol, std::string& error) {
    const std::string file = ModuleFile(name);
    std::string why;
    void* address = nullptr;
    const std::string real = RealPath(file);
    void* module = real.empty() ? (why = std::strerror(errno), nullptr) : CheckedOpen(real, why);
    if (module) {
        // The version that the module states, before its entry is used: one
        // of another build of the program may take other arguments.
        const auto* version = static_cast<const char*>(dlsym(module, "corvane_module_version"));
        if (!version)
            why = _("it states no version of the program");
        else if (std::strcmp(version, CORVANE_VERSION) != 0)
            why = Filled(_("it belongs to version %1$s of the program, not to %2$s"),
                         {std::string(version, strnlen(version, 64)), CORVANE_VERSION});
        else if (!(address = dlsym(module, symbol)))
            why = Filled(_("it has no entry %s"), {symbol});
    }
    if (!address) error = ModuleFailure(name, why);
    return address;
}

}  // namespace corvane
