#include "button.h"

#include "native.h"

namespace corvane::ui {

namespace {
void Clicked(GtkButton*, gpointer self) {
    auto& button = *static_cast<Button*>(self);
    if (button.OnClick) button.OnClick();
}
}  // namespace

Button::Button(const ControlDef& def)
    : Control(def.name, gtk_button_new_with_mnemonic(MnemonicOf(def.caption).c_str())) {
    ApplyFont(gtk_bin_get_child(GTK_BIN(Widget())), def.font);
    g_signal_connect(Widget(), "clicked", G_CALLBACK(Clicked), this);
}

std::string Button::Caption() const { return gtk_button_get_label(GTK_BUTTON(Widget())); }

}  // namespace corvane::ui
