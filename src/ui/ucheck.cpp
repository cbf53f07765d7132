#include "ucheck.h"

#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

// Sizes in pixels at 192 dpi.
const ui::ControlDef FCHECKControls[] = {
    {.kind = ui::ControlKind::Memo,
     .name = "Memo1",
     .align = ui::Align::alTop,
     .bounds = {0, 0, 978, 300},
     .accessibleName = N_("Findings"),
     .readOnly = true,
     .tabOrder = 0},
    {.kind = ui::ControlKind::Button,
     .name = "Button1",
     .align = ui::Align::alBottom,
     .bounds = {0, 307, 978, 50},
     .caption = N_("Dismiss"),
     .cancel = true,
     .tabOrder = 1,
     .onClick = ui::On<&TFCHECK::Button1Click>},
};

const ui::FormDef FCHECKLayout{
    .name = "FCHECK",
    .caption = N_("Checks of telex practice"),
    .clientWidth = 978,
    .clientHeight = 357,
    .font = {"Sans", 21, false},
    .controls = FCHECKControls,
};

}  // namespace

TFCHECK::TFCHECK()
    : Form(FCHECKLayout), Memo1(Find<ui::Memo>("Memo1")), Button1(Find<ui::Button>("Button1")) {}

void TFCHECK::ShowFindings(const std::vector<Finding>& findings) {
    Memo1.Lines.Clear();
    for (const Finding& finding : findings) Memo1.Lines.Add(WithCapital(finding.Text));
    if (findings.empty()) Memo1.Lines.Add(_("The checks find nothing."));
    Memo1.SetSelStart(0);
    Show();
}

void TFCHECK::Button1Click() { Hide(); }

}  // namespace corvane
