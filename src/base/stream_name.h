// The names that stand for a stream that the program was handed, such as
// its standard output, rather than for a file in a folder.
#pragma once

#include <optional>
#include <string_view>

namespace corvane {

// The name that writes to standard output instead of a file: the bytes go
// to the pipe, terminal or file that it is, as they are.
inline constexpr const char* StandardOutput = "/dev/stdout";

// The name that reads standard input instead of a file.
inline constexpr const char* StandardInput = "/dev/stdin";

// The descriptor that `name` stands for: 0, 1 and 2 for /dev/stdin,
// /dev/stdout and /dev/stderr, N for /dev/fd/N, /proc/self/fd/N,
// /proc/thread-self/fd/N and /proc/PID/fd/N (or /proc/PID/task/TID/fd/N)
// with this program's PID. Nothing for any other name, also for "-", whose
// stream depends on whether it is read or written.
std::optional<int> StreamOf(std::string_view name);

}  // namespace corvane
