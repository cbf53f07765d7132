/*
 * Runs programs as child processes with their output collected through a pipe, and builds on that
 * to run the current GoogleTest test again in a child. A rerun goes through RunProgram like any
 * other command, and its verdict comes from the exit code together with the JSON report the child
 * leaves behind. One environment variable links the two sides: the parent sets it in the child's
 * environment, and the child reads it to learn that it is a rerun and which folder it was given.
 */
#include "subprocess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "sandbox.h"

extern char** environ;

namespace corvane::test {

namespace {

constexpr const char* ChildFolderVariable = "CORVANE_TEST_CHILD_FOLDER";

// The pointers borrow the strings' own buffers, so `strings` must outlive the result and stay
// unchanged while it is in use. The closing null is how the spawn call finds the end of argv and
// of the environment.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// What GoogleTest's JSON report (--gtest_output=json:FILE) says of a run:
// how many tests ran, how many failed, and each test's result (COMPLETED,
// SKIPPED, ...). A report that is missing or unreadable reads as no tests.
struct Report {
    int tests = 0;
    int failures = 0;
    std::vector<std::string> results;
};

// Picks the fields out with regular expressions instead of parsing the JSON. A file that cannot be
// opened gives empty text, so nothing matches and the zeros stay.
Report ReadReport(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    Report report;
    std::smatch m;
    // The whole run's counts come first, before those of each suite.
    if (std::regex_search(json, m, std::regex(R"re("tests": (\d+))re")))
        report.tests = std::stoi(m[1]);
    if (std::regex_search(json, m, std::regex(R"re("failures": (\d+))re")))
        report.failures = std::stoi(m[1]);
    const std::regex result(R"re("result": "(\w+)")re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), result);
         it != std::sregex_iterator(); ++it)
        report.results.push_back((*it)[1]);
    return report;
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv,
                         const std::optional<std::filesystem::path>& folder) {
    std::vector<std::string> args = argv;
    // The extra entries replace variables of the same name.
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The name keeps its "=", so an extra "PATH=/x" replaces "PATH=..." but not "PATHEXT=...".
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& extra : extraEnv) replaced = replaced || extra.starts_with(name);
        if (!replaced) env.push_back(entry);
    }
    auto argPointers = Pointers(args);
    auto envPointers = Pointers(env);

    ProgramResult result;
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program; the dup2 copies
    // on its standard output and error stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    if (folder) posix_spawn_file_actions_addchdir_np(&actions, folder->c_str());
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argPointers.data(),
                                     envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read loop below would never see the end of the
    // output.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        result.output = "cannot start " + args[0];
        return result;
    }
    char buffer[4096];
    // Reading comes before waitpid: a child that fills the pipe blocks until someone empties it,
    // so waiting first could hang both.
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // A child killed by SIGKILL (9) gives 137, as a shell reports it.
    if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    return result;
}

// The link is resolved here, in the test's process: followed later by a prefix command, it would
// name that command's own binary.
std::filesystem::path SelfExecutable() { return std::filesystem::read_symlink("/proc/self/exe"); }

RerunResult RerunThisTest(const Rerun& how) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> argv = how.prefix;
    argv.push_back(how.executable.string());
    argv.push_back(std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name());
    // The child may be another user: its report goes where anyone may write.
    const Sandbox reports;
    std::filesystem::permissions(reports.Path(), std::filesystem::perms::all);
    const std::filesystem::path report = reports.Path() / "child.json";
    argv.push_back("--gtest_output=json:" + report.string());
    std::vector<std::string> env = how.env;
    // Set even when the folder is empty, because IsRerun asks only whether the variable exists.
    env.push_back(std::string(ChildFolderVariable) + "=" + how.folder.string());
    std::optional<std::filesystem::path> folder;
    if (!how.folder.empty()) folder = how.folder;
    const ProgramResult run = RunProgram(argv, env, folder);

    RerunResult result;
    result.output = run.output;
    result.exitCode = run.exitCode;
    // A filter that matched nothing would pass without checking anything.
    const Report child = ReadReport(report);
    const bool one =
        run.exitCode == 0 && child.tests == 1 && child.failures == 0 && child.results.size() == 1;
    // `one` is tested first, which also guarantees that results[0] exists.
    result.skipped = one && child.results[0] == "SKIPPED";
    result.passed = one && child.results[0] == "COMPLETED";
    if (run.exitCode == 0 && !result.passed && !result.skipped)
        result.output += "\n(the child did not run exactly this one test)";
    return result;
}

bool IsRerun() { return std::getenv(ChildFolderVariable) != nullptr; }

std::filesystem::path ChildFolder() {
    const char* folder = std::getenv(ChildFolderVariable);
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

}  // namespace corvane::test
