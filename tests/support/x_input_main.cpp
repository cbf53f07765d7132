// x_input: the end-to-end scripts' way to the X server named by DISPLAY,
// through one connection (far quicker than a program started for each key).
// Reads one request a line from standard input and answers each with one
// line, "ok" (and what was asked for) or "error" and why:
//   type TEXT          types the text
//   press COMBINATION  presses a key ("Return", "alt+f")
//   click X Y          clicks the first button there
//   focus WINDOW       gives the window (its X id) the input focus and waits
//                      until it has it
//   popup              "yes" while a menu is popped up, else "no"
//   pixel X Y          the colour there, "R G B"
//   repeat             "on" while the server repeats a key held down, else "off"
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>

#include "x_input.h"

namespace {

using namespace corvane::test;

// A window can go between listing it and asking about it: such errors are
// answers, not the end of the program.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Waits until the X server sends this client an event, or the deadline
// passes; false then.
bool NextEvent(Display* display, std::chrono::steady_clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return false;
    }
    XEvent event;
    XNextEvent(display, &event);
    return true;
}

// Gives the window the input focus and waits until the server says it has
// it. A window that is not mapped yet cannot take it: the focus is given
// again each time the window is mapped or the focus moves.
bool FocusAndWait(Display* display, Window window) {
    XSelectInput(display, window, FocusChangeMask | StructureNotifyMask);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool focused = false;
    do {
        x::Focus(display, window);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        focused = focus == window;
    } while (!focused && NextEvent(display, deadline));
    XSelectInput(display, window, NoEventMask);
    return focused;
}

std::string Answer(Display* display, const std::string& line) {
    const std::size_t space = line.find(' ');
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream args(rest);
    if (verb == "type") return x::Type(display, rest) ? "ok" : "error no key types " + rest;
    if (verb == "press") return x::PressKey(display, rest) ? "ok" : "error no key " + rest;
    int x = 0, y = 0;
    if (verb == "click" && args >> x >> y) {
        x::Click(display, x, y);
        return "ok";
    }
    unsigned long window = 0;
    if (verb == "focus" && args >> window)
        return FocusAndWait(display, window) ? "ok" : "error the window did not get the focus";
    if (verb == "popup") return x::PopupShown(display) ? "ok yes" : "ok no";
    if (verb == "pixel" && args >> x >> y) {
        const auto rgb = x::Pixel(display, x, y);
        if (!rgb) return "error cannot read the screen at " + rest;
        return "ok " + std::to_string((*rgb)[0]) + " " + std::to_string((*rgb)[1]) + " " +
               std::to_string((*rgb)[2]);
    }
    if (verb == "repeat") {
        XKeyboardState keyboard;
        XGetKeyboardControl(display, &keyboard);
        return keyboard.global_auto_repeat == AutoRepeatModeOff ? "ok off" : "ok on";
    }
    return "error unknown request: " + line;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "x_input: cannot open the X display\n";
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    std::string line;
    while (std::getline(std::cin, line)) std::cout << Answer(display, line) << std::endl;
    XCloseDisplay(display);
    return 0;
}
