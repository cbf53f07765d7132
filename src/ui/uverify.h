// The report of a verify: what a chip read holds against the work, in a
// window of its own, with a button that copies it as text.
#pragma once

#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/memo.h"

namespace corvane {

class TFVERIFY : public ui::Form {
public:
    // Created hidden; ShowReport() fills it and brings it up.
    TFVERIFY();

    ui::Memo& Memo1;
    ui::Button& BCOPY;
    ui::Button& Button1;

    // Replaces the report with `lines` and shows the window in front.
    void ShowReport(const std::vector<std::string>& lines);
    // The report as plain text, one line end after each line.
    std::string ReportText() const { return text_; }

    // Copy: the whole report onto the clipboard.
    void BCOPYClick();
    // Dismiss, or Escape: hides the window, which stays for the next verify.
    void Button1Click();

private:
    std::string text_;
};

}  // namespace corvane
