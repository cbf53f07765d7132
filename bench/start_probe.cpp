// start_probe [--respond N] [--help-windows] PROGRAM: starts PROGRAM on the
// current X server and prints, as name=value pairs, the milliseconds, the CPU
// milliseconds (every thread) and the peak resident memory in KiB until its
// first top-level window is mapped, until that window's first paint, and
// until it has drawn and idled, and how much of the memory at idle is the
// shared C++ library's. With --respond it then sends N keys through
// the X server and N clicks on the first code button, and prints the median
// time from each to the next paint of the text strip, with the resident
// memory before and after. With --help-windows it opens Help, Manual and
// Help, About from the keyboard and prints the time from each command to
// that window's first paint. It measures only, and fails only when the
// program does not answer: it shows no window, or a key, a click or a Help
// command draws nothing within a bounded wait (it then says which).
//
// Paints are seen through the DAMAGE extension on the root window, which
// reports drawing into any window. Without a window manager every top-level
// window is a child of the root window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <linux/perf_event.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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

// A field of /proc/PID/status in KiB, such as VmHWM (the peak) or VmRSS.
long StatusKib(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

// The resident KiB of the shared C++ library (libstdc++ and libgcc_s) in
// the child, which every C++ program that links it pays and a C program
// does not: 0 where it is not loaded.
long CxxLibraryKib(pid_t pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    bool inLibrary = false;
    long kib = 0;
    while (std::getline(smaps, line)) {
        if (line.rfind("Rss:", 0) == 0) {
            if (inLibrary) kib += std::strtol(line.c_str() + 4, nullptr, 10);
        } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                   line.find('-') != std::string::npos && line.find(' ') > line.find('-')) {
            // A mapping's first line: "start-end perms offset dev inode path".
            inLibrary = line.find("/libstdc++.so") != std::string::npos ||
                        line.find("/libgcc_s.so") != std::string::npos;
        }
    }
    return kib;
}

// The CPU time of every thread of the child, counted by the kernel from the
// child's exec on (threads it starts later are counted too).
class CpuClock {
public:
    explicit CpuClock(pid_t pid) {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_SOFTWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_SW_TASK_CLOCK;
        attr.inherit = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, pid, -1, -1, 0));
    }
    ~CpuClock() {
        if (fd_ >= 0) close(fd_);
    }
    // Milliseconds, or -1 where the kernel does not allow counting.
    double Ms() const {
        unsigned long long ns = 0;
        if (fd_ < 0 || read(fd_, &ns, sizeof ns) != sizeof ns) return -1;
        return ns / 1e6;
    }

private:
    int fd_;
};

struct Figures {
    double ms = -1, cpuMs = -1;
    long peakKib = -1;
};

class Probe {
public:
    Probe(Display* display, pid_t pid, Clock::time_point start, const CpuClock& cpu)
        : display_(display), pid_(pid), start_(start), cpu_(cpu) {}

    Figures Now() const { return {MsSince(start_), cpu_.Ms(), StatusKib(pid_, "VmHWM")}; }

