#include "clipboard.h"

#include <gtk/gtk.h>

#include "gtk_common.h"

namespace corvane::ui {

namespace {

GtkClipboard* Clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

}  // namespace

std::string ClipboardText() {
    // Waits for the owner's answer in a loop of its own.
    return Taken(gtk_clipboard_wait_for_text(Clipboard()));
}

void SetClipboardText(std::string_view text) {
    gtk_clipboard_set_text(Clipboard(), text.data(), static_cast<gint>(text.size()));
}

}  // namespace corvane::ui
