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
    ApplyFont(gtk_bin_get_child(GTK_BIN(Widget())), def.font);
    g_signal_connect(Widget(), "clicked", G_CALLBACK(Clicked), this);
}

std::string Button::Caption() const { return gtk_button_get_label(GTK_BUTTON(Widget())); }

}  // namespace corvane::ui