    // Handles X events until `done` holds or `timeoutMs` passed; false then.
    bool Until(const std::function<bool(const XEvent&)>& done, int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify && PidOf(display_, event.xmap.window) == pid_)
                    mapped_.push_back(event.xmap.window);
                if (done(event)) return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now());
            if (left.count() <= 0) return false;
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display_), &fds);
            timeval timeout{static_cast<time_t>(left.count() / 1000000),
                            static_cast<suseconds_t>(left.count() % 1000000)};
            select(ConnectionNumber(display_) + 1, &fds, nullptr, nullptr, &timeout);
        }
    }

    // Whether a damage event lies in `window` (in root coordinates), and in
    // its rows from `top` to `bottom` (fractions of its height).
    bool PaintIn(const XEvent& event, Window window, double top = 0, double bottom = 1) const {
        if (event.type != damageEvent_ + XDamageNotify || !window) return false;
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, window, &a) || a.map_state != IsViewable) return false;
        const int y0 = a.y + static_cast<int>(a.height * top);
        const int y1 = a.y + static_cast<int>(a.height * bottom);
        const XRectangle& r = damage.area;
        return r.x < a.x + a.width && r.x + r.width > a.x && r.y < y1 && r.y + r.height > y0;
    }

    // Whether a damage event in `window` shows the program's drawing: its
    // area, read back, holds more than one colour. A window just mapped is
    // first filled with its background by the X server, which DAMAGE
    // reports too.
    bool DrawnIn(const XEvent& event, Window window) const {
        if (!PaintIn(event, window)) return false;
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, window, &a)) return false;
        const XRectangle& r = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
        const int x0 = std::max<int>(r.x, a.x), y0 = std::max<int>(r.y, a.y);
        const int x1 = std::min<int>(r.x + r.width, a.x + a.width);
        const int y1 = std::min<int>(r.y + r.height, a.y + a.height);
        if (x1 <= x0 || y1 <= y0) return false;
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x0, y0, x1 - x0, y1 - y0,
                                  AllPlanes, ZPixmap);
        if (!image) return false;
        const unsigned long first = XGetPixel(image, 0, 0);
        bool drawn = false;
        for (int y = 0; y < y1 - y0 && !drawn; ++y)
            for (int x = 0; x < x1 - x0 && !drawn; ++x) drawn = XGetPixel(image, x, y) != first;
        XDestroyImage(image);
        return drawn;
    }

    void SetDamageEvent(int base) { damageEvent_ = base; }
    const std::vector<Window>& Mapped() const { return mapped_; }

