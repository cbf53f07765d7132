// Files that are no regular files: streams named as the shell names them,
// written and read through their descriptor, and reads too large to be a
// chip's, refused for their size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

#include "image_file.h"
#include "print_work.h"
#include "safe_write.h"
#include "sandbox.h"
#include "stream_name.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::ReadFile;
using test::SandboxTest;
using test::WriteFile;

const PromBytes Image = EncodeText("]CORVANE");
const std::string ImageBytes(Image.begin(), Image.end());
const std::string FiveLines = "1\n2\n3\n4\n5\n";
const std::string TooLarge = "larger than 64 MiB, more than any chip read can be";

TEST(StreamName, TellsTheDescriptorOfEveryNameOfAStream) {
    const std::string pid = std::to_string(getpid());
    const struct {
        std::string name;
        std::optional<int> fd;
    } cases[] = {
        {"/dev/stdin", 0},
        {"/dev/stdout", 1},
        {"/dev/stderr", 2},
        {"/dev/fd/0", 0},
        {"/dev/fd/2", 2},
        {"/dev/fd/17", 17},
        {"/proc/self/fd/1", 1},
        {"/proc/thread-self/fd/2", 2},
        {"/proc/" + pid + "/fd/2", 2},
        {"/proc/" + pid + "/task/" + pid + "/fd/1", 1},
        // Files, and streams of other programs.
        {"-", std::nullopt},
        {"", std::nullopt},
        {"stderr", std::nullopt},
        {"/dev/stderr2", std::nullopt},
        {"/dev/fd/", std::nullopt},
        {"/dev/fd/1x", std::nullopt},
        {"/dev/fd/-1", std::nullopt},
        {"/dev/fd/99999999999", std::nullopt},
        {"/dev/fd/1/x", std::nullopt},
        {"/dev/null", std::nullopt},
        {"/proc/self/fd", std::nullopt},
        {"/proc/self/cwd", std::nullopt},
        {"/proc/1/fd/1", std::nullopt},
        {"/proc/" + pid + "0/fd/1", std::nullopt},
        {"dev/stderr", std::nullopt},
        {"/tmp/dev/stderr", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StreamOf(c.name), c.fd) << c.name;
}

// Gives a descriptor a file of the test's for as long as it lives, as the
// shell's 2>>build.log does, and puts the old one back.
class Redirected {
public:
    Redirected(int fd, const fs::path& file, int flags) : fd_(fd), saved_(dup(fd)) {
        const int opened = open(file.c_str(), flags | O_WRONLY | O_CLOEXEC);
        EXPECT_GE(opened, 0);
        dup2(opened, fd_);
        close(opened);
    }
    ~Redirected() {
        if (saved_ >= 0) {
            dup2(saved_, fd_);
            close(saved_);
        } else {
            close(fd_);
        }
    }
    Redirected(const Redirected&) = delete;
    Redirected& operator=(const Redirected&) = delete;

private:
    int fd_, saved_;
};

struct StreamCase {
    const char* name;
    int fd;
    std::string path;  // "LINK" for a link in the sandbox to /dev/stderr
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class SaveToStream : public SandboxTest, public ::testing::WithParamInterface<StreamCase> {};

// A stream opened to append to a file gets the bytes at its end, through
// the descriptor: the file is never renamed over, and what it held stays.
TEST_P(SaveToStream, AppendsThroughTheDescriptorAndRenamesNothing) {
    const StreamCase& c = GetParam();
    const fs::path log = sandbox_ / "build.log";
    WriteFile(log, FiveLines);
    struct stat before {};
    ASSERT_EQ(stat(log.c_str(), &before), 0);
    std::string path = c.path;
    if (path == "LINK") {
        fs::create_symlink("/dev/stderr", sandbox_ / "err.bin");
        path = (sandbox_ / "err.bin").string();
    }
    bool saved = false;
    std::string error;
    {
        const Redirected redirected(c.fd, log, O_APPEND);
        saved = WriteFileSafely(path, ImageBytes, &error);
    }
    EXPECT_TRUE(saved) << error;
    EXPECT_EQ(ReadFile(log), FiveLines + ImageBytes);
    struct stat after {};
    ASSERT_EQ(stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Entries(sandbox_.Path()).size(), c.path == "LINK" ? 2u : 1u);
}

const StreamCase StreamCases[] = {
    {"DevStderr", 2, "/dev/stderr"},
    {"DevStdout", 1, "/dev/stdout"},
    {"DevFdOne", 1, "/dev/fd/1"},
    {"DevFdHigh", 9, "/dev/fd/9"},
    {"ProcSelfFd", 2, "/proc/self/fd/2"},
    {"ProcPidFd", 9, "/proc/" + std::to_string(getpid()) + "/fd/9"},
    {"LinkToDevStderr", 2, "LINK"},
};

INSTANTIATE_TEST_SUITE_P(Names, SaveToStream, ::testing::ValuesIn(StreamCases), test::CaseName);

// A descriptor that is not open is a failure, and makes no file.
TEST_F(SaveToStream, ThatIsNotOpenFails) {
    std::string error;
    EXPECT_FALSE(WriteFileSafely("/dev/fd/1000", ImageBytes, &error));
    EXPECT_EQ(error, "Bad file descriptor");
}

// Another program's descriptor is never written through, nor renamed over.
TEST_F(SaveToStream, OfAnotherProgramIsRefused) {
    const fs::path log = sandbox_ / "other.log";
    WriteFile(log, FiveLines);
    int ready[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Holds the file open on its descriptor 9, then says so.
        const int fd = open(log.c_str(), O_WRONLY | O_APPEND);
        const char held = fd >= 0 && dup2(fd, 9) == 9 ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char held = 0;
    const bool told = read(ready[0], &held, 1) == 1;
    close(ready[0]);
    const std::string path = "/proc/" + std::to_string(child) + "/fd/9";
    std::string error;
    const bool saved = WriteFileSafely(path, ImageBytes, &error);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(told && held == 'y') << "the other program could not hold the file";
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "not a regular file");
    EXPECT_EQ(ReadFile(log), FiveLines);
}

class ReadLimit : public SandboxTest {};

// A disk image, a sparse file that takes no disk space, is refused for its
// size before it is read; one byte less than the limit reads as BIN.
TEST_F(ReadLimit, RefusesARegularFileLargerThanAnyChipRead) {
    const struct {
        const char* name;
        off_t size;
        bool refused;
    } cases[] = {
        {"disk.bin", off_t(1) << 30, true},
        {"just_over.bin", LargestRead + 1, true},
        {"disk.hex", off_t(1) << 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = sandbox_ / c.name;
        WriteFile(path, ImageBytes);
        ASSERT_EQ(truncate(path.c_str(), c.size), 0);
        std::string error;
        EXPECT_FALSE(ReadImageFile(path.string(), &error));
        EXPECT_EQ(error, TooLarge);
    }
}

// The largest read taken: a 64 MiB BIN of a chip whose image is at its start.
TEST_F(ReadLimit, ReadsAFileOfTheLimitItself) {
    const fs::path path = sandbox_ / "largest.bin";
    WriteFile(path, ImageBytes);
    ASSERT_EQ(truncate(path.c_str(), LargestRead), 0);
    std::string error;
    const auto read = ReadImageFile(path.string(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->image, Image);
}

// A file of the kernel's tells no size: it is read up to the limit, no more.
TEST_F(ReadLimit, StopsAFileThatToldNoSizeAtTheLimit) {
    struct stat st {};
    ASSERT_EQ(stat("/proc/self/pagemap", &st), 0);
    ASSERT_EQ(st.st_size, 0);
    std::string error;
    EXPECT_FALSE(ReadImageFile("/proc/self/pagemap", &error));
    EXPECT_EQ(error, TooLarge);
}

// Feeds `bytes` into a pipe whose reading end is descriptor `fd`.
class PipeInto {
public:
    PipeInto(int fd, std::string bytes) : fd_(fd), saved_(dup(fd)) {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        dup2(ends[0], fd_);
        close(ends[0]);
        writer_ = std::thread([end = ends[1], bytes = std::move(bytes)] {
            for (std::size_t at = 0; at < bytes.size();) {
                const ssize_t n = write(end, bytes.data() + at, bytes.size() - at);
                if (n <= 0) break;  // the reader stopped
                at += static_cast<std::size_t>(n);
            }
            close(end);
        });
    }
    ~PipeInto() {
        // The reader is done: a writer still blocked gets EPIPE.
        dup2(saved_, fd_);
        close(saved_);
        writer_.join();
    }
    PipeInto(const PipeInto&) = delete;
    PipeInto& operator=(const PipeInto&) = delete;

private:
    int fd_, saved_;
    std::thread writer_;
};

// A stream is read where it is named as one, as `--verify <(...)` names it,
// in any format; and it too is cut at the limit.
TEST_F(ReadLimit, ReadsAStreamByItsNameUpToTheLimit) {
    // The writer of a read cut short gets EPIPE, not the signal.
    const auto oldHandler = signal(SIGPIPE, SIG_IGN);
    {
        const PipeInto pipe(9, ImageBytes);
        std::string error;
        const auto read = ReadImageFile("/dev/fd/9", &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->image, Image);
    }
    {
        const PipeInto pipe(9, std::string(LargestRead + 1, '\x1F'));
        std::string error;
        EXPECT_FALSE(ReadImageFile("/proc/self/fd/9", &error));
        EXPECT_EQ(error, TooLarge);
    }
    signal(SIGPIPE, oldHandler);
}

// Only a stream's name reads what is no regular file: a FIFO by its own
// name is refused at once, even with a writer waiting.
TEST_F(ReadLimit, RefusesAFifoThatIsNotNamedAsAStream) {
    const fs::path fifo = sandbox_ / "pipe.bin";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(ReadImageFile(fifo.string(), &error));
    EXPECT_EQ(error, "not a regular file");
}

}  // namespace
}  // namespace corvane
