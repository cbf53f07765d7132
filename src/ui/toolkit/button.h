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
};

}  // namespace corvane::ui
