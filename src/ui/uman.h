// The manual window: a short guide to the menus and the keyboard, in a text
// area the user may scroll, select in and copy from, but not edit.
#pragma once

#include "utext.h"

namespace corvane {

// The manual window's declared layout, in pixels at the design resolution.
extern const ui::FormDef FMANLayout;

class TFMAN : public TTextWindow {
public:
    // Created hidden, with the manual in Memo1; Show() brings it up.
    TFMAN();
};

}  // namespace corvane
