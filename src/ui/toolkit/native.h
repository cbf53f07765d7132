// Toolkit-internal helpers between our declared looks and GTK. Only files of
// this folder include it. The functions under "Where GTK 2 and GTK 3 differ"
// are the build's GTK's own: native_gtk2.cpp or native_gtk3.cpp.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <vector>

#include "layout.h"
#include "widgets.h"

namespace corvane::ui {

class Control;

// A font by family and pixel height (independent of the resolution); the
// caller frees it.
PangoFontDescription* FontDescription(const Font& font);
// The size of `text` in `font` as the widget draws it, wrapped at
// `wrapWidth` pixels when that is not negative.
struct TextExtent {
    int width = 0, height = 0;
};
TextExtent MeasureText(GtkWidget* widget, const char* text, const Font& font, int wrapWidth = -1);
// The largest font, from `font` down, in which `text` fits into width x
// height pixels, as the widget draws it (wrapped at `width` when `wrap`);
// `size` gets the text's size in that font.
Font FittingFont(GtkWidget* widget, const char* text, Font font, int width, int height, bool wrap,
                 int* textWidth = nullptr);
// "&File" becomes "_File": "&&" is a literal "&", and "_" stays literal.
std::string MnemonicOf(std::string_view caption);

// A text of a layout table in the user's language: the program's catalogue
// (its default gettext domain) has it when the table marked it with N_() or
// NC_(). The empty text stays empty.
const char* Translated(const char* text);

// Ties a widget to its control, so that the form's key routing can find the
// control that owns the focused widget.
void TieToControl(GtkWidget* widget, Control& control);
Control* ControlOf(GtkWidget* widget);

// The font of a widget's own text, and the colours of one of our controls:
// GTK 2 sets them in the widget's style, GTK 3 in a style sheet of the
// widget's own. The dialogs keep the desktop's theme.
void ApplyFont(GtkWidget* widget, const Font& font);
void SetBackground(GtkWidget* widget, Color color);
void SetTextColour(GtkWidget* widget, Color color);

// Gives a button's caption all the room inside the button's frame; the
// frame's width on each side, horizontally and vertically.
struct Insets {
    int horizontal = 0, vertical = 0;
};
Insets UseTightPadding(GtkWidget* button);

// Shows the icon of a message box's kind ("dialog-error",
// "dialog-information"): GTK 2's boxes have it, GTK 3's show none unless
// given one.
void ShowMessageIcon(GtkWidget* messageBox, const char* iconName);

// Where in its box a label's text lies: 0 left (top), 0.5 centred.
void AlignText(GtkWidget* label, float x, float y);

// A box that stacks its children from top to bottom.
GtkWidget* NewColumn();

// The order in which Tab moves the focus through a container's children.
void SetFocusChain(GtkWidget* container, const std::vector<GtkWidget*>& chain);

// Draws a widget with `draw` whenever GTK has it drawn, from the origin of
// its own window (a widget that has one).
using DrawFunction = void (*)(GtkWidget* widget, cairo_t* cr, gpointer data);
void ConnectDraw(GtkWidget* widget, DrawFunction draw, gpointer data);

// Device pixels per pixel of the layout: 2 on a GTK 3 screen of GDK_SCALE=2.
int ScaleFactor(GtkWidget* widget);

// A container class that places its children itself: it asks for the size
// `wantedSize` gives, and a box for which `raised` holds draws a raised edge
// like a panel round its children. Its size_allocate stays its own.
struct ContainerHooks {
    void (*wantedSize)(GtkWidget* widget, int& width, int& height);
    bool (*raised)(GtkWidget* widget);
};
void UseContainerHooks(GtkWidgetClass* klass, const ContainerHooks& hooks);
// Asks a child its size, as GTK expects before the child is allocated.
void AskSize(GtkWidget* child);

// A widget that takes no drops of its own: they go to its window.
void RefuseDrops(GtkWidget* widget);

// The open or save dialog with its Cancel and Open (or Save) buttons, in
// the desktop's order and language.
GtkWidget* NewFileChooser(const char* title, GtkWidget* parent, bool save);

// What the two GTKs' own files share.
struct Drawer {
    DrawFunction draw;
    gpointer data;
};
// Connects `handler` to `signal`, handing it a copy of `drawer` that lives
// as long as the connection.
void ConnectDrawer(GtkWidget* widget, const char* signal, GCallback handler, Drawer drawer);
// The hooks of a container class, kept with its type.
void KeepHooks(GtkWidgetClass* klass, const ContainerHooks& hooks);
const ContainerHooks& HooksOf(GtkWidget* widget);
GtkWidgetClass* ParentClassOf(GtkWidget* widget);
// A list of widgets for GTK, which the caller frees with g_list_free.
GList* ListOf(const std::vector<GtkWidget*>& widgets);

}  // namespace corvane::ui
