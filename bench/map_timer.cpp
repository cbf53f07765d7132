// map_timer PROGRAM: starts PROGRAM, prints the milliseconds until its first
// top-level window is mapped, its peak resident memory in KiB and the CPU
// milliseconds it used (until it had drawn and idled), then stops it. Without a window manager
// every top-level window is a child of the root window, so the root's substructure events show the
// map.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

extern char** environ;

namespace {

// The _NET_WM_PID that GTK sets on its windows, or 0.
long PidOf(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: map_timer PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_timer: no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    char* args[] = {argv[1], nullptr};
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, args, environ) != 0) {
        std::perror("map_timer: spawn");
        return 1;
    }
    double ms = -1;
    while (ms < 0) {
        if (!XPending(display)) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display), &fds);
            timeval timeout{10, 0};
            if (select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &timeout) <= 0) break;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && PidOf(display, event.xmap.window) == pid)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    // Let it draw before stopping it, so that the peak covers the first paint.
    usleep(300 * 1000);
    kill(pid, SIGTERM);
    int status;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    XCloseDisplay(display);
    if (ms < 0) {
        std::fprintf(stderr, "map_timer: %s mapped no window\n", argv[1]);
        return 1;
    }
    const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("%.1f %ld %.1f\n", ms, usage.ru_maxrss, cpuMs);
    return 0;
}
