#include "uverify.h"

#include "chip_verify.h"
#include "file_path.h"
#include "toolkit/clipboard.h"
#include "toolkit/message_box.h"
#include "translation.h"
#include "work.h"

namespace corvane {

namespace {

// A button of the row under the report, `column` from the left: each a
// quarter of the width, kept at the bottom, in the focus order after it.
constexpr ui::ControlDef RowButton(const char* name, const char* caption, int column,
                                   ui::ClickBinding onClick, const char* accessibleName = nullptr) {
    return {.kind = ui::ControlKind::Button,
            .name = name,
            .anchors = ui::akLeft | ui::akBottom,
            .bounds = {column * 300, 567, 300, 50},
            .caption = caption,
            .accessibleName = accessibleName,
            .tabOrder = column + 1,
            .onClick = onClick};
}

// Dismiss, at the right end of the row, stays there as the window widens
// and answers Escape.
constexpr ui::ControlDef DismissButton() {
    ui::ControlDef dismiss =
        RowButton("Button1", N_("Dismiss"), 3, ui::On<&TFVERIFY::Button1Click>);
    dismiss.anchors = ui::akRight | ui::akBottom;
    dismiss.cancel = true;
    return dismiss;
}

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
    RowButton("BCOPY", N_("Copy"), 0, ui::On<&TFVERIFY::BCOPYClick>),
    RowButton("BPLAN0", N_("Plan, blank 0..."), 1, ui::On<&TFVERIFY::BPLAN0Click>,
              N_("Save the plan for a chip whose blank bits read 0")),
    RowButton("BPLAN1", N_("Plan, blank 1..."), 2, ui::On<&TFVERIFY::BPLAN1Click>,
              N_("Save the plan for a chip whose blank bits read 1")),
    DismissButton(),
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

void TFVERIFY::ShowResult(const VerifyResult& result, const std::string& readPath,
                          CommandOptions& options) {
    verdict_ = result.verdict;
    readPath_ = readPath;
    options_ = &options;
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

void TFVERIFY::BPLAN0Click() {
    options_->blank = BlankBits::Zero;
    SavePlan();
}

void TFVERIFY::BPLAN1Click() {
    options_->blank = BlankBits::One;
    SavePlan();
}

// The plan is a file of its own, proposed beside the chip read it is for.
void TFVERIFY::SavePlan() {
    const auto& plan = verdict_.PlanFor(options_->blank).plan;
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
