// The one way the tests drive the X server as a user's keyboard and mouse
// do (XTEST), and read back what a user sees there: the window tests call
// it in their own process, the end-to-end scripts through the x_input
// program.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane::test::x {

// Presses a key named by its X keysym, with modifiers before it
// ("BackSpace", "alt+f", "ctrl+a"), and releases them all. False when the
// keyboard has no such key.
bool PressKey(Display* display, std::string_view combination);

// Types each character of UTF-8 text as the key that gives it, with Shift
// where the keyboard map has it on the shifted level. False when no key
// gives one of them (nothing more is typed then).
bool Type(Display* display, std::string_view text);

// Moves the pointer to a point of the screen and clicks the first button.
void Click(Display* display, int x, int y);

// Whether a menu is popped up: a mapped window on the screen that no window
// manager would frame (GTK's hidden helper windows lie off the screen).
// While one is, the program holds the pointer and the keyboard.
bool PopupShown(Display* display);

// Gives a top-level window the input focus, as a window manager does when
// the user clicks into it.
void Focus(Display* display, Window window);

// The colour of a screen pixel (red, green, blue); none when the screen
// cannot be read there.
std::optional<std::array<std::uint8_t, 3>> Pixel(Display* display, int x, int y);

}  // namespace corvane::test::x
