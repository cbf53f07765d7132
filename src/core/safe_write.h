// Replacing a file without ever destroying the one it replaces.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The name that writes to standard output instead of a file: the bytes go
// to the pipe or terminal as they are, with no temporary file.
inline constexpr const char* StandardOutput = "/dev/stdout";

// Writes `content` to a temporary file in the target's folder, syncs it and
// renames it over the target. A symbolic link is followed, so the file it
// points to is updated, but as the kernel's fs.protected_symlinks does: in
// a sticky folder that everyone may write to, only a link of the folder's
// owner or of the one saving. A replaced file keeps its permission bits,
// and one that the user may not write is refused, as is a target that is no
// regular file. Before it, temporary files of this kind for the target that
// a killed save left, older than a minute, are removed. On any failure the
// old file is untouched, no temporary file is left, the result is false,
// errno tells why and `reason` (when given) says it for the user. Writing to
// StandardOutput writes the content there.
bool WriteFileSafely(const std::string& path, std::string_view content,
                     std::string* reason = nullptr);

}  // namespace corvane
