// The expected texts of reports, in files under tests/expected: a test
// compares what the code gives with one, and a run with
// CORVANE_REGENERATE_EXPECTED=1 in the environment writes the file afresh
// from what the code gives (`make expected`), so that an intended change
// shows as the diff of the file.
#pragma once

#include <string>

namespace corvane::test {

// The text of tests/expected/`name`; when regenerating, `actual` written
// there first. A file that is not there reads as a note that says so.
std::string ExpectedText(const std::string& name, const std::string& actual);

}  // namespace corvane::test
