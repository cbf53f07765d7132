// A panel: a raised area that holds other controls and places them by its
// own alignment and anchors.
#pragma once

#include "control.h"
#include "layout.h"

namespace corvane::ui {

class Panel : public Control {
public:
    // `def.bounds` must already be in screen pixels: they are the panel's
    // design size, against which its children's anchors are kept.
    explicit Panel(const ControlDef& def);
};

}  // namespace corvane::ui
