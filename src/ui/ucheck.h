// The checks' window: what the checks of telex practice find in the
// answerback, as it stood when File, Check answerback... was chosen.
#pragma once

#include <string>
#include <vector>

#include "answerback_checks.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/memo.h"

namespace corvane {

class TFCHECK : public ui::Form {
public:
    // Created hidden; ShowFindings() brings it up.
    TFCHECK();

    ui::Memo& Memo1;
    ui::Button& Button1;

    // Shows the findings, one a line, or that there is none, and brings
    // the window to the front.
    void ShowFindings(const std::vector<Finding>& findings);

    // Dismiss, or Escape: hides the window, which stays for the next check.
    void Button1Click();
};

}  // namespace corvane
