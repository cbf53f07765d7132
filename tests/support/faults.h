// The operating-system faults that tests stage: another user, who may not
// write where the test may, and a full disk. Each runs the current test again
// in a child set up for it; the child finds its folder through ChildFolder().
#pragma once

#include <filesystem>
#include <string>

#include "subprocess.h"

namespace corvane::test {

// Whether the test runs as root, who may write everywhere: only then does
// a fault of permissions need another user.
bool RunsAsRoot();

// The faults are staged by the script tests/support/stage-fault, which the
// end-to-end tests use too.

// Runs the current test again as the user nobody (the test must run as
// root). The build and the sanitizers' suppression files may lie where
// nobody cannot read, so the child runs copies of them from a folder of its
// own; `folder` (which nobody must be able to enter) is its working folder
// and its ChildFolder(), or that folder of its own when none is given.
RerunResult RerunAsNobody(const std::filesystem::path& folder = {});

// Runs the current test again in a user and mount namespace of its own with
// a fresh tmpfs of `size` (such as "16k") mounted on `folder`. Reported as
// skipped, with the reason, where the kernel forbids such namespaces.
RerunResult RerunOnSmallDisk(const std::filesystem::path& folder, const std::string& size);

}  // namespace corvane::test
