// What the window tests read from GTK that GTK 2 and GTK 3 give in different
// ways: the one place in the tests that knows which GTK they run on.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace corvane::test {

// The pixels that a window shows in a rectangle of it (origin at the
// window's own), in device pixels; the caller unrefs it.
GdkPixbuf* ScreenPixels(GdkWindow* window, int x, int y, int width, int height);

// The screen's size in pixels (of the layout: GDK_SCALE=2 halves them).
int ScreenWidth();
int ScreenHeight();

// The font that a widget draws its own text in, and the height in screen
// pixels that it draws that font at (GTK 2 keeps our pixel sizes, GTK 3
// points at the screen's resolution).
const PangoFontDescription* FontOf(GtkWidget* widget);
int PixelHeightOf(GtkWidget* widget);

// Presses and releases a key, with the modifiers held, as typed into a
// top-level window: it reaches the window's focus widget. GTK 2 takes key
// events sent to the window; GTK 3 reads the X input extension, which only
// real input (XTEST, x_input.h, to the window given the input focus) reaches.
bool SimulateKey(GtkWidget* window, guint keyval, GdkModifierType modifiers);

// Whether GTK prints a landscape page to PDF as an upright page with the
// drawing turned a quarter to the left (GTK 2), or as a landscape page (GTK 3).
bool LandscapePrintedUpright();

// The caption of GTK's own Cancel buttons in the locale: "_Cancel" where GTK
// has no translation for it.
std::string GtkCancelCaption();

// Lets every window draw what it has been asked to draw so far.
void DrawPending();

// The colour a label draws its text in while its window has the focus, and
// while it has not (GTK 3's backdrop state; GTK 2 draws both alike), as
// red, green and blue from 0 to 255.
struct TextColours {
    int focused[3], unfocused[3];
};
TextColours TextColoursOf(GtkWidget* label);

// Where a label's text layout starts, from the left of the window it draws
// on (GTK 2 counts its offsets from that window, GTK 3 from the label).
int LayoutLeftInWindow(GtkWidget* label);

// Device pixels per pixel of the layout: 2 under GDK_SCALE=2 on GTK 3.
int ScaleOf(GtkWidget* widget);

}  // namespace corvane::test
