// Real folders and files for tests: a temporary folder that removes itself,
// tables of file cases, and small readers and writers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cases.h"

namespace corvane::test {

// A fresh folder under the temporary directory, removed with everything in
// it (read-only folders too) when the object goes.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A fixture that gives every test its own sandbox.
class SandboxTest : public ::testing::Test {
protected:
    Sandbox sandbox_;
};

// A case that prepares files in the sandbox and gives the path to work on.
struct FileCase {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
};

inline void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class FileCaseTest : public SandboxTest, public ::testing::WithParamInterface<FileCase> {};

// Runs the test with `folder` as the working directory.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path old_;
};

// The names in a folder, sorted (hidden ones included); empty when it
// cannot be read.
std::vector<std::string> Entries(const std::filesystem::path& folder);

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Creates or truncates a file with exactly `content`.
void WriteFile(const std::filesystem::path& path, std::string_view content);

}  // namespace corvane::test
