/*
 * Shows, for two telex programs, the answerback line that each would be given, or the reasons why
 * it can have none. ShowSettings derives both settings from one image and wiring, keeps them in
 * the window and then fills the views from them. The Copy buttons read the kept settings and not
 * the views, so they give the work as it was at the last ShowSettings, whatever has been edited
 * since.
 */
#include "utelex.h"

#include "toolkit/clipboard.h"
#include "translation.h"

namespace corvane {

namespace {

using ui::Align;
using ui::ControlKind;

constexpr ui::Font Mono{"DejaVu Sans Mono", 21, false};

// Each program's part of the window: a heading, the line in a view, and
// its Copy button, one under the other from `top`. Sizes in pixels at 192
// dpi.
constexpr ui::ControlDef Heading(const char* name, const char* caption, int top) {
    return {.kind = ControlKind::Label,
            .name = name,
            .align = Align::alTop,
            .bounds = {0, top, 978, 44},
            .caption = caption};
}
constexpr ui::ControlDef LineView(const char* name, const char* accessibleName, int top,
                                  int tabOrder) {
    return {.kind = ControlKind::Memo,
            .name = name,
            .align = Align::alTop,
            .bounds = {0, top + 44, 978, 100},
            .font = Mono,
            .accessibleName = accessibleName,
            .readOnly = true,
            .tabOrder = tabOrder};
}
constexpr ui::ControlDef CopyButton(const char* name, const char* accessibleName, int top,
                                    int tabOrder, ui::ClickBinding onClick) {
    return {.kind = ControlKind::Button,
            .name = name,
            .align = Align::alTop,
            .bounds = {0, top + 144, 978, 50},
            .caption = N_("Copy"),
            .accessibleName = accessibleName,
            .tabOrder = tabOrder,
            .onClick = onClick};
}

// Each part is 44 + 100 + 50 = 194 high, so the second one starts at 194 and ends at 388, above
// Dismiss at 400. A change to one of those heights must be carried into the offsets below it and
// into the second part's 194.
const ui::ControlDef FTELEXControls[] = {
    Heading("LPITELEX", N_("piTelex: the line for its telex.json"), 0),
    LineView("MPITELEX", N_("piTelex's wru_id"), 0, 0),
    CopyButton("BCOPYPITELEX", N_("Copy piTelex's line"), 0, 1,
               ui::On<&TFTELEX::BCOPYPITELEXClick>),
    Heading("LWINTLX", N_("WinTlx: its answerback text"), 194),
    LineView("MWINTLX", N_("WinTlx's answerback"), 194, 2),
    CopyButton("BCOPYWINTLX", N_("Copy WinTlx's text"), 194, 3, ui::On<&TFTELEX::BCOPYWINTLXClick>),
    {.kind = ControlKind::Button,
     .name = "Button1",
     .align = Align::alBottom,
     .bounds = {0, 400, 978, 50},
     .caption = N_("Dismiss"),
     .cancel = true,
     .tabOrder = 4,
     .onClick = ui::On<&TFTELEX::Button1Click>},
};

const ui::FormDef FTELEXLayout{
    .name = "FTELEX",
    .caption = N_("Answerback for telex software"),
    .clientWidth = 978,
    .clientHeight = 450,
    .font = {"Sans", 21, false},
    .controls = FTELEXControls,
};

// The line, or what keeps it from being, in its view; the Copy button only
// when there is a line.
void ShowSetting(ui::Memo& view, ui::Button& copy, const AnswerbackSetting& setting,
                 TelexProgram program) {
    // The view is filled anew each time, since the window is reused and would otherwise keep the
    // last answerback's lines.
    view.Lines.Clear();
    if (setting.Refused()) {
        view.Lines.Add(Filled(_("%s cannot send this answerback:"), {TelexProgramName(program)}));
        for (const std::string& refusal : setting.refusals) view.Lines.Add(refusal);
    } else {
        view.Lines.Add(setting.line);
    }
    view.SetSelStart(0);
    // After a refusal the view holds reasons and not a line, so there is nothing for Copy to put
    // on the clipboard.
    copy.SetEnabled(!setting.Refused());
}

}  // namespace

// Find goes by name, so these strings must match the names in FTELEXControls.
TFTELEX::TFTELEX()
    : Form(FTELEXLayout),
      MPITELEX(Find<ui::Memo>("MPITELEX")),
      BCOPYPITELEX(Find<ui::Button>("BCOPYPITELEX")),
      MWINTLX(Find<ui::Memo>("MWINTLX")),
      BCOPYWINTLX(Find<ui::Button>("BCOPYWINTLX")),
      Button1(Find<ui::Button>("Button1")) {}

void TFTELEX::ShowSettings(const PromBytes& image, Wiring wiring) {
    // Both are stored before they are shown, so that a view and its Copy button's handler use the
    // same setting.
    pitelex_ = AnswerbackSettingOf(image, TelexProgram::PiTelex, wiring);
    wintlx_ = AnswerbackSettingOf(image, TelexProgram::WinTlx, wiring);
    ShowSetting(MPITELEX, BCOPYPITELEX, pitelex_, TelexProgram::PiTelex);
    ShowSetting(MWINTLX, BCOPYWINTLX, wintlx_, TelexProgram::WinTlx);
    Show();
}

void TFTELEX::BCOPYPITELEXClick() { ui::SetClipboardText(pitelex_.line); }

void TFTELEX::BCOPYWINTLXClick() { ui::SetClipboardText(wintlx_.line); }

void TFTELEX::Button1Click() { Hide(); }

}  // namespace corvane
