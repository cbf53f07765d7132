#include "uverify.h"

#include "chip_verify.h"
#include "file_path.h"
#include "toolkit/clipboard.h"
#include "toolkit/message_box.h"
#include "translation.h"
#include "work.h"

namespace corvane {

namespace {

// Sizes in pixels at 192 dpi; a monospaced report keeps its columns.
const ui::ControlDef FVERIFYControls[] = {
    {.kind = ui::ControlKind::Memo,
     .name = "Memo1",
     .align = ui::Align::alTop,
     .bounds = {0, 0, 1200, 560},
     .font = {"DejaVu Sans Mono", 21, false},
     .accessibleName = N_("Verify report"),
     .readOnly = true,
     .tabOrder = 0},
    {.kind = ui::ControlKind::Button,
     .name = "BCOPY",
     .anchors = ui::akLeft | ui::akBottom,
     .bounds = {0, 567, 300, 50},
     .caption = N_("Copy"),
     .tabOrder = 1,
     .onClick = ui::On<&TFVERIFY::BCOPYClick>},
    {.kind = ui::ControlKind::Button,
     .name = "BPLAN0",
     .anchors = ui::akLeft | ui::akBottom,
     .bounds = {300, 567, 300, 50},
     .caption = N_("Plan, blank 0..."),
     .accessibleName = N_("Save the plan for a chip whose blank bits read 0"),
     .tabOrder = 2,
     .onClick = ui::On<&TFVERIFY::BPLAN0Click>},
    {.kind = ui::ControlKind::Button,
     .name = "BPLAN1",
     .anchors = ui::akLeft | ui::akBottom,
     .bounds = {600, 567, 300, 50},
     .caption = N_("Plan, blank 1..."),
     .accessibleName = N_("Save the plan for a chip whose blank bits read 1"),
     .tabOrder = 3,
     .onClick = ui::On<&TFVERIFY::BPLAN1Click>},
    {.kind = ui::ControlKind::Button,
     .name = "Button1",
     .anchors = ui::akRight | ui::akBottom,
     .bounds = {900, 567, 300, 50},
     .caption = N_("Dismiss"),
     .cancel = true,
     .tabOrder = 4,
     .onClick = ui::On<&TFVERIFY::Button1Click>},
};

const ui::FormDef FVERIFYLayout{
    .name = "FVERIFY",
    .caption = N_("Verify chip read"),
    .clientWidth = 1200,
    .clientHeight = 617,
    .font = {"Sans", 21, false},
    .controls = FVERIFYControls,
};

const ui::FileDialogDef DPLANDef{
    .name = "DPLAN",
    .title = N_("Save plan for the chip"),
    .defaultExt = ".bin",
    .filter = N_("BIN files|*.bin|HEX files|*.hex|All files|*.*"),
    .overwritePrompt = true,
};

}  // namespace

TFVERIFY::TFVERIFY()
    : Form(FVERIFYLayout),
      Memo1(Find<ui::Memo>("Memo1")),
      BCOPY(Find<ui::Button>("BCOPY")),
      BPLAN0(Find<ui::Button>("BPLAN0")),
      BPLAN1(Find<ui::Button>("BPLAN1")),
      Button1(Find<ui::Button>("Button1")),
      DPLAN(DPLANDef, *this) {}

void TFVERIFY::ShowResult(const VerifyResult& result, const std::string& readPath) {
    verdict_ = result.verdict;
    readPath_ = readPath;
    BPLAN0.SetEnabled(verdict_.PlanFor(BlankBits::Zero).plan.has_value());
    BPLAN1.SetEnabled(verdict_.PlanFor(BlankBits::One).plan.has_value());
    // TRANSLATORS: the verify window's title; %s is the file read.
    SetCaption(Filled(_("Verify chip read - %s"), {ui::DisplayFileName(NameOf(readPath))}));
    text_ = ReportText(result.report);
    Memo1.Lines.Clear();
    for (const std::string& line : result.report) Memo1.Lines.Add(line);
    Memo1.SetSelStart(0);  // reading starts at the top
    Show();
}

void TFVERIFY::BCOPYClick() { ui::SetClipboardText(text_); }

void TFVERIFY::BPLAN0Click() { SavePlan(BlankBits::Zero); }

void TFVERIFY::BPLAN1Click() { SavePlan(BlankBits::One); }

// The plan is a file of its own, proposed beside the chip read it is for.
void TFVERIFY::SavePlan(BlankBits kind) {
    const auto& plan = verdict_.PlanFor(kind).plan;
    if (!plan) return;
    DPLAN.InitialDir = FolderOf(readPath_);
    // TRANSLATORS: the name proposed for a plan's file, without its
    // extension; %s is the chip read's name without its extension. It is
    // a file name: no "/".
    DPLAN.FileName = Filled(_("%s-plan"), {BaseNameOf(readPath_)}) + ".bin";
    if (!DPLAN.Execute()) return;
    std::string error;
    if (!WritePlan(DPLAN.FileName, *plan, &error))
        ui::ShowFileError(*this, _("Can't save file"), DPLAN.FileName, error);
}

void TFVERIFY::Button1Click() { Hide(); }

}  // namespace corvane
