#include "safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <vector>

#include "errno_text.h"
#include "file_path.h"
#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

// A failure: errno set, and what the user reads in `why`.
bool Fail(int error, std::string& why, std::string text = "") {
    why = !text.empty() ? std::move(text) : error ? ErrnoText(error) : _("cannot write the file");
    errno = error;
    return false;
}

// Whether the kernel would follow the link `path` (lstat gave `link`): in
// a sticky folder that everyone may write to, only the folder owner's link
// or the follower's own, so that no other user can aim a save elsewhere.
bool MayFollow(const std::string& path, const struct stat& link) {
    struct stat folder;
    if (stat(FolderOf(path).c_str(), &folder) != 0) return true;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == folder.st_uid || link.st_uid == geteuid();
}

// Follows symbolic links (also dangling ones) to the path that is really
// written, so that saving through a link updates the linked file.
bool ResolveLinks(std::string path, std::string& resolved, std::string& why) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = path;
            return true;
        }
        if (!MayFollow(path, st))
            return Fail(EACCES, why,
                        Filled(_("%s is a symbolic link of another user in a folder that everyone "
                                 "may write to: it is not followed"),
                               {ValidUtf8(path)}));
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = readlink(path.c_str(), target.data(), PATH_MAX);
        if (length < 0) return Fail(errno, why);
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return Fail(ELOOP, why);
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

// The temporary file's name before mkstemp fills in its last six characters.
std::string TemporaryName(const std::string& target) {
    return "." + NameOf(target).substr(0, 200) + ".XXXXXX";
}

// Removes the temporary files for `target` that a save killed before its
// rename left: named as ours, regular, owned by us and older than a minute,
// which no save still running can be.
void RemoveLeftTemporaries(const std::string& target) {
    const std::string pattern = TemporaryName(target);
    const std::string_view stem = std::string_view(pattern).substr(0, pattern.size() - 6);
    DIR* folder = opendir(FolderOf(target).c_str());
    if (!folder) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() != pattern.size() || !name.starts_with(stem)) continue;
        if (name.substr(stem.size())
                .find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop"
                                   "qrstuvwxyz0123456789") != std::string::npos)
            continue;
        struct stat st;
        if (fstatat(dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid() && now - st.st_mtime > 60)
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

bool WriteToStandardOutput(std::string_view content, std::string& why) {
    // What the program printed before comes first.
    std::fflush(stdout);
    return WriteAll(STDOUT_FILENO, content) || Fail(errno, why);
}

bool WriteSafely(const std::string& path, std::string_view content, std::string& why) {
    if (path.empty()) return Fail(ENOENT, why);
    if (path == StandardOutput) return WriteToStandardOutput(content, why);
    std::string target;
    if (!ResolveLinks(path, target, why)) return false;

    struct stat old;
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return Fail(EISDIR, why);
    // A device or a FIFO is never renamed over, nor written into.
    if (replacing && !S_ISREG(old.st_mode)) return Fail(EINVAL, why, _("not a regular file"));
    // Renaming over a file needs only a writable folder; a file that the user
    // may not write stays protected, as it would be against a plain write.
    if (replacing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Fail(errno, why);

    RemoveLeftTemporaries(target);
    std::string temp = FolderOf(target) + "/" + TemporaryName(target);
    const int fd = mkstemp(temp.data());
    if (fd < 0) return Fail(errno, why);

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
        return Fail(failure, why);
    }
    // Make the rename itself durable; the file is in place either way.
    const int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace

bool WriteFileSafely(const std::string& path, std::string_view content, std::string* reason) {
    std::string why;
    if (WriteSafely(path, content, why)) return true;
    if (reason) *reason = why;
    return false;
}

}  // namespace corvane
