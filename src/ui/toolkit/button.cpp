#include "button.h"

#include "native.h"

namespace corvane::ui {

namespace {
void Clicked(GtkButton*, gpointer self) {
    auto& button = *static_cast<Button*>(self);
    if (button.OnClick) button.OnClick();
}

// Buttons of a layout are small for their captions: give the caption all
// the room inside the bevel and the focus line.
void UseTightPadding(GtkWidget* button) {
    static const bool parsed = [] {
        gtk_rc_parse_string(
            "style \"corvane-button\" {\n"
            "  GtkButton::inner-border = {0, 0, 0, 0}\n"
            "  GtkWidget::focus-padding = 0\n"
            "}\n"
            "widget \"*.corvane-button\" style \"corvane-button\"\n");
        return true;
    }();
    (void)parsed;
    gtk_widget_set_name(button, "corvane-button");
}
}  // namespace

Button::Button(const ControlDef& def)
    : Control(def.name, gtk_button_new_with_mnemonic(MnemonicOf(def.caption).c_str())) {
    UseTightPadding(Widget());
    // Layouts size their buttons for the font they were designed with: a
    // caption that does not fit in ours gets the largest size that does.
    GtkWidget* caption = gtk_bin_get_child(GTK_BIN(Widget()));
    gtk_widget_ensure_style(Widget());
    gint focusLine = 0;
    gtk_widget_style_get(Widget(), "focus-line-width", &focusLine, nullptr);
    const GtkStyle* style = gtk_widget_get_style(Widget());
    const int room = def.bounds.Width - 2 * (style->xthickness + focusLine);
    const int rows = def.bounds.Height - 2 * (style->ythickness + focusLine);
    SetCaptionFont(
        FittingFont(caption, gtk_label_get_text(GTK_LABEL(caption)), def.font, room, rows, false));
    g_signal_connect(Widget(), "clicked", G_CALLBACK(Clicked), this);
}

void Button::SetCaptionFont(const Font& font) {
    font_ = font;
    ApplyFont(gtk_bin_get_child(GTK_BIN(Widget())), font);
}

std::string Button::Caption() const { return gtk_button_get_label(GTK_BUTTON(Widget())); }

}  // namespace corvane::ui
