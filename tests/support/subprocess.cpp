#include "subprocess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace corvane::test {

namespace {

constexpr const char* ChildFolderVariable = "CORVANE_TEST_CHILD_FOLDER";

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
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
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& extra : extraEnv) replaced = replaced || extra.starts_with(name);
        if (!replaced) env.push_back(entry);
    }
    auto argPointers = Pointers(args);
    auto envPointers = Pointers(env);

    ProgramResult result;
    int pipeFds[2];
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
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        result.output = "cannot start " + args[0];
        return result;
    }
    char buffer[4096];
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
    if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    return result;
}

std::filesystem::path SelfExecutable() { return std::filesystem::read_symlink("/proc/self/exe"); }

RerunResult RerunThisTest(const Rerun& how) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> argv = how.prefix;
    argv.push_back(how.executable.string());
    argv.push_back(std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name());
    std::vector<std::string> env = how.env;
    env.push_back(std::string(ChildFolderVariable) + "=" + how.folder.string());
    std::optional<std::filesystem::path> folder;
    if (!how.folder.empty()) folder = how.folder;
    const ProgramResult run = RunProgram(argv, env, folder);

    RerunResult result;
    result.output = run.output;
    result.skipped =
        run.exitCode == 0 && run.output.find("[  SKIPPED ] 1 test") != std::string::npos;
    // A filter that matched nothing would pass without checking anything.
    result.passed =
        run.exitCode == 0 && run.output.find("[  PASSED  ] 1 test.") != std::string::npos;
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
