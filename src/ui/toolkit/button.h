// A push button; a click fires OnClick.
#pragma once

#include <string>

#include "control.h"
#include "layout.h"

namespace corvane::ui {

class Button : public Control {
public:
    explicit Button(const ControlDef& def);

    std::string Caption() const;

    // The caption's font: the declared one, or smaller when the caption
    // would not fit in the button otherwise.
    const Font& CaptionFont() const { return font_; }
    void SetCaptionFont(const Font& font);

private:
    Font font_;
};

}  // namespace corvane::ui
