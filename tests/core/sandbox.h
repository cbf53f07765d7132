// A temporary folder for tests that touch real files; it removes itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace corvane::testing {

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path operator/(const std::string& name) const { return root_ / name; }

private:
    std::filesystem::path root_;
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

// The names in a folder, sorted (hidden ones included).
std::vector<std::string> Entries(const std::filesystem::path& folder);

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Creates or truncates a file with exactly `content`.
void WriteFile(const std::filesystem::path& path, const std::string& content);

}  // namespace corvane::testing
