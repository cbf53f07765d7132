// Replacing a file without ever destroying the one it replaces.
#pragma once

#include <string>
#include <string_view>

#include "stream_name.h"

namespace corvane {

// Writes `content` to a temporary file in the target's folder, syncs it and
// renames it over the target, so the file is replaced whole (a hard link to
// the old file keeps the old bytes). Symbolic links are followed, in every
// part of the path, so the file a link points to is updated, but as the
// kernel's fs.protected_symlinks does, whatever its own setting: a link in a
// sticky folder that everyone may write to only when it is the folder
// owner's or the saver's. A replaced file keeps its permission bits, and one
// that the user may not write is refused, as is a target that is no regular
// file. Before it, the temporary files for the target that a killed save
// left, older than a minute, are removed: only files of the saver's that
// carry this program's marker in their name (TemporaryFileName), never
// another file. A name of a stream (StreamOf), also one that a link points
// to, writes the content to that descriptor as it is: never renamed over.
// On any failure the old file is untouched, no temporary file is left, the
// result is false, errno tells why and `reason` (when given) says it for the
// user.
bool WriteFileSafely(const std::string& path, std::string_view content,
                     std::string* reason = nullptr);

// The name of a temporary file for a save of a file named `name` (without
// its folder): a dot, the name, this program's marker and `random`.
std::string TemporaryFileName(std::string_view name, std::string_view random);

}  // namespace corvane
