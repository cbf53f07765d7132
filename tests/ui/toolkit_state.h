// What the toolkit shows, read from GTK through the toolkit's widgets
// (toolkit/widgets.h), not through the controls' own members.
#pragma once

#include <gtk/gtk.h>

#include <cmath>
#include <string>

#include "toolkit/memo.h"
#include "toolkit/widgets.h"

namespace corvane::test {

// The lines of a memo's text: each one ends in a line end, so the buffer's
// last line is the empty one after the final line end.
inline int LineCount(const ui::Memo& memo) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(ui::TextWidget(memo)));
    const int lines = gtk_text_buffer_get_line_count(buffer);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    return gtk_text_iter_starts_line(&end) ? lines - 1 : lines;
}

// A memo's line `index`, from 0, without its line end.
inline std::string LineOf(const ui::Memo& memo, int index) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(ui::TextWidget(memo)));
    GtkTextIter start, end;
    gtk_text_buffer_get_iter_at_line(buffer, &start, index);
    end = start;
    if (!gtk_text_iter_ends_line(&end)) gtk_text_iter_forward_to_line_end(&end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string line = text;
    g_free(text);
    return line;
}

// The screen's resolution as GTK gives it, rounded: the one the windows
// are scaled to.
inline int ScreenDpi() {
    const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 96;
}

}  // namespace corvane::test
