/*
 * Plays a user's keyboard and mouse through XTEST, and reads windows and pixels back with plain
 * Xlib calls. Keys are found by keysym in the display's keyboard map, so what can be pressed or
 * typed depends on the layout in force. Sent events only queue in Xlib's buffer, and a sequence
 * that completes ends with a flush; the functions that read back wait for the server's reply
 * instead.
 */
#include "x_input.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

namespace corvane::test::x {

namespace {

KeyCode CodeOf(Display* display, KeySym keysym) { return XKeysymToKeycode(display, keysym); }

// The code points of UTF-8 text; a byte that starts no sequence stands for
// itself.
std::vector<unsigned long> CodePoints(std::string_view text) {
    std::vector<unsigned long> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits. For "é" (C3 A9) the length is 2, 0xC3 &
        // 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9. The loop's bound on the text size stops a
        // sequence cut off at the end.
        unsigned long point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

void Send(Display* display, KeyCode code, bool press) {
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the event is not held
    // back.
    XTestFakeKeyEvent(display, code, press ? True : False, CurrentTime);
}

}  // namespace

bool PressKey(Display* display, std::string_view combination) {
    std::vector<KeyCode> codes;
    for (std::size_t start = 0;;) {
        const std::size_t plus = combination.find('+', start);
        std::string name(combination.substr(start, plus - start));
        if (name == "alt") name = "Alt_L";
        if (name == "ctrl") name = "Control_L";
        if (name == "shift") name = "Shift_L";
        const KeyCode code = CodeOf(display, XStringToKeysym(name.c_str()));
        // All names are looked up before the first event goes out, so a failure leaves no modifier
        // held down.
        if (code == 0) return false;
        codes.push_back(code);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    for (KeyCode code : codes) Send(display, code, true);
    // Released in reverse, so modifiers enclose the key: "alt+f" sends Alt down, F down, F up, Alt
    // up.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) Send(display, *it, false);
    XFlush(display);
    return true;
}

bool Type(Display* display, std::string_view text) {
    const KeyCode shift = CodeOf(display, XK_Shift_L);
    for (unsigned long point : CodePoints(text)) {
        // Latin-1 keysyms are the code points; others are 0x1000000 above.
        const KeySym keysym = point < 0x100 ? point : 0x1000000 + point;
        const KeyCode code = CodeOf(display, keysym);
        if (code == 0) return false;
        // Compares with the key's unshifted symbol: where a key gives "a" alone, typing "A"
        // differs and holds Shift.
        const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != keysym;
        if (shifted) Send(display, shift, true);
        Send(display, code, true);
        Send(display, code, false);
        if (shifted) Send(display, shift, false);
    }
    XFlush(display);
    return true;
}

void Click(Display* display, int x, int y) {
    // Screen -1 means the one the pointer is on. The move comes first because a fake button event
    // carries no position of its own.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

bool PopupShown(Display* display) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned i = 0; i < count; ++i) {
        // A window may vanish after it was listed; the query then gives 0, provided the X error
        // handler returns, and the window is skipped.
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.override_redirect &&
            a.map_state == IsViewable && a.x + a.width > 0 && a.y + a.height > 0)
            shown = true;
    }
    if (children) XFree(children);
    return shown;
}

// Does not wait for the outcome, so a caller that needs the focus has to ask the server for it
// afterwards.
void Focus(Display* display, Window window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
}

std::optional<std::array<std::uint8_t, 3>> Pixel(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Expects red, green and blue in the low 24 bits, in that order: 0x336699 gives 51, 102, 153.
    return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(value >> 16),
                                       static_cast<std::uint8_t>(value >> 8),
                                       static_cast<std::uint8_t>(value)};
}

}  // namespace corvane::test::x
