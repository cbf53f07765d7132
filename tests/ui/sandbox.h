// Real folders and files for tests, and re-running the current test in a
// child process set up differently (as another user, with a full disk).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::test {

// A fresh folder under the temporary directory, removed with everything in
// it (read-only folders too) when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

// Runs the test with `folder` as the working directory.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::string old_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
// The names in a folder, sorted.
std::vector<std::string> FileNames(const std::string& folder);

// Whether this process is a child started by RerunThisTest.
bool IsRerun();

struct RerunResult {
    bool passed = false;
    bool skipped = false;
    std::string output;  // the child's standard output and error
};

// Runs the current test again in a child: `command` (such as a setpriv call
// that drops privileges) followed by this test binary, filtered to this test,
// with `environment` added. The child knows itself by IsRerun.
RerunResult RerunThisTest(const std::vector<std::string>& command,
                          const std::vector<std::pair<std::string, std::string>>& environment = {});

// A test run again in a child passes when the child passes; it is skipped when
// the child skipped it.
#define EXPECT_RERUN_PASSES(result)                                             \
    do {                                                                        \
        const ::corvane::test::RerunResult rerun_ = (result);                   \
        if (rerun_.skipped) GTEST_SKIP() << rerun_.output;                      \
        EXPECT_TRUE(rerun_.passed) << "the test run again:\n" << rerun_.output; \
    } while (false)

}  // namespace corvane::test
