#include "memo.h"

#include "application.h"
#include "gtk_common.h"
#include "native.h"

namespace corvane::ui {

namespace {

gboolean ButtonPressed(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto& memo = *static_cast<Memo*>(self);
    if (event->type == GDK_2BUTTON_PRESS && event->button == 1 && memo.OnDblClick)
        memo.OnDblClick();
    return FALSE;
}

}  // namespace

// The end of the text: a mark that stays behind every text added.
constexpr const char* EndMark = "corvane-end";

MemoLines::MemoLines(GtkTextView* view) : view_(view), buffer_(gtk_text_view_get_buffer(view)) {
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer_, &end);
    gtk_text_buffer_create_mark(buffer_, EndMark, &end, FALSE);
}

void MemoLines::Add(std::string_view line) {
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer_, &end);
    const std::string text = std::string(line) + "\n";
    gtk_text_buffer_insert(buffer_, &end, text.data(), static_cast<gint>(text.size()));
    // Once the view has laid out the new line, it shows the end.
    gtk_text_view_scroll_to_mark(view_, gtk_text_buffer_get_mark(buffer_, EndMark), 0, FALSE, 0, 0);
}

void MemoLines::Clear() { gtk_text_buffer_set_text(buffer_, "", 0); }

Memo::Memo(const ControlDef& def) : Memo(def, gtk_text_view_new()) {}

GtkWidget* TextWidget(const Memo& memo) { return memo.text_; }

void Memo::SetSelStart(int offset) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_));
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(buffer, &at, offset);
    gtk_text_buffer_place_cursor(buffer, &at);
    // In sight, once laid out: this replaces the scroll to the end that
    // adding lines asked for.
    gtk_text_view_scroll_to_mark(GTK_TEXT_VIEW(text_), gtk_text_buffer_get_insert(buffer), 0, FALSE,
                                 0, 0);
}

bool Memo::HasSelection() const {
    return gtk_text_buffer_get_has_selection(gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_)));
}

Memo::Memo(const ControlDef& def, GtkWidget* text)
    : Control(def.name, gtk_scrolled_window_new(nullptr, nullptr)),
      Lines(GTK_TEXT_VIEW(text)),
      text_(text) {
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Widget()), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(Widget()), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(Widget()), text_);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(text_), GTK_WRAP_WORD);
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(text_), Scaled(TextMargin));
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(text_), Scaled(TextMargin));
    // Read-only still lets the user select and copy.
    gtk_text_view_set_editable(GTK_TEXT_VIEW(text_), !def.readOnly);
    ApplyFont(text_, def.font);
    TieToControl(text_, *this);
    g_signal_connect(text_, "button-press-event", G_CALLBACK(ButtonPressed), this);
}

}  // namespace corvane::ui
