#include "stream_name.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <string>

namespace corvane {

namespace {

// The number that `text` is whole, in decimal digits only.
std::optional<long> NumberOf(std::string_view text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    long number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// Takes `prefix` off the front of `text`; false when `text` does not start
// with it.
bool Take(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// The descriptor of "fd/N" that `rest` is.
std::optional<int> DescriptorIn(std::string_view rest) {
    if (!Take(rest, "fd/")) return std::nullopt;
    const auto number = NumberOf(rest);
    if (!number || *number > INT_MAX) return std::nullopt;
    return static_cast<int>(*number);
}

// The part of `rest` (after "/proc/") past this process's own folder:
// "self/", "thread-self/", "PID/" or "PID/task/TID/".
bool TakeOwnProcess(std::string_view& rest) {
    if (Take(rest, "self/") || Take(rest, "thread-self/")) return true;
    const auto slash = rest.find('/');
    if (slash == rest.npos || NumberOf(rest.substr(0, slash)) != getpid()) return false;
    rest.remove_prefix(slash + 1);
    if (!Take(rest, "task/")) return true;
    const auto end = rest.find('/');
    if (end == rest.npos || !NumberOf(rest.substr(0, end))) return false;
    rest.remove_prefix(end + 1);
    return true;
}

}  // namespace

std::optional<int> StreamOf(std::string_view name) {
    if (name == StandardInput) return STDIN_FILENO;
    if (name == StandardOutput) return STDOUT_FILENO;
    if (name == "/dev/stderr") return STDERR_FILENO;
    if (Take(name, "/dev/")) return DescriptorIn(name);
    if (Take(name, "/proc/") && TakeOwnProcess(name)) return DescriptorIn(name);
    return std::nullopt;
}

}  // namespace corvane
