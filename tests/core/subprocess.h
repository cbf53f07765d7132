// Running programs from a test, and re-running the current test in another
// process (as another user, or inside a namespace).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {

struct ProgramResult {
    int exitCode = -1;   // 128 + signal number when killed by a signal
    std::string output;  // standard output and standard error together
};

// Runs argv[0] (searched on PATH) with the environment of the test plus
// `extraEnv` ("NAME=value" entries, replacing those of the same name) and
// waits for it.
ProgramResult RunProgram(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv = {});

// The test binary itself, as a real path that a child process can execute.
std::filesystem::path SelfExecutable();

// In a re-run child: the folder the parent prepared for it.
std::optional<std::filesystem::path> ChildFolder();

// Runs `prefix... executable --gtest_filter=<current test>` with the child
// folder named in the environment; the child's part of the test sees it
// through ChildFolder(). A zero exit code means every check there passed.
ProgramResult RerunThisTest(const std::vector<std::string>& prefix,
                            const std::filesystem::path& executable,
                            const std::filesystem::path& folder,
                            const std::vector<std::string>& extraEnv = {});

}  // namespace corvane::testing
