// The report of a verify: what a chip read holds against the work, in a
// window of its own, with a button that copies it as text and buttons that
// save the plan for the chip, for either kind of chip.
#pragma once

#include <string>

#include "commands.h"
#include "toolkit/button.h"
#include "toolkit/file_dialog.h"
#include "toolkit/form.h"
#include "toolkit/memo.h"

namespace corvane {

class TFVERIFY : public ui::Form {
public:
    // Created hidden; ShowResult() fills it and brings it up.
    TFVERIFY();

    ui::Memo& Memo1;
    ui::Button& BCOPY;
    ui::Button& BPLAN0;
    ui::Button& BPLAN1;
    ui::Button& Button1;
    ui::SaveDialog DPLAN;

    // Replaces the report with the verify's of the chip read at `readPath`
    // and shows the window in front, at the report's top, its title naming
    // the file. The save buttons write the verify's plans, each setting the
    // kind of chip in `options` (the main window's, which outlive this
    // window) first; a kind of chip without a plan has its button disabled.
    void ShowResult(const VerifyResult& result, const std::string& readPath,
                    CommandOptions& options);

    // Copy: the whole report onto the clipboard.
    void BCOPYClick();
    // Save plan: sets the kind of chip, whose blank bits read 0, or 1, and
    // saves its plan (SavePlan).
    void BPLAN0Click();
    void BPLAN1Click();
    // Dismiss, or Escape: hides the window, which stays for the next verify.
    void Button1Click();

private:
    // The plan for the kind of chip that the options name, as BIN or Intel
    // HEX by the name chosen. The work and its files stay as they are.
    void SavePlan();

    std::string text_;
    ChipVerdict verdict_;
    std::string readPath_;
    CommandOptions* options_ = nullptr;
};

}  // namespace corvane
