#include "label.h"

#include "native.h"

namespace corvane::ui {

namespace {
// GTK 2 wraps a label at the width it asked for; our layouts never size by
// request, so ask for the width the layout gave.
void WrapAtWidth(GtkWidget* label, GtkAllocation* allocation, gpointer) {
    int width = 0;
    gtk_widget_get_size_request(label, &width, nullptr);
    if (width != allocation->width) gtk_widget_set_size_request(label, allocation->width, -1);
}
}  // namespace

// A GtkLabel draws on its parent's window, so an event box gives it a
// background of its own.
Label::Label(const ControlDef& def)
    : Control(def.name, gtk_event_box_new()), text_(gtk_label_new(def.caption)) {
    gtk_container_add(GTK_CONTAINER(Widget()), text_);
    const float x = def.alignment == Alignment::taCenter ? 0.5f : 0.0f;
    const float y = def.layout == TextLayout::tlCenter ? 0.5f : 0.0f;
    gtk_misc_set_alignment(GTK_MISC(text_), x, y);
    gtk_label_set_justify(GTK_LABEL(text_), def.alignment == Alignment::taCenter
                                                ? GTK_JUSTIFY_CENTER
                                                : GTK_JUSTIFY_LEFT);
    if (def.wordWrap) {
        gtk_label_set_line_wrap(GTK_LABEL(text_), TRUE);
        g_signal_connect(text_, "size-allocate", G_CALLBACK(WrapAtWidth), nullptr);
    }
    ApplyFont(text_, def.font);
    if (def.color) SetColor(*def.color);
    if (def.fontColor) SetFontColor(*def.fontColor);
}

std::string Label::Caption() const { return gtk_label_get_text(GTK_LABEL(text_)); }

void Label::SetCaption(std::string_view text) {
    gtk_label_set_text(GTK_LABEL(text_), ValidUtf8(text).c_str());
}

void Label::SetColor(Color background) {
    const GdkColor c = ToGdkColor(background);
    gtk_widget_modify_bg(Widget(), GTK_STATE_NORMAL, &c);
}

void Label::SetFontColor(Color text) {
    const GdkColor c = ToGdkColor(text);
    gtk_widget_modify_fg(text_, GTK_STATE_NORMAL, &c);
}

}  // namespace corvane::ui
