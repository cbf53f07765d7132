// The manual window: a short guide to the menus and the keyboard, in a text
// area the user may scroll, select in and copy from, but not edit.
#pragma once

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/memo.h"

namespace corvane {

// The manual window's declared layout, in pixels at the design resolution.
extern const ui::FormDef FMANLayout;

class TFMAN : public ui::Form {
public:
    // Created hidden, with the manual in Memo1; Show() brings it up.
    TFMAN();

    ui::Memo& Memo1;
    ui::Button& Button1;

    // Dismiss, or Escape: hides the window, which stays for the next Help, Manual.
    void Button1Click();
};

}  // namespace corvane
