/*
 * Declares the About window as a table of controls and ties the class to it. The layout takes in
 * the table, the constructor hands the layout to Form and looks the controls up by name, and the
 * button's entry routes its click back to the class. Texts under N_ are only marked for
 * translation here, while the version is translated and filled in at run time.
 */
#include "uabout.h"

#include "translation.h"

namespace corvane {

namespace {

using ui::Alignment;
using ui::ControlKind;

// Sizes in pixels at 192 dpi.
const ui::ControlDef FABOUTControls[] = {
    {.kind = ControlKind::Picture,
     .name = "Image1",
     .bounds = {216, 8, 160, 120},
     .picture = "/org/corvanecoder/CorvaneCoder/about.jpg",
     .accessibleName = N_("Teleprinter tape"),
     .accessibleDescription =
         N_("A strip of five-hole teleprinter tape punched with CORVANE ZERO in the ITA 2 code")},
    {.kind = ControlKind::Label,
     .name = "Label1",
     .bounds = {8, 136, 574, 40},
     .caption = "Corvane ZERO Zuzar",  // a name, the same in every language
     .font = {"Sans", 27, true},
     .alignment = Alignment::taCenter,
     .wordWrap = true},
    {.kind = ControlKind::Label,
     .name = "Label2",
     .bounds = {16, 176, 561, 90},
     // TRANSLATORS: two lines of about the same length as these.
     .caption = N_("A little program to encode the 32 characters of the\n"
                   "Corvane/200 italian army teletypewriter autoresponse PROM"),
     .font = {"Sans", 21, false},
     .alignment = Alignment::taCenter},
    {.kind = ControlKind::Label,
     .name = "Label3",
     .bounds = {96, 240, 391, 37},
     .caption = N_("\u00A9 2026 The CorvaneCoder developers"),
     .font = {"Sans", 18, false},
     .alignment = Alignment::taCenter},
    // The version, as --version gives it (set when the window is made).
    {.kind = ControlKind::Label,
     .name = "Label4",
     .bounds = {96, 290, 391, 37},
     .font = {"Sans", 18, false},
     .alignment = Alignment::taCenter},
    {.kind = ControlKind::Button,
     .name = "Button1",
     .align = ui::Align::alBottom,
     .bounds = {0, 446, 590, 55},
     .caption = N_("Dismiss"),
     .cancel = true,
     .tabOrder = 0,
     .onClick = ui::On<&TFABOUT::Button1Click>},
};

}  // namespace

// The client area ends where Button1 does: 446 + 55 = 501 down and 590 across, so change these
// sizes together with its bounds.
const ui::FormDef FABOUTLayout{
    .name = "FABOUT",
    .caption = N_("About CorvaneCoder"),
    .clientWidth = 590,
    .clientHeight = 501,
    .font = {"Sans", 21, false},
    .controls = FABOUTControls,
};

// The base Form is initialised before the references, so Find can look in it; each string must
// match a .name in the table.
TFABOUT::TFABOUT()
    : Form(FABOUTLayout),
      Image1(Find<ui::Picture>("Image1")),
      Label1(Find<ui::Label>("Label1")),
      Label2(Find<ui::Label>("Label2")),
      Label3(Find<ui::Label>("Label3")),
      Label4(Find<ui::Label>("Label4")),
      Button1(Find<ui::Button>("Button1")) {
    // The pattern is translated first and the number put in afterwards, so a new version needs no
    // new translation.
    Label4.SetCaption(Filled(_("Version %s"), {CORVANE_VERSION}));
}

void TFABOUT::Button1Click() { Hide(); }

}  // namespace corvane
