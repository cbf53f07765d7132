// Saving BIN and HEX files: a failed save destroys nothing and leaves no
// temporary file; a successful one keeps links and permission bits.
#include "safe_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "bin_file.h"
#include "faults.h"
#include "intel_hex.h"
#include "print_work.h"
#include "sandbox.h"
#include "work.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::ReadFile;
using test::SandboxTest;
using test::WriteFile;

const PromBytes NewImage = EncodeText("]NEW");
const std::string NewBytes(NewImage.begin(), NewImage.end());
const std::string OldContent = "the old file, which must survive";

unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A work whose image is ready to be saved.
Work Encoded() {
    Work work;
    for (char key : std::string("new")) work.KeyPress(key);
    work.Encode();
    return work;
}

class Save : public SandboxTest {
protected:
    void SetUp() override { oldMask_ = umask(022); }
    void TearDown() override { umask(oldMask_); }

private:
    mode_t oldMask_ = 0;
};

TEST_F(Save, NewFileHoldsExactlyTheImageAndNamesTheWork) {
    Work work = Encoded();
    ASSERT_TRUE(work.Save((sandbox_ / "test.bin").string(), ImageFormat::Bin));
    EXPECT_EQ(ReadFile(sandbox_ / "test.bin"), NewBytes);
    EXPECT_EQ(ModeOf(sandbox_ / "test.bin"), 0644u);
    EXPECT_EQ(work.BaseName(), "test");
    ASSERT_TRUE(work.Save((sandbox_ / "test.hex").string(), ImageFormat::IntelHex));
    EXPECT_EQ(ReadFile(sandbox_ / "test.hex"), HexFileText(NewImage));
    EXPECT_EQ(work.BaseName(), "test");  // an export does not rename the work
    EXPECT_EQ(Entries(sandbox_.Path()), (std::vector<std::string>{"test.bin", "test.hex"}));
}

TEST_F(Save, RelativeNameGoesToTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(sandbox_.Path());
    const bool saved = WriteBinFile("plain.bin", NewImage);
    fs::current_path(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadFile(sandbox_ / "plain.bin"), NewBytes);
    EXPECT_EQ(Entries(sandbox_.Path()), std::vector<std::string>{"plain.bin"});
}

TEST_F(Save, ReplacedFileKeepsItsPermissionBits) {
    for (const unsigned mode : {0600u, 0640u, 0755u, 0604u}) {
        SCOPED_TRACE(mode);
        const fs::path path = sandbox_ / "kept.bin";
        WriteFile(path, OldContent);
        chmod(path.c_str(), mode);
        ASSERT_TRUE(WriteBinFile(path.string(), NewImage));
        EXPECT_EQ(ReadFile(path), NewBytes);
        EXPECT_EQ(ModeOf(path), mode);
        ASSERT_TRUE(WriteHexFile(path.string(), NewImage));
        EXPECT_EQ(ModeOf(path), mode);
    }
    EXPECT_EQ(Entries(sandbox_.Path()), std::vector<std::string>{"kept.bin"});
}

