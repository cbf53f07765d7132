// The answerback for telex software: the line for piTelex's telex.json and
// WinTlx's answerback text of the work as it stood when File, "Answerback for
// telex software..." was chosen, each with a Copy button.
#pragma once

#include "prom_image.h"
#include "telex_software.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"

namespace corvane {

class TFTELEX : public ui::Form {
public:
    // Created hidden; ShowSettings() brings it up.
    TFTELEX();

    ui::Memo& MPITELEX;
    ui::Button& BCOPYPITELEX;
    ui::Memo& MWINTLX;
    ui::Button& BCOPYWINTLX;
    ui::Button& Button1;

    // Shows both settings of `image`, or for each that cannot be, why; its
    // Copy button is then greyed out. Brings the window to the front.
    void ShowSettings(const PromBytes& image, Wiring wiring = {});

    // Put the line on the desktop's clipboard.
    void BCOPYPITELEXClick();
    void BCOPYWINTLXClick();
    // Dismiss, or Escape: hides the window, which stays for the next time.
    void Button1Click();

private:
    AnswerbackSetting pitelex_, wintlx_;
};

}  // namespace corvane
