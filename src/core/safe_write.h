// Replacing a file without ever destroying the one it replaces.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Writes `content` to a temporary file in the target's folder, syncs it and
// renames it over the target. A symbolic link is followed, so the file it
// points to is updated; a replaced file keeps its permission bits, and one
// that the user may not write is refused. On any failure the old file is
// untouched, no temporary file is left, the result is false and errno
// tells why.
bool WriteFileSafely(const std::string& path, std::string_view content);

}  // namespace corvane
