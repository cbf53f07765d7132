// Where GTK 2 and GTK 3 differ: each of these is the build's GTK's own, in
// native_gtk2.cpp or native_gtk3.cpp. Only files of this folder include it.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "layout.h"

namespace corvane::ui {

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

// The texts of the chooser's own question whether to replace a file, in
// GTK's translations: the question ("%s" the file's name), its detail ("%s"
// the folder's) and the captions of its two buttons.
struct ReplaceQuestionTexts {
    const char *question, *detail, *cancel, *replace;
};
ReplaceQuestionTexts ReplaceQuestion();

}  // namespace corvane::ui
