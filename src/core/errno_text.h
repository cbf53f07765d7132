// The system's reason for a failed call, as the user reads it.
#pragma once

#include <cstring>
#include <string>

namespace corvane {

// What the error number `error` (an errno) means, in the user's language,
// such as "No such file or directory".
inline std::string ErrnoText(int error) { return std::strerror(error); }

}  // namespace corvane
