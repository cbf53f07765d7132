// A push button; a click fires OnClick.
#pragma once

#include <string>
#include <vector>

#include "control.h"
#include "layout.h"

namespace corvane::ui {

class Button : public Control {
public:
    explicit Button(const ControlDef& def);

    std::string Caption() const;

    // The caption's font: the declared one unless the form fits its captions.
    const Font& CaptionFont() const { return font_; }

private:
    friend class Form;
    // Gives the buttons of a row one caption size: the largest, from the
    // smallest declared one down, in which every caption is whole.
    static void FitInOneSize(const std::vector<Button*>& row);
    void SetCaptionFont(const Font& font);

    Font font_;
    int roomWidth_, roomHeight_;  // for the caption, inside the bevel and the focus line
};

}  // namespace corvane::ui
