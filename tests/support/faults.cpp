#include "faults.h"

#include <unistd.h>

namespace corvane::test {

namespace fs = std::filesystem;

namespace {

// The script that stages each fault, for these tests and the end-to-end
// scripts alike.
constexpr const char* StageFault = CORVANE_STAGE_FAULT;
constexpr int Skipped = 77;  // its status where the machine cannot stage the fault

RerunResult Staged(Rerun how) {
    RerunResult result = RerunThisTest(how);
    if (result.exitCode == Skipped) {
        result.skipped = true;
        result.passed = false;
    }
    return result;
}

}  // namespace

bool RunsAsRoot() { return geteuid() == 0; }

RerunResult RerunAsNobody(const fs::path& folder) {
    Rerun how;
    how.prefix = {StageFault, "as-nobody", "--copy", SelfExecutable().string()};
    if (!folder.empty()) how.prefix.insert(how.prefix.end(), {"--in", folder.string()});
    how.prefix.push_back("--");
    how.executable = "staged:" + SelfExecutable().filename().string();
    how.folder = folder;
    return Staged(how);
}

RerunResult RerunOnSmallDisk(const fs::path& folder, const std::string& size) {
    Rerun how;
    how.prefix = {StageFault, "small-disk", size, folder.string(), "--"};
    how.folder = folder;
    return Staged(how);
}

}  // namespace corvane::test
