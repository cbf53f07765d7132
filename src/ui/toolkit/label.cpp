#include "label.h"

#include <algorithm>

#include "gtk_common.h"
#include "native.h"
#include "utf8.h"

namespace corvane::ui {

struct Label::Signals {
    // Our layouts place a label by its box, never by the size it asks for:
    // when the box changes, fit the text to the new one.
    static void Allocated(GtkWidget*, GtkAllocation* allocation, gpointer self) {
        static_cast<Label*>(self)->FitTo(allocation->width, allocation->height);
    }
};

// A GtkLabel draws on its parent's window, so an event box gives it a
// background of its own.
Label::Label(const ControlDef& def)
    : Control(def.name, gtk_event_box_new()),
      text_(gtk_label_new(def.caption)),
      font_(def.font),
      boxWidth_(def.bounds.Width),
      boxHeight_(def.bounds.Height),
      clearRight_(def.textClearRight),
      wordWrap_(def.wordWrap) {
    gtk_container_add(GTK_CONTAINER(Widget()), text_);
    const float x = def.alignment == Alignment::taCenter ? 0.5f : 0.0f;
    const float y = def.layout == TextLayout::tlCenter ? 0.5f : 0.0f;
    AlignText(text_, x, y);
    gtk_label_set_justify(GTK_LABEL(text_), def.alignment == Alignment::taCenter
                                                ? GTK_JUSTIFY_CENTER
                                                : GTK_JUSTIFY_LEFT);
    gtk_label_set_line_wrap(GTK_LABEL(text_), wordWrap_);
    FitText();
    g_signal_connect(text_, "size-allocate", G_CALLBACK(Signals::Allocated), this);
    if (def.color) SetColor(*def.color);
    if (def.fontColor) SetFontColor(*def.fontColor);
}

GtkWidget* TextWidget(const Label& label) { return label.text_; }

std::string Label::Caption() const { return gtk_label_get_text(GTK_LABEL(text_)); }

void Label::SetCaption(std::string_view text) {
    gtk_label_set_text(GTK_LABEL(text_), ValidUtf8(text).c_str());
    FitText();
}

void Label::FitTo(int width, int height) {
    if (width == boxWidth_ && height == boxHeight_) return;
    boxWidth_ = width;
    boxHeight_ = height;
    FitText();
}

void Label::FitText() {
    // Measured with a layout of our own: the label's style, and so its font,
    // is only settled once the form is shown.
    const TextRoom room{text_,      gtk_label_get_text(GTK_LABEL(text_)),
                        font_,      std::max(1, boxWidth_ - clearRight_),
                        boxHeight_, wordWrap_};
    int width = 0;
    Font fitting = font_;
    fitting.Height = FittingHeight({&room, 1}, &width);
    // A new font restyles the widget: only when the size changes.
    if (fitting.Height != shownHeight_) ApplyFont(text_, fitting);
    shownHeight_ = fitting.Height;
    // GTK 2 wraps a label at the width it asks for, and places the text as if
    // it were that wide: ask for the wrapped text's own width, so that GTK
    // breaks the lines where we measured them and centres them in the box.
    if (wordWrap_) gtk_widget_set_size_request(text_, width, -1);
}

void Label::SetColor(Color background) {
    if (color_ == background) return;
    color_ = background;
    SetBackground(Widget(), background);
}

void Label::SetFontColor(Color text) {
    if (fontColor_ == text) return;
    fontColor_ = text;
    SetTextColour(text_, text);
}

}  // namespace corvane::ui
