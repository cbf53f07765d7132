// The test's X server seen directly, for what the window tests do where a
// user would have a window manager: give a window the input focus, ask it to
// close, type into whatever has the focus, and tell which window lies on top.
#pragma once

#include <initializer_list>
#include <vector>

typedef struct _GtkWidget GtkWidget;

namespace corvane::test {

// Gives a top-level window the input focus, as a window manager does when
// the user clicks into it.
void Focus(GtkWidget* window);
// Whether the X input focus is on this top-level window.
bool HasInputFocus(GtkWidget* window);

// Asks a top-level window to close, as a window manager does when the user
// clicks its close button (WM_DELETE_WINDOW).
void RequestClose(GtkWidget* window);

// Presses and releases each key, named by its X keysym ("q", "7",
// "BackSpace"), through XTEST (x_input.h): it goes to the window with the
// input focus.
void PressKeys(std::initializer_list<const char*> keysyms);

// Those of these top-level windows that are mapped, from the bottom of the
// X server's stack to the top.
std::vector<GtkWidget*> StackingOrder(const std::vector<GtkWidget*>& windows);

}  // namespace corvane::test
