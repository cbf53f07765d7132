#include "uman.h"

namespace corvane {

namespace {

// The manual, line by line; the leading spaces indent it.
constexpr const char* ManualLines[] = {
    "File menu",
    "  Load BIN file: loads a BIN file (32 bytes).",
    "  Save BIN file:  If not done encodes the text and writes a BIN file.",
    "  Export IHEX file: If not done encodes the text and writes a HEX INTEL file.",
    "  Encode: encodes the text in ITA 2 code (italian version).",
    "  Dump: show the content of the PROM buffer in hex.",
    "  Exit: closes down the program.",
    "  ",
    "Help menu",
    "  Manual: Displays what you are reading now.",
    "  About: Displays information on program version and author.",
    "",
    "Usage",
    "  Type the text you want to encode. Max length is 32 characters.",
    "  The character count is displayed at the right of the text. The",
    "  background is normally green but turns red at 32th character,",
    "  when no more characters are accepted.",
    "  Backspace erases the last character entered.",
    "  In the text string the non-printing characters are shown as",
    "  follows:",
    "    LETTERS ]",
    "    FIGURES [",
    "    CR <",
    "    LF ^",
    "  Also some printing characters without ASCII equivalent are",
    " represented by other characters:",
    "    WRU *",
    "    BELL ~",
    "    DEGREES |",
    "  The insertion of the LETTERS and FIGURES codes is automatic;",
    "  if you type Q7ZXW the program enters ]Q[7]ZXW, which later will be",
    "  encoded as",
    "  <LETTERS>Q<FIGURES>7<LETTERS>ZXW",
    "  Some characters must be entered with the on-screen buttons.",
    "  At the end encode the text and then save it. If a file is saved",
    "  without first encoding it, the encoding pass is automatically",
    "  invoked. When saving, unused bytes are zeroed so the PROM",
    "  content transmission can stop after sending the last character.",
};

// Sizes in pixels at 192 dpi.
const ui::ControlDef FMANControls[] = {
    {.kind = ui::ControlKind::Memo,
     .name = "Memo1",
     .align = ui::Align::alTop,
     .bounds = {0, 0, 978, 460},
     .tabOrder = 0},
    {.kind = ui::ControlKind::Button,
     .name = "Button1",
     .align = ui::Align::alBottom,
     .bounds = {0, 467, 978, 50},
     .caption = "Dismiss",
     .tabOrder = 1,
     .onClick = ui::On<&TFMAN::Button1Click>},
};

const ui::FormDef FMANLayout{
    .name = "FMAN",
    .caption = "A very small manual",
    .clientWidth = 978,
    .clientHeight = 517,
    .font = {"Sans", 21, false},
    .controls = FMANControls,
};

}  // namespace

TFMAN::TFMAN()
    : Form(FMANLayout), Memo1(Find<ui::Memo>("Memo1")), Button1(Find<ui::Button>("Button1")) {
    for (const char* line : ManualLines) Memo1.Lines.Add(line);
    Memo1.SetSelStart(0);  // reading, and typing, start at the top
}

void TFMAN::Button1Click() { Hide(); }

}  // namespace corvane
