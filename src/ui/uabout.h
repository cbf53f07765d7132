// The About window: the program's picture, name, purpose and authors, and a
// button that puts it away again.
#pragma once

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/picture.h"

namespace corvane {

// The About window's declared layout, in pixels at the design resolution.
extern const ui::FormDef FABOUTLayout;

class TFABOUT : public ui::Form {
public:
    // Created hidden; Show() brings it up.
    TFABOUT();

    ui::Picture& Image1;
    ui::Label& Label1;  // the program's name
    ui::Label& Label2;  // what it is for
    ui::Label& Label3;  // who made it
    ui::Label& Label4;  // the version
    ui::Button& Button1;

    // Dismiss, or Escape: hides the window, which stays for the next Help, About.
    void Button1Click();
};

}  // namespace corvane