private:
    Display* display_;
    pid_t pid_;
    Clock::time_point start_;
    const CpuClock& cpu_;
    int damageEvent_ = 0;
    std::vector<Window> mapped_;
};

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PressKey(Display* display, KeySym key, bool withShift = false, bool withAlt = false) {
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
    if (withShift) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    if (withAlt) XTestFakeKeyEvent(display, alt, True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    if (withAlt) XTestFakeKeyEvent(display, alt, False, CurrentTime);
    if (withShift) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XFlush(display);
}

// How long the probe waits for the program's answer before it gives up and
// says what did not come: far more than a busy machine takes.
constexpr int ShowMs = 10000;     // the window, from the start
constexpr int ResponseMs = 2000;  // the strip's paint after a key or click
constexpr int WindowMs = 5000;    // a Help window's first paint

// Ends the program: SIGTERM, and SIGKILL if it is still there a while later.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    const auto end = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        usleep(10000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int responses = 0;
    bool helpWindows = false;
    int arg = 1;
    for (; arg < argc - 1; ++arg) {
        if (std::strcmp(argv[arg], "--respond") == 0 && arg + 2 < argc)
            responses = std::atoi(argv[++arg]);
        else if (std::strcmp(argv[arg], "--help-windows") == 0)
            helpWindows = true;
        else
            break;
    }
    if (arg != argc - 1) {
        std::fprintf(stderr, "usage: start_probe [--respond N] [--help-windows] PROGRAM\n");
        return 2;
    }
    const char* program = argv[arg];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "start_probe: no display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "start_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);

    // The child stops before exec, so that the CPU clock is on it from the start.
    const pid_t pid = fork();
    if (pid == 0) {
        raise(SIGSTOP);
        execl(program, program, static_cast<char*>(nullptr));
        std::perror("start_probe: exec");
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, WUNTRACED);
    const CpuClock cpu(pid);
    XSync(display, True);  // what happened so far is not the program's
    const auto start = Clock::now();
    kill(pid, SIGCONT);

    Probe probe(display, pid, start, cpu);
    probe.SetDamageEvent(damageEvent);
    Window window = 0;
    Figures mapped, painted;
    const bool shown = probe.Until(
        [&](const XEvent& e) {
            if (!window && !probe.Mapped().empty()) {
                window = probe.Mapped().front();
                mapped = probe.Now();
            }
            if (window && probe.DrawnIn(e, window)) {
                painted = probe.Now();
                return true;
            }
            return false;
        },
        ShowMs);
    // Let it finish drawing and go idle.
    probe.Until([](const XEvent&) { return false; }, 300);
    const Figures idle = probe.Now();
    const long idleCxxKib = CxxLibraryKib(pid);

    std::vector<double> keys, clicks, helps;
    std::string failure;  // what did not come, when something did not
    long rssBefore = -1, rssKeys = -1, rssClicks = -1;
    if (shown && responses > 0) {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        probe.Until([](const XEvent&) { return false; }, 100);
        rssBefore = StatusKib(pid, "VmRSS");
        // "a" and BackSpace by turns: each changes the strip.
        const auto stripPainted = [&](const XEvent& e) {
            return probe.PaintIn(e, window, 0, 0.25);
        };
        for (int i = 0; i < responses; ++i) {
            const auto sent = Clock::now();
            PressKey(display, i % 2 ? XK_BackSpace : XK_a);
            if (!probe.Until(stripPainted, ResponseMs)) {
                failure = "a key did not redraw the text strip";
                break;
            }
            keys.push_back(MsSince(sent));
        }
        rssKeys = StatusKib(pid, "VmRSS");
        // The first code button (LTRS) at its centre, as the layout scales
        // it: in the main window's layout of 676 pixels' width it is 80
        // square at 41 from the left, at the top of the button panel, which
        // stands 93 high on the 40 of the checksum line at the bottom.
        XWindowAttributes a;
        XGetWindowAttributes(display, window, &a);
        const double scale = a.width / 676.0;
        XTestFakeMotionEvent(display, -1, a.x + static_cast<int>((41 + 40) * scale),
                             a.y + a.height - static_cast<int>((40 + 93 - 40) * scale),
                             CurrentTime);
        probe.Until([](const XEvent&) { return false; }, 100);
        for (int i = 0; i < responses && failure.empty(); ++i) {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XFlush(display);
            const auto sent = Clock::now();
            if (!probe.Until(stripPainted, ResponseMs)) {
                failure = "a click on the first code button did not redraw the text strip";
                break;
            }
            clicks.push_back(MsSince(sent));
            PressKey(display, XK_BackSpace);  // keeps the text short
            if (!probe.Until(stripPainted, ResponseMs))
                failure = "BackSpace after a click did not redraw the text strip";
        }
        rssClicks = StatusKib(pid, "VmRSS");
    }
    if (shown && helpWindows && failure.empty()) {
        // Alt+H opens the Help menu (in English); its first entry is the
        // Manual, the second About.
        for (const int entry : {1, 2}) {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            PressKey(display, XK_h, false, true);
            for (int i = 0; i < entry; ++i) PressKey(display, XK_Down);
            probe.Until([](const XEvent&) { return false; }, 200);
            const std::size_t before = probe.Mapped().size();
            const auto sent = Clock::now();
            PressKey(display, XK_Return);
            const bool opened = probe.Until(
                [&](const XEvent& e) {
                    return probe.Mapped().size() > before &&
                           probe.DrawnIn(e, probe.Mapped().back());
                },
                WindowMs);
            if (!opened) {
                failure =
                    entry == 1 ? "Help, Manual showed no window" : "Help, About showed no window";
                break;
            }
            helps.push_back(MsSince(sent));
        }
    }

    Stop(pid);
    XCloseDisplay(display);
    if (!shown) {
        std::fprintf(stderr, "start_probe: %s painted no window in %d s\n", program, ShowMs / 1000);
        return 1;
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "start_probe: %s: %s\n", program, failure.c_str());
        return 1;
    }
    std::printf(
        "mapped_ms=%.1f mapped_cpu_ms=%.1f mapped_peak_kib=%ld paint_ms=%.1f paint_cpu_ms=%.1f "
        "paint_peak_kib=%ld idle_cpu_ms=%.1f idle_peak_kib=%ld idle_cxx_kib=%ld",
        mapped.ms, mapped.cpuMs, mapped.peakKib, painted.ms, painted.cpuMs, painted.peakKib,
        idle.cpuMs, idle.peakKib, idleCxxKib);
    if (responses > 0)
        std::printf(
            " key_ms=%.2f keys=%zu click_ms=%.2f clicks=%zu rss_kib=%ld rss_keys_kib=%ld "
            "rss_clicks_kib=%ld",
            Median(keys), keys.size(), Median(clicks), clicks.size(), rssBefore, rssKeys,
            rssClicks);
    if (helpWindows) std::printf(" manual_ms=%.1f about_ms=%.1f", helps[0], helps[1]);
    std::printf("\n");
    return 0;
}
