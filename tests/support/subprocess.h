// Running programs from a test, and running the current test again in a
// child process that is set up differently (as another user, inside a
// namespace, with other environment variables).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

struct ProgramResult {
    int exitCode = -1;   // 128 + signal number when killed by a signal
    std::string output;  // standard output and standard error together
};

// Runs argv[0] (searched on PATH) with the environment of the test plus
// `extraEnv` ("NAME=value" entries, replacing those of the same name), in
// `folder` when one is given, and waits for it.
ProgramResult RunProgram(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv = {},
                         const std::optional<std::filesystem::path>& folder = std::nullopt);

// The test binary itself, as a real path that a child process can execute.
std::filesystem::path SelfExecutable();

// How to run the current test again.
struct Rerun {
    std::vector<std::string> prefix = {};  // a command that runs the rest, such as setpriv
    std::filesystem::path executable = SelfExecutable();
    std::filesystem::path folder;  // the child's ChildFolder() and working folder
    std::vector<std::string> env;  // "NAME=value" entries added for the child
};

struct RerunResult {
    bool passed = false;
    bool skipped = false;
    int exitCode = -1;
    std::string output = {};  // the child's standard output and error
};

// Runs `prefix... executable --gtest_filter=<current test>`. The child knows
// itself by IsRerun() and finds the folder through ChildFolder(). It passed
// when it ran exactly this one test and every check there passed.
RerunResult RerunThisTest(const Rerun& how);

// Whether this process is a child started by RerunThisTest.
bool IsRerun();
// In such a child: the folder the parent prepared for it.
std::filesystem::path ChildFolder();

// A test run again in a child passes when the child passes, and is skipped
// (with the child's reason) when the child skipped it.
#define EXPECT_RERUN_PASSES(result)                                             \
    do {                                                                        \
        const ::corvane::test::RerunResult rerun_ = (result);                   \
        if (rerun_.skipped) GTEST_SKIP() << rerun_.output;                      \
        EXPECT_TRUE(rerun_.passed) << "the test run again:\n" << rerun_.output; \
    } while (false)

}  // namespace corvane::test
