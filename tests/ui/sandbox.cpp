/*
 * Gives a test control over real process and disk state: scratch folders, the current directory,
 * whole files as bytes, and a second run of the test itself. The objects that change folders undo
 * it in their destructors, which collect error codes instead of letting a failed cleanup throw. A
 * rerun starts this same binary, filtered to one test and marked by an environment variable. The
 * child finds the mark through IsRerun; the parent judges the child by its exit status together
 * with the report it printed.
 */
#include "sandbox.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvane::test {

namespace fs = std::filesystem;

namespace {
constexpr const char* RerunVariable = "CORVANE_TEST_RERUN";
}

TempFolder::TempFolder() {
    gchar* made = g_dir_make_tmp("corvane-test-XXXXXX", nullptr);
    if (!made) throw std::runtime_error("cannot make a temporary folder");
    path_ = made;
    g_free(made);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A folder that a test made read-only must become writable to be emptied.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator enters a folder only when it is incremented, so the permissions added in the
    // body come in time for the descent into that folder.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Changing permissions follows links, so a link to a folder is passed over; otherwise a
        // folder outside this one would be changed.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

WorkingDirectory::WorkingDirectory(const std::string& folder) : old_(fs::current_path()) {
    fs::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ignored;
    fs::current_path(old_, ignored);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed here because the destructor would swallow a late write error, such as a full disk. A
    // failed open ends here too, as the stream has already failed.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsRerun() { return g_getenv(RerunVariable) != nullptr; }

RerunResult RerunThisTest(const std::vector<std::string>& command,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> args = command;
    args.push_back(fs::read_symlink("/proc/self/exe"));
    args.push_back(std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name());
    // These pointers lead into the strings of args, so args must not change from here until the
    // child has ended.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    gchar** env = g_get_environ();
    env = g_environ_setenv(env, RerunVariable, "1", TRUE);
    for (const auto& [name, value] : environment)
        env = g_environ_setenv(env, name.c_str(), value.c_str(), TRUE);

    gchar* out = nullptr;
    gchar* err = nullptr;
    gint status = 0;
    GError* error = nullptr;
    RerunResult result;
    if (!g_spawn_sync(nullptr, argv.data(), env, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err,
                      &status, &error)) {
        result.output = std::string("cannot start: ") + error->message;
        g_error_free(error);
    } else {
        result.output = std::string(out) + err;
        result.skipped = result.output.find("[  SKIPPED ]") != std::string::npos;
        // The count matters: a run that skipped its test, or whose filter matched none, can also
        // exit with 0, but reports 0 tests passed.
        result.passed = g_spawn_check_wait_status(status, nullptr) &&
                        result.output.find("[  PASSED  ] 1 test.") != std::string::npos;
    }
    g_free(out);
    g_free(err);
    g_strfreev(env);
    return result;
}

}  // namespace corvane::test