struct LinkCase {
    const char* name;
    const char* link;    // the link's target text, relative to the link's folder
    const char* target;  // the file that must be written, relative to the sandbox
    bool targetExists;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class SaveThroughLink : public Save, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(SaveThroughLink, UpdatesTheLinkedFileAndKeepsTheLink) {
    const LinkCase& c = GetParam();
    fs::create_directories(sandbox_ / "links");
    fs::create_directories(sandbox_ / "files");
    fs::create_symlink("../files/hop.bin", sandbox_ / "links/hop.bin");
    if (c.targetExists) {
        WriteFile(sandbox_ / c.target, OldContent);
        chmod((sandbox_ / c.target).c_str(), 0640);
    }
    const std::string link = std::string(c.link) == "ABSOLUTE"
                                 ? (sandbox_ / "files/call.bin").string()
                                 : std::string(c.link);
    fs::create_symlink(link, sandbox_ / "links/call.bin");

    Work work = Encoded();
    ASSERT_TRUE(work.Save((sandbox_ / "links/call.bin").string(), ImageFormat::Bin));
    EXPECT_EQ(fs::read_symlink(sandbox_ / "links/call.bin"), link);
    EXPECT_EQ(ReadFile(sandbox_ / c.target), NewBytes);
    EXPECT_EQ(ModeOf(sandbox_ / c.target), c.targetExists ? 0640u : 0644u);
    EXPECT_EQ(work.BaseName(), "call");  // the name the user chose
    // No temporary file anywhere.
    EXPECT_EQ(Entries(sandbox_ / "links"), (std::vector<std::string>{"call.bin", "hop.bin"}));
    const std::string targetName = fs::path(c.target).filename().string();
    EXPECT_EQ(Entries(sandbox_ / "files"), std::vector<std::string>{targetName});
}

const LinkCase LinkCases[] = {
    {"Relative", "../files/call.bin", "files/call.bin", true},
    {"Absolute", "ABSOLUTE", "files/call.bin", true},
    {"Chain", "hop.bin", "files/hop.bin", true},
    {"Dangling", "../files/call.bin", "files/call.bin", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveThroughLink, ::testing::ValuesIn(LinkCases), test::CaseName);

struct FailedSaveCase {
    const char* name;
    std::function<fs::path(const fs::path&)> make;
    const char* reason;  // what the user is told
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class FailedSaveTo : public SandboxTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTo, ChangesNoFileAndNotTheName) {
    const fs::path path = GetParam().make(sandbox_.Path());
    WriteFile(sandbox_ / "neighbour.bin", OldContent);
    const auto entriesBefore = Entries(sandbox_.Path());
    Work work = Encoded();
    const Work before = work;
    std::string binError, hexError;
    EXPECT_FALSE(work.Save(path.string(), ImageFormat::Bin, &binError));
    EXPECT_FALSE(work.Save(path.string(), ImageFormat::IntelHex, &hexError));
    EXPECT_EQ(binError, GetParam().reason);
    EXPECT_EQ(hexError, GetParam().reason);
    EXPECT_EQ(work, before);
    EXPECT_EQ(Entries(sandbox_.Path()), entriesBefore);
    EXPECT_EQ(ReadFile(sandbox_ / "neighbour.bin"), OldContent);
}

const FailedSaveCase FailedSaves[] = {
    {"Folder",
     [](const fs::path& d) {
         fs::create_directory(d / "folder.bin");
         WriteFile(d / "folder.bin/inside", OldContent);
         return d / "folder.bin";
     },
     "Is a directory"},
    {"LinkToFolder",
     [](const fs::path& d) {
         fs::create_directory(d / "folder");
         fs::create_symlink("folder", d / "link.bin");
         return d / "link.bin";
     },
     "Is a directory"},
    {"MissingFolder", [](const fs::path& d) { return d / "missing/call.bin"; },
     "No such file or directory"},
    {"LoopOfLinks",
     [](const fs::path& d) {
         fs::create_symlink("b.bin", d / "a.bin");
         fs::create_symlink("a.bin", d / "b.bin");
         return d / "a.bin";
     },
     "Too many levels of symbolic links"},
    {"Fifo",
     [](const fs::path& d) {
         mkfifo((d / "pipe.bin").c_str(), 0644);
         return d / "pipe.bin";
     },
     "not a regular file"},
    {"LinkToFifo",
     [](const fs::path& d) {
         mkfifo((d / "pipe").c_str(), 0644);
         fs::create_symlink("pipe", d / "pipe.bin");
         return d / "pipe.bin";
     },
     "not a regular file"},
    {"EmptyName", [](const fs::path&) { return fs::path(); }, "No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailedSaveTo, ::testing::ValuesIn(FailedSaves), test::CaseName);

// A device is refused as a FIFO is: never renamed over, never written into.
// The node is the sandbox's own copy of /dev/null, which only root may make.
TEST_F(Save, RefusesADevice) {
    const fs::path device = sandbox_ / "null.bin";
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    std::string error;
    EXPECT_FALSE(WriteBinFile(device.string(), NewImage, &error));
    EXPECT_EQ(error, "not a regular file");
    struct stat st {};
    ASSERT_EQ(lstat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(Entries(sandbox_.Path()), std::vector<std::string>{"null.bin"});
}

// In a sticky folder that everyone may write to, a link is followed only
// when it is the folder owner's or the saver's, as the kernel follows links
// with fs.protected_symlinks; elsewhere any link is followed.
struct SharedFolderCase {
    const char* name;
    mode_t folderMode;
    bool folderOfNobody;  // else the saver's
    bool linkOfNobody;    // else the saver's
    bool followed;
};

void PrintTo(const SharedFolderCase& c, std::ostream* os) { *os << c.name; }

class LinkInSharedFolder : public Save, public ::testing::WithParamInterface<SharedFolderCase> {};

TEST_P(LinkInSharedFolder, IsFollowedOnlyWhereTheKernelWouldFollowIt) {
    const SharedFolderCase& c = GetParam();
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody to own the link";
    if ((c.folderOfNobody || c.linkOfNobody) && !test::RunsAsRoot())
        GTEST_SKIP() << "only root can give a link or a folder to another user";
    const fs::path shared = sandbox_ / "shared";
    fs::create_directory(shared);
    chmod(shared.c_str(), c.folderMode);
    WriteFile(sandbox_ / "target.bin", OldContent);
    fs::create_symlink(sandbox_ / "target.bin", shared / "k.bin");
    if (c.folderOfNobody) {
        ASSERT_EQ(chown(shared.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    if (c.linkOfNobody) {
        ASSERT_EQ(lchown((shared / "k.bin").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }

    std::string error;
    EXPECT_EQ(WriteBinFile((shared / "k.bin").string(), NewImage, &error), c.followed) << error;
    EXPECT_EQ(ReadFile(sandbox_ / "target.bin"), c.followed ? NewBytes : OldContent);
    EXPECT_TRUE(fs::is_symlink(shared / "k.bin"));
    EXPECT_EQ(Entries(shared), std::vector<std::string>{"k.bin"});
    if (!c.followed) {
        EXPECT_EQ(error, (shared / "k.bin").string() +
                             " is a symbolic link of another user in a folder that everyone may "
                             "write to: it is not followed");
    }
}

const SharedFolderCase SharedFolderCases[] = {
    {"OtherUsersLinkInStickyFolder", 01777, false, true, false},
    {"OtherUsersLinkInTheirStickyFolder", 01777, true, true, true},
    {"OwnLinkInOtherUsersStickyFolder", 01777, true, false, true},
    {"OwnLinkInStickyFolder", 01777, false, false, true},
    {"OtherUsersLinkInFolderNotSticky", 0777, false, true, true},
    {"OtherUsersLinkInStickyFolderOthersMayNotWrite", 01775, false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LinkInSharedFolder, ::testing::ValuesIn(SharedFolderCases),
                         test::CaseName);

// The same rule holds for every link that a path follows, not only its last
// part: another user's link to a folder, in a sticky folder that everyone
// may write to, aims no save (and no removal of leftovers) into that folder,
// whatever the kernel's own fs.protected_symlinks. The links are made by
// root and given to the user nobody, as nobody's own ln -s would be.
struct FolderLinkCase {
    const char* name;
    bool folderOfNobody;  // the sticky folder; else the saver's
    bool linkOfNobody;    // shared/d, the link to the victim's folder
    const char* saved;    // the path saved, in the sandbox
    const char* written;  // the file that it reaches, in the victim's folder
    bool followed;
};

void PrintTo(const FolderLinkCase& c, std::ostream* os) { *os << c.name; }

class FolderLinkInSharedFolder : public Save,
                                 public ::testing::WithParamInterface<FolderLinkCase> {};

TEST_P(FolderLinkInSharedFolder, IsFollowedOnlyWhereTheKernelWouldFollowIt) {
    const FolderLinkCase& c = GetParam();
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody to own the link";
    if (!test::RunsAsRoot())
        GTEST_SKIP() << "only root can give a link or a folder to another user: the rule is "
                        "about a link that another user made";
    const fs::path shared = sandbox_ / "shared", victim = sandbox_ / "victim";
    fs::create_directory(shared);
    chmod(shared.c_str(), 01777);
    fs::create_directories(victim / "sub");
    WriteFile(victim / "important.bin", OldContent);
    WriteFile(victim / "sub/important.bin", OldContent);
    // What a killed save of ours would have left there: only a save that
    // goes there may remove it.
    const std::string leftover = ".important.bin.corvanecoder-save-AbC123xYz0";
    WriteFile(victim / leftover, OldContent);
    const timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (victim / leftover).c_str(), old, 0), 0);
    fs::create_symlink(victim, shared / "d");
    fs::create_symlink(shared / "d", sandbox_ / "via");
    if (c.folderOfNobody) {
        ASSERT_EQ(chown(shared.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    if (c.linkOfNobody) {
        ASSERT_EQ(lchown((shared / "d").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const std::string written = c.written;

    std::string error;
    EXPECT_EQ(WriteBinFile((sandbox_ / c.saved).string(), NewImage, &error), c.followed) << error;
    EXPECT_EQ(ReadFile(victim / written), c.followed ? NewBytes : OldContent);
    EXPECT_EQ(fs::exists(victim / leftover), !c.followed || written != "important.bin");
    EXPECT_EQ(Entries(shared), std::vector<std::string>{"d"});
    if (!c.followed) {
        EXPECT_EQ(error, (shared / "d").string() +
                             " is a symbolic link of another user in a folder that everyone may "
                             "write to: it is not followed");
    }
}

const FolderLinkCase FolderLinkCases[] = {
    {"OtherUsersFolderLink", false, true, "shared/d/important.bin", "important.bin", false},
    {"OtherUsersFolderLinkDeeperInThePath", false, true, "shared/d/sub/important.bin",
     "sub/important.bin", false},
    {"OtherUsersFolderLinkReachedThroughOwnLink", false, true, "via/important.bin", "important.bin",
     false},
    {"OtherUsersFolderLinkInTheirStickyFolder", true, true, "shared/d/important.bin",
     "important.bin", true},
    {"OwnFolderLinkInStickyFolder", false, false, "shared/d/important.bin", "important.bin", true},
    {"OwnFolderLinkThroughOwnLink", false, false, "via/sub/important.bin", "sub/important.bin",
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolderLinkInSharedFolder, ::testing::ValuesIn(FolderLinkCases),
                         test::CaseName);

// Before a save writes its temporary file, those that a killed save left for
// the same target, older than a minute, go: only names that carry the
// program's marker. A user's own files of any other name stay, also those
// that look like a temporary name of another program.
TEST_F(Save, RemovesOnlyTheTemporaryFilesThatAKilledSaveLeft) {
    struct Left {
        const char* name;
        int age;  // seconds
        bool removed;
    };
    const Left left[] = {
        {".k.hex.corvanecoder-save-AbC123xYz0", 120, true},    // left by a kill
        {".k.hex.corvanecoder-save-x9Y8z7W6v5", 3600, true},   //
        {".k.hex.corvanecoder-save-Q1w2E3r4T5", 5, false},     // a save that may still run
        {".k.hex.backup", 3600, false},                        // the user's own
        {".k.hex.notes1", 3600, false},                        //
        {".k.hex.OLD123", 3600, false},                        //
        {".k.hex.AbC123", 3600, false},                        //
        {".k.hex.corvanecoder-save-AbC123xYz", 120, false},    // not our random part
        {".k.hex.corvanecoder-save-AbC123xYz01", 120, false},  //
        {".k.hex.corvanecoder-save-AbC-23xYz0", 120, false},   //
        {".l.hex.corvanecoder-save-AbC123xYz0", 120, false},   // another target's
        {"k.hex.corvanecoder-save-AbC123xYz0", 120, false},    //
    };
    std::vector<std::string> kept = {"k.hex"};
    for (const Left& l : left) {
        WriteFile(sandbox_ / l.name, OldContent);
        const timespec times[2] = {{time(nullptr) - l.age, 0}, {time(nullptr) - l.age, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (sandbox_ / l.name).c_str(), times, 0), 0);
        if (!l.removed) kept.push_back(l.name);
    }
    // A folder of that name is no file of ours.
    fs::create_directory(sandbox_ / ".k.hex.corvanecoder-save-D1r0000000");
    kept.push_back(".k.hex.corvanecoder-save-D1r0000000");
    std::sort(kept.begin(), kept.end());
    ASSERT_TRUE(WriteHexFile((sandbox_ / "k.hex").string(), NewImage));
    EXPECT_EQ(Entries(sandbox_.Path()), kept);
    EXPECT_EQ(ReadFile(sandbox_ / ".k.hex.corvanecoder-save-Q1w2E3r4T5"), OldContent);
    EXPECT_EQ(ReadFile(sandbox_ / ".k.hex.OLD123"), OldContent);
}

// The temporary file that a save writes carries the marker and a random
// part: what a save killed between its write and its rename leaves is found
// by the next save, and two saves never share a name.
TEST_F(Save, NamesItsTemporaryFilesWithTheMarkerAndARandomPart) {
    EXPECT_EQ(TemporaryFileName("call.bin", "Xy"), ".call.bin.corvanecoder-save-Xy");
    EXPECT_EQ(TemporaryFileName(std::string(250, 'n'), "Xy"),
              "." + std::string(200, 'n') + ".corvanecoder-save-Xy");
    // The kernel tells the name of each file that the saves make.
    std::vector<std::string> made;
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, sandbox_.Path().c_str(), IN_CREATE), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WriteBinFile((sandbox_ / "call.bin").string(), NewImage));
    alignas(inotify_event) char events[4096];
    const ssize_t length = read(watch, events, sizeof events);
    close(watch);
    for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        made.emplace_back(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    ASSERT_EQ(made.size(), 3u);
    for (const std::string& name : made) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(name.starts_with(".call.bin.corvanecoder-save-"));
        EXPECT_EQ(name.size(), std::string(".call.bin.corvanecoder-save-").size() + 10);
    }
    std::sort(made.begin(), made.end());
    EXPECT_EQ(std::unique(made.begin(), made.end()), made.end());
    EXPECT_EQ(Entries(sandbox_.Path()), std::vector<std::string>{"call.bin"});
}

// Faults that need another user or a namespace: the test re-runs itself
// there, and its child part sees the folder it prepared.
class SaveFault : public SandboxTest {};

// Runs in a user and mount namespace, on a fresh tmpfs of 16 KiB.
void SaveOnFullDisk(const fs::path& disk) {
    const PromBytes oldImage = EncodeText("]OLD");
    ASSERT_TRUE(WriteBinFile((disk / "old.bin").string(), oldImage));
    ASSERT_TRUE(WriteHexFile((disk / "old.hex").string(), oldImage));
    const int filler = open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    close(filler);

    Work work = Encoded();
    const Work before = work;
    EXPECT_FALSE(work.Save((disk / "old.bin").string(), ImageFormat::Bin));
    EXPECT_FALSE(work.Save((disk / "old.hex").string(), ImageFormat::IntelHex));
    EXPECT_FALSE(work.Save((disk / "new.bin").string(), ImageFormat::Bin));
    EXPECT_EQ(work, before);
    EXPECT_EQ(ReadFile(disk / "old.bin"), std::string(oldImage.begin(), oldImage.end()));
    EXPECT_EQ(ReadFile(disk / "old.hex"), HexFileText(oldImage));
    EXPECT_EQ(Entries(disk), (std::vector<std::string>{"filler", "old.bin", "old.hex"}));
}

TEST_F(SaveFault, FullDiskDestroysNothing) {
    if (test::IsRerun()) return SaveOnFullDisk(test::ChildFolder());
    const fs::path disk = sandbox_ / "disk";
    fs::create_directory(disk);
    EXPECT_RERUN_PASSES(test::RerunOnSmallDisk(disk, "16k"));
    EXPECT_TRUE(Entries(disk).empty());  // the tmpfs lived in the child's namespace only
}

// Runs as an ordinary user: it may write rw/ but not ro/ nor rw/locked.bin,
// and may not read rw/secret.bin.
void SaveAsOrdinaryUser(const fs::path& root) {
    ASSERT_NE(geteuid(), 0u);
    EXPECT_FALSE(WriteBinFile((root / "ro/new.bin").string(), NewImage));
    EXPECT_FALSE(WriteBinFile((root / "ro/old.bin").string(), NewImage));
    EXPECT_FALSE(WriteHexFile((root / "ro/old.bin").string(), NewImage));
    EXPECT_FALSE(WriteBinFile((root / "rw/locked.bin").string(), NewImage));
    EXPECT_FALSE(WriteHexFile((root / "rw/locked.bin").string(), NewImage));

    Work work = Encoded();
    const Work before = work;
    EXPECT_FALSE(work.Load((root / "rw/secret.bin").string()));
    EXPECT_EQ(work, before);
    // Where the user may write, saving works.
    EXPECT_TRUE(work.Save((root / "rw/mine.bin").string(), ImageFormat::Bin));
}

TEST_F(SaveFault, OrdinaryUserCannotSaveWhereItMayNotWrite) {
    if (test::IsRerun()) return SaveAsOrdinaryUser(test::ChildFolder());
    const fs::path& root = sandbox_.Path();
    fs::create_directory(root / "ro");
    fs::create_directory(root / "rw");
    WriteFile(root / "ro/old.bin", OldContent);
    WriteFile(root / "rw/locked.bin", OldContent);
    WriteFile(root / "rw/secret.bin", std::string(32, '\x18'));
    chmod((root / "rw/locked.bin").c_str(), 0444);
    chmod((root / "rw/secret.bin").c_str(), 0);
    chmod((root / "ro").c_str(), 0555);
    chmod((root / "rw").c_str(), 0777);
    chmod(root.c_str(), 0755);

    if (test::RunsAsRoot()) {
        // As root every folder is writable: drop to nobody.
        const test::RerunResult child = test::RerunAsNobody(root);
        ASSERT_TRUE(child.passed) << child.output;
    } else {
        SaveAsOrdinaryUser(root);
    }
    EXPECT_EQ(ReadFile(root / "ro/old.bin"), OldContent);
    EXPECT_EQ(ReadFile(root / "rw/locked.bin"), OldContent);
    EXPECT_EQ(ModeOf(root / "rw/locked.bin"), 0444u);
    EXPECT_EQ(ReadFile(root / "rw/mine.bin"), NewBytes);
    EXPECT_EQ(Entries(root / "ro"), std::vector<std::string>{"old.bin"});
    EXPECT_EQ(Entries(root / "rw"),
              (std::vector<std::string>{"locked.bin", "mine.bin", "secret.bin"}));
}

}  // namespace
}  // namespace corvane
