// What the toolkit's files share over GTK, whichever GTK it is: fonts and
// the measuring and fitting of texts, mnemonics, the translation of layout
// texts, the tie from a widget to its control and GLib's strings. Only files
// of this folder include it.
#pragma once

#include <gtk/gtk.h>

#include <span>
#include <string>
#include <string_view>

#include "layout.h"

namespace corvane::ui {

class Control;

// A string that GLib gives to its caller, who frees it: its text, freed
// (a null string gives the empty text).
std::string Taken(gchar* text);

// A font by family and pixel height (independent of the resolution); the
// caller frees it.
PangoFontDescription* FontDescription(const Font& font);
// The size of `text` in `font` as the widget draws it, wrapped at
// `wrapWidth` pixels when that is not negative.
struct TextExtent {
    int width = 0, height = 0;
};
TextExtent MeasureText(GtkWidget* widget, const char* text, const Font& font, int wrapWidth = -1);
// A text to fit into a room of width x height pixels, as `widget` draws it
// in `font` (wrapped at `width` when `wrap`).
struct TextRoom {
    GtkWidget* widget;
    const char* text;
    Font font;  // its own font, which it shrinks from
    int width, height;
    bool wrap = false;
};
// The largest font height, from the smallest of the texts' own down, in
// which every text of `texts` fits its room; a text that measures nothing
// in width or height keeps its own. `firstWidth` gets the width of the first
// text at that height.
int FittingHeight(std::span<const TextRoom> texts, int* firstWidth = nullptr);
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

}  // namespace corvane::ui
