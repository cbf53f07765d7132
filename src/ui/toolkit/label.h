// A label: text in a box of its own size, optionally on an opaque background
// and wrapped at the box's width. Text that the declared font would cut off
// (a wider "Sans" than the designer's) is drawn just small enough to fit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "control.h"
#include "layout.h"

namespace corvane::ui {

class Label : public Control {
public:
    explicit Label(const ControlDef& def);

    std::string Caption() const;
    // Bytes that are not UTF-8 show as U+FFFD.
    void SetCaption(std::string_view text);
    void SetColor(Color background);
    void SetFontColor(Color text);

private:
    friend GtkWidget* TextWidget(const Label& label);
    GtkWidget* AccessibleWidget() const override { return text_; }

    struct Signals;  // GTK's callbacks
    // Fits the text to a new box of `width` x `height` screen pixels, as
    // the label does whenever it is resized.
    void FitTo(int width, int height);
    void FitText();

    GtkWidget* text_;
    Font font_;            // as declared, in screen pixels
    int shownHeight_ = 0;  // of the font the text is drawn in
    int boxWidth_, boxHeight_;
    int clearRight_;  // of the box, where the text must not go
    bool wordWrap_;
    // As last set: setting them again restyles nothing.
    std::optional<Color> color_, fontColor_;
};

}  // namespace corvane::ui
