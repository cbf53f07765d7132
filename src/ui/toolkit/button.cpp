/*
 * Wraps a GTK button whose caption is a child widget with a font of its own. The constructor works
 * out the room inside the frame, and FitInOneSize later measures the captions of a row against
 * that room to settle on one font height.
 */
#include "button.h"

#include "gtk_common.h"
#include "native.h"

namespace corvane::ui {

namespace {
void Clicked(GtkButton*, gpointer self) {
    auto& button = *static_cast<Button*>(self);
    if (button.OnClick) button.OnClick();
}

GtkWidget* CaptionOf(GtkWidget* button) { return gtk_bin_get_child(GTK_BIN(button)); }
}  // namespace

Button::Button(const ControlDef& def)
    : Control(def.name, gtk_button_new_with_mnemonic(MnemonicOf(def.caption).c_str())),
      font_(def.font) {
    // Buttons of a layout are small for their captions.
    const Insets frame = UseTightPadding(Widget());
    // The frame takes its inset on both sides: a width of 75 with a horizontal inset of 4 leaves
    // 67.
    roomWidth_ = def.bounds.Width - 2 * frame.horizontal;
    roomHeight_ = def.bounds.Height - 2 * frame.vertical;
    ApplyFont(CaptionOf(Widget()), font_);
    g_signal_connect(Widget(), "clicked", G_CALLBACK(Clicked), this);
}

void Button::FitInOneSize(const std::vector<Button*>& row) {
    std::vector<TextRoom> captions;
    for (const Button* b : row) {
        GtkWidget* caption = CaptionOf(b->Widget());
        captions.push_back({caption, gtk_label_get_text(GTK_LABEL(caption)), b->font_,
                            b->roomWidth_, b->roomHeight_});
    }
    const int height = FittingHeight(captions);
    for (Button* b : row) {
        if (b->font_.Height == height) continue;
        Font font = b->font_;
        font.Height = height;
        b->SetCaptionFont(font);
    }
}

void Button::SetCaptionFont(const Font& font) {
    font_ = font;
    ApplyFont(CaptionOf(Widget()), font);
}

// The label as it was set, mnemonic underscore included, unlike the label text that FitInOneSize
// measures.
std::string Button::Caption() const { return gtk_button_get_label(GTK_BUTTON(Widget())); }

}  // namespace corvane::ui
