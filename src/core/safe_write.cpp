#include "safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <deque>
#include <utility>
#include <vector>

#include "errno_text.h"
#include "file_path.h"
#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

// What follows the target's name in a temporary file's name, before the
// random part: no file of a user's is named so by chance.
constexpr std::string_view Marker = ".corvanecoder-save-";
constexpr std::string_view RandomLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t RandomLength = 10;
// The longest part of the target's name that a temporary name holds, so
// that it stays within the 255 bytes of a name.
constexpr std::size_t NameKept = 200;
// As many links as the kernel follows in one path.
constexpr int MostLinks = 40;

// A failure: errno set, and what the user reads in `why`.
bool Fail(int error, std::string& why, std::string text = "") {
    why = !text.empty() ? std::move(text) : error ? ErrnoText(error) : _("cannot write the file");
    errno = error;
    return false;
}

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }

private:
    void Reset() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_;
};

Descriptor OpenFolder(int at, const char* name) {
    return Descriptor(openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::string Joined(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

// The parts of a path between its "/"s, empty ones and "." left out.
std::deque<std::string> PartsOf(std::string_view path) {
    std::deque<std::string> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        path = slash == path.npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

// Where a path leads: a folder (open) and the name of the target in it,
// which is no symbolic link; or a stream.
struct Place {
    Descriptor folder;
    std::string name;
    std::optional<int> stream;
};

// Whether the kernel, under fs.protected_symlinks, would follow a link of
// the user `linkOwner` in `folder`: in a sticky folder that everyone may
// write to, only the folder owner's link or the follower's own, so that no
// other user can aim a save elsewhere.
bool MayFollow(int folder, uid_t linkOwner) {
    struct stat st;
    if (fstat(folder, &st) != 0) return false;
    const bool shared = (st.st_mode & S_ISVTX) && (st.st_mode & S_IWOTH);
    return !shared || linkOwner == st.st_uid || linkOwner == geteuid();
}

// A link to a descriptor of another program (in /proc/PID/fd): what it
// points at is that program's stream, never a file to rename over.
bool IsDescriptorLink(int folder, const std::string& folderName) {
    struct statfs fs;
    return NameOf(folderName) == "fd" && fstatfs(folder, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// Walks `path` part by part as the kernel does, holding each folder open so
// that no folder can be swapped under the save, and follows each symbolic
// link met on the way under the rule of MayFollow.
bool Resolve(const std::string& path, Place& place, std::string& why) {
    if (path.back() == '/') return Fail(EISDIR, why);
    std::deque<std::string> rest = PartsOf(path);
    if (rest.empty() || rest.back() == "..") return Fail(EISDIR, why);
    const bool absolute = path.front() == '/';
    Descriptor folder = OpenFolder(AT_FDCWD, absolute ? "/" : ".");
    std::string folderName = absolute ? "/" : "";  // as the user would name it
    for (int links = 0; !rest.empty();) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        if (!folder.Valid()) return Fail(errno, why);
        if (part == "..") {
            folder = OpenFolder(folder.Get(), "..");
            folderName = Joined(folderName, "..");
            continue;
        }
        struct stat st;
        if (fstatat(folder.Get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !rest.empty()) return Fail(errno, why);
            place = {std::move(folder), part, std::nullopt};
            return true;
        }
        const std::string shown = Joined(folderName, part);
        if (S_ISLNK(st.st_mode)) {
            if (++links > MostLinks) return Fail(ELOOP, why);
            if (rest.empty() && (place.stream = StreamOf(shown))) return true;
            if (IsDescriptorLink(folder.Get(), folderName))
                return Fail(EINVAL, why, _("not a regular file"));
            if (!MayFollow(folder.Get(), st.st_uid))
                return Fail(EACCES, why,
                            Filled(_("%s is a symbolic link of another user in a folder that "
                                     "everyone may write to: it is not followed"),
                                   {ValidUtf8(shown)}));
            std::vector<char> target(PATH_MAX + 1);
            const ssize_t length = readlinkat(folder.Get(), part.c_str(), target.data(), PATH_MAX);
            if (length < 0) return Fail(errno, why);
            if (length == 0) return Fail(ENOENT, why);
            const std::string next(target.data(), static_cast<std::size_t>(length));
            if (rest.empty() && (place.stream = StreamOf(next))) return true;
            if (next.back() == '/' && rest.empty()) return Fail(EISDIR, why);
            std::deque<std::string> parts = PartsOf(next);
            rest.insert(rest.begin(), parts.begin(), parts.end());
            if (next.front() == '/') {
                folder = OpenFolder(AT_FDCWD, "/");
                folderName = "/";
            }
            if (rest.empty() || rest.back() == "..") return Fail(EISDIR, why);
            continue;
        }
        if (rest.empty()) {
            place = {std::move(folder), part, std::nullopt};
            return true;
        }
        if (!S_ISDIR(st.st_mode)) return Fail(ENOTDIR, why);
        folder = OpenFolder(folder.Get(), part.c_str());
        folderName = shown;
    }
    return Fail(EISDIR, why);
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

std::string RandomPart() {
    unsigned char bytes[RandomLength];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) got += static_cast<std::size_t>(n);
        // Without the kernel's randomness a clock and a counter still make
        // a name that the exclusive create retries when taken.
        if (n < 0 && errno != EINTR) {
            static unsigned long count = 0;
            unsigned long seed = static_cast<unsigned long>(std::time(nullptr)) * 2654435761u +
                                 static_cast<unsigned long>(getpid()) * 40503u + ++count;
            for (; got < sizeof bytes; ++got, seed = seed * 6364136223846793005u + 1)
                bytes[got] = static_cast<unsigned char>(seed >> 33);
        }
    }
    std::string random;
    for (const unsigned char b : bytes) random += RandomLetters[b % RandomLetters.size()];
    return random;
}

// Whether `name` is a temporary file's name for a target named `target`.
bool IsTemporaryFor(std::string_view name, std::string_view target) {
    const std::string stem = TemporaryFileName(target, "");
    if (name.size() != stem.size() + RandomLength || !name.starts_with(stem)) return false;
    return name.substr(stem.size()).find_first_not_of(RandomLetters) == name.npos;
}

// Removes the temporary files for `target` that a save killed before its
// rename left: named as ours, regular, owned by us and older than a minute,
// which no save still running can be.
void RemoveLeftTemporaries(int folder, const std::string& target) {
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* entries = fdopendir(listed);
    if (!entries) {
        close(listed);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(entries)) {
        if (!IsTemporaryFor(entry->d_name, target)) continue;
        struct stat st;
        if (fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid() && now - st.st_mtime > 60)
            unlinkat(folder, entry->d_name, 0);
    }
    closedir(entries);
}

bool WriteToStream(int fd, std::string_view content, std::string& why) {
    // What the program printed before comes first.
    std::fflush(stdout);
    std::fflush(stderr);
    return WriteAll(fd, content) || Fail(errno, why);
}

// Creates a new temporary file for `target` in `folder`, with a name that
// no other file has; its name goes to `name`. -1 on a failure.
int CreateTemporary(int folder, const std::string& target, std::string& name) {
    for (int tries = 0; tries < 100; ++tries) {
        name = TemporaryFileName(target, RandomPart());
        const int fd = openat(folder, name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteSafely(const std::string& path, std::string_view content, std::string& why) {
    if (path.empty()) return Fail(ENOENT, why);
    if (const auto stream = StreamOf(path)) return WriteToStream(*stream, content, why);
    Place place;
    if (!Resolve(path, place, why)) return false;
    if (place.stream) return WriteToStream(*place.stream, content, why);
    const int folder = place.folder.Get();
    const char* target = place.name.c_str();

    struct stat old;
    const bool replacing = fstatat(folder, target, &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return Fail(EISDIR, why);
    // A device or a FIFO is never renamed over, nor written into.
    if (replacing && !S_ISREG(old.st_mode)) return Fail(EINVAL, why, _("not a regular file"));
    // Renaming over a file needs only a writable folder; a file that the user
    // may not write stays protected, as it would be against a plain write.
    if (replacing && faccessat(folder, target, W_OK, AT_EACCESS) != 0) return Fail(errno, why);

    RemoveLeftTemporaries(folder, place.name);
    std::string temp;
    const int fd = CreateTemporary(folder, place.name, temp);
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
    ok = ok && renameat(folder, temp.c_str(), folder, target) == 0;
    if (!ok) {
        const int failure = errno;
        unlinkat(folder, temp.c_str(), 0);
        return Fail(failure, why);
    }
    // Make the rename itself durable; the file is in place either way.
    const Descriptor listed(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listed.Valid()) fsync(listed.Get());
    return true;
}

}  // namespace

std::string TemporaryFileName(std::string_view name, std::string_view random) {
    return "." + std::string(name.substr(0, NameKept)) + std::string(Marker) + std::string(random);
}

bool WriteFileSafely(const std::string& path, std::string_view content, std::string* reason) {
    std::string why;
    if (WriteSafely(path, content, why)) return true;
    if (reason) *reason = why;
    return false;
}

}  // namespace corvane
