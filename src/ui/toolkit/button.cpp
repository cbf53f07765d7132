#include "button.h"

#include <algorithm>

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
    roomWidth_ = def.bounds.Width - 2 * frame.horizontal;
    roomHeight_ = def.bounds.Height - 2 * frame.vertical;
    ApplyFont(CaptionOf(Widget()), font_);
    g_signal_connect(Widget(), "clicked", G_CALLBACK(Clicked), this);
}

void Button::FitInOneSize(const std::vector<Button*>& row) {
    // Each caption measured once in its declared font gives, by proportion,
    // the size it needs; only the row's size is then tried, and a smaller
    // one only if a caption still does not fit in it.
    const auto measure = [](const Button* b, const Font& font) {
        GtkWidget* caption = CaptionOf(b->Widget());
        return MeasureText(caption, gtk_label_get_text(GTK_LABEL(caption)), font);
    };
    const auto fits = [](const Button* b, TextExtent e) {
        return e.width <= b->roomWidth_ && e.height <= b->roomHeight_;
    };
    int height = -1;
    for (const Button* b : row) {
        const TextExtent e = measure(b, b->font_);
        int needed = b->font_.Height;
        if (!fits(b, e) && e.width > 0 && e.height > 0) {
            const double shrink =
                std::min(double(b->roomWidth_) / e.width, double(b->roomHeight_) / e.height);
            if (shrink < 1) needed = std::max(1, int(needed * shrink));
        }
        height = height < 0 ? needed : std::min(height, needed);
    }
    const auto allFit = [&] {
        return std::all_of(row.begin(), row.end(), [&](const Button* b) {
            Font font = b->font_;
            font.Height = height;
            return fits(b, measure(b, font));
        });
    };
    while (height > 1 && !allFit()) --height;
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

std::string Button::Caption() const { return gtk_button_get_label(GTK_BUTTON(Widget())); }

}  // namespace corvane::ui
