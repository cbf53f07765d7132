// The built program as a child process on the test's X server: how it ends.
#include <gtest/gtest.h>
// After gtest: Xlib defines None.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "build_tree.h"

extern char** environ;

namespace corvane::test {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string program = build_tree::Program;
        char* argv[] = {program.data(), nullptr};
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
        window = VisibleWindow("Corvane/200 ZERO Zuzar");
        ASSERT_NE(window, 0u) << "the main window never appeared";
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // The visible window of that title (not GTK's hidden client leader).
    unsigned long VisibleWindow(const std::string& title) const {
        const std::string command = "timeout 20 xdotool search --sync --onlyvisible --pid " +
                                    std::to_string(pid) + " --name '^" + title + "$'";
        FILE* out = popen(command.c_str(), "r");
        unsigned long id = 0;
        if (out && std::fscanf(out, "%lu", &id) != 1) id = 0;
        if (out) pclose(out);
        return id;
    }

    // The exit status, or -1 when the program did not end by itself in time.
    int ExitStatus() {
        // A process descriptor becomes readable when the process ends.
        const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (process < 0) return -1;
        pollfd ended{.fd = process, .events = POLLIN, .revents = 0};
        const bool inTime = poll(&ended, 1, 20000) == 1;
        close(process);
        int status = 0;
        if (!inTime || waitpid(pid, &status, 0) != pid) return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    pid_t pid = -1;
    unsigned long window = 0;
};

TEST_F(ProgramTest, FileExitEndsItWithStatusZero) {
    // Alt+F opens the File menu on its first entry; Exit is the last, one up.
    const std::string keys =
        "xdotool windowfocus --sync " + std::to_string(window) + " key alt+f Up Return";
    ASSERT_EQ(std::system(keys.c_str()), 0);
    EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(ProgramTest, FileExitEndsItWhileTheHelpWindowsAreOpen) {
    // Help is the menu right of File; Manual its first entry, About the next.
    const std::string menu = "xdotool windowfocus --sync " + std::to_string(window) + " key ";
    ASSERT_EQ(std::system((menu + "alt+f Right Return").c_str()), 0);
    ASSERT_NE(VisibleWindow("A very small manual"), 0u);
    ASSERT_EQ(std::system((menu + "alt+f Right Down Return").c_str()), 0);
    ASSERT_NE(VisibleWindow("About CorvaneCoder"), 0u);
    ASSERT_NE(VisibleWindow("A very small manual"), 0u) << "About closed the manual";

    ASSERT_EQ(std::system((menu + "alt+f Up Return").c_str()), 0);
    EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(ProgramTest, ClosingTheMainWindowEndsItWithStatusZero) {
    // What a window manager sends when the user closes the window.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
}  // namespace corvane::test
