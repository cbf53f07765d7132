#include "uverify.h"

#include "chip_verify.h"
#include "toolkit/clipboard.h"
#include "translation.h"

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
     .bounds = {0, 567, 600, 50},
     .caption = N_("Copy"),
     .tabOrder = 1,
     .onClick = ui::On<&TFVERIFY::BCOPYClick>},
    {.kind = ui::ControlKind::Button,
     .name = "Button1",
     .anchors = ui::akRight | ui::akBottom,
     .bounds = {600, 567, 600, 50},
     .caption = N_("Dismiss"),
     .cancel = true,
     .tabOrder = 2,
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

}  // namespace

TFVERIFY::TFVERIFY()
    : Form(FVERIFYLayout),
      Memo1(Find<ui::Memo>("Memo1")),
      BCOPY(Find<ui::Button>("BCOPY")),
      Button1(Find<ui::Button>("Button1")) {}

void TFVERIFY::ShowReport(const std::vector<std::string>& lines) {
    text_ = corvane::ReportText(lines);
    Memo1.Lines.Clear();
    for (const std::string& line : lines) Memo1.Lines.Add(line);
    Memo1.SetSelStart(0);  // reading starts at the top
    Show();
}

void TFVERIFY::BCOPYClick() { ui::SetClipboardText(text_); }

void TFVERIFY::Button1Click() { Hide(); }

}  // namespace corvane
