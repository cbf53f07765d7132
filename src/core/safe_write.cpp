#include "safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "file_path.h"

namespace corvane {

namespace {

// Follows symbolic links (also dangling ones) to the path that is really
// written, so that saving through a link updates the linked file.
bool ResolveLinks(std::string path, std::string& resolved) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = path;
            return true;
        }
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = readlink(path.c_str(), target.data(), PATH_MAX);
        if (length < 0) return false;
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool WriteFileSafely(const std::string& path, std::string_view content) {
    std::string target;
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    if (!ResolveLinks(path, target)) return false;

    struct stat old;
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {  // a folder or a device
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // Renaming over a file needs only a writable folder; a file that the user
    // may not write stays protected, as it would be against a plain write.
    if (replacing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;

    std::string temp = FolderOf(target) + "/." + NameOf(target).substr(0, 200) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;

    bool ok = WriteAll(fd, content);
    if (ok && replacing) {
        ok = fchmod(fd, old.st_mode & 07777) == 0;
        if (ok && (old.st_uid != geteuid() || old.st_gid != getegid())) {
            // Keep the owner where we may (as root); otherwise ours is fine.
            [[maybe_unused]] const int ignored = fchown(fd, old.st_uid, old.st_gid);
        }
    } else if (ok) {
        ok = fchmod(fd, NewFileMode()) == 0;
    }
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int failure = errno;
        unlink(temp.c_str());
        errno = failure;
        return false;
    }
    // Make the rename itself durable; the file is in place either way.
    const int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace corvane
