#include "faults.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "sandbox.h"

namespace corvane::test {

namespace fs = std::filesystem;

namespace {

// Copies the files named by "suppressions=PATH" in a sanitizer's options
// into `stage`, and gives the options naming the copies.
std::string WithStagedSuppressions(const std::string& options, const fs::path& stage,
                                   const std::string& sanitizer) {
    std::istringstream parts(options);
    std::string part, result;
    while (std::getline(parts, part, ':')) {
        constexpr std::string_view key = "suppressions=";
        if (part.starts_with(key)) {
            const fs::path copy = stage / (sanitizer + ".supp");
            fs::copy_file(part.substr(key.size()), copy, fs::copy_options::overwrite_existing);
            fs::permissions(copy,
                            fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
            part = std::string(key) + copy.string();
        }
        result += (result.empty() ? "" : ":") + part;
    }
    return result;
}

}  // namespace

bool RunsAsRoot() { return geteuid() == 0; }

RerunResult RerunAsNobody(const fs::path& folder) {
    const Sandbox stage;
    fs::permissions(stage.Path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    Rerun how;
    how.prefix = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    how.executable = stage.Path() / SelfExecutable().filename();
    how.folder = folder.empty() ? stage.Path() : folder;
    fs::copy_file(SelfExecutable(), how.executable);
    for (const std::string sanitizer : {"ASAN", "LSAN", "UBSAN"}) {
        const std::string name = sanitizer + "_OPTIONS";
        if (const char* options = std::getenv(name.c_str()))
            how.env.push_back(name + "=" +
                              WithStagedSuppressions(options, stage.Path(), sanitizer));
    }
    return RerunThisTest(how);
}

RerunResult RerunOnSmallDisk(const fs::path& folder, const std::string& size) {
    const std::string mount = "mount -t tmpfs -o size=" + size + " tmpfs \"$1\"";
    const ProgramResult probe = RunProgram({"unshare", "-rm", "sh", "-c", mount, "sh", folder});
    if (probe.exitCode != 0) {
        return {.passed = false,
                .skipped = true,
                .output =
                    "this machine forbids a tmpfs in a user and mount namespace "
                    "(unshare -rm): " +
                    probe.output};
    }
    Rerun how;
    how.prefix = {"unshare", "-rm", "sh", "-c", mount + " && shift && exec \"$@\"", "sh", folder};
    how.folder = folder;
    return RerunThisTest(how);
}

}  // namespace corvane::test
