// A label: one line of text, optionally on an opaque background.
#pragma once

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

    // The widget that draws the text (inside the background).
    GtkWidget* TextWidget() const { return text_; }

private:
    GtkWidget* text_;
};

}  // namespace corvane::ui
