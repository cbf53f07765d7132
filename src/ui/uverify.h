// The report of a verify: what a chip read holds against the work, in a
// window of its own, with a button that copies it as text and buttons that
// save the plan for the chip, for either kind of chip.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "burn_plan.h"
#include "toolkit/button.h"
#include "toolkit/file_dialog.h"
#include "toolkit/form.h"
#include "toolkit/memo.h"

namespace corvane {

class TFVERIFY : public ui::Form {
public:
    // Created hidden; ShowReport() fills it and brings it up.
    TFVERIFY();

    ui::Memo& Memo1;
    ui::Button& BCOPY;
    ui::Button& BPLAN0;
    ui::Button& BPLAN1;
    ui::Button& Button1;
    ui::SaveDialog DPLAN;

    // Replaces the report with `lines` and shows the window in front, at
    // the report's top, its title naming the read file `readName`.
    void ShowReport(const std::vector<std::string>& lines, const std::string& readName);
    // The plans for the chip read at `readPath` against the work's image,
    // which the save buttons write; a kind of chip without a plan has its
    // button disabled.
    void SetPlans(const PromBytes& work, const PromBytes& chip, const std::string& readPath);

    // Copy: the whole report onto the clipboard.
    void BCOPYClick();
    // Save plan: the plan for a chip whose blank bits read 0, or 1, as BIN
    // or Intel HEX by the name chosen. The work and its files stay as they
    // are.
    void BPLAN0Click();
    void BPLAN1Click();
    // Dismiss, or Escape: hides the window, which stays for the next verify.
    void Button1Click();

private:
    void SavePlan(BlankBits kind);

    std::string text_;
    std::array<PlanSearch, 2> plans_{};  // by kind: blank bits 0, then 1
    std::string readPath_;
};

}  // namespace corvane
