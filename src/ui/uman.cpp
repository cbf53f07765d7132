/*
 * Builds the manual window: a constant table of text lines is translated and handed to the text
 * window that the base class provides. The table is read once, in the constructor, so the window
 * keeps the language in force when it was made. N_ just marks a line for the translators'
 * catalogue, and the lookup is done later with _, since a constexpr table holds values fixed at
 * compile time. The layout is built from constants too, and the base class makes the controls from
 * it before the lines go in.
 */
#include "uman.h"

#include "translation.h"

namespace corvane {

namespace {

// The manual, line by line; the leading spaces indent it. Each line is
// translated on its own; the blank ones stay as they are.
constexpr const char* ManualLines[] = {
    // TRANSLATORS: the manual's lines, one message each. Keep the leading
    // spaces, which indent them, and name the menu entries as the menus do
    // (without their "..."), each at the start of its line before a colon.
    // A line should stay within about 78 characters.
    N_("File menu"),
    N_("  Load BIN file: loads a BIN, Intel HEX or S-record file, such as a chip read."),
    N_("    It also loads a tape (.ls, .tape) of piTelex or WinTlx: its first 32 codes."),
    N_("  Save BIN file:  If not done encodes the text and writes a BIN file."),
    N_("  Export IHEX file: If not done encodes the text and writes a HEX INTEL file."),
    N_("  Export S-record file: the same, as a Motorola S-record file."),
    N_("  Verify chip read: compares a chip read back with the image a save writes."),
    N_("  Print code sheet: prints the text, its 32 bytes and their tape on a page."),
    N_("  Export sound (WAV): writes the answerback as the line sends it, as WAV."),
    N_("  Export tape: writes the codes sent as a tape, as piTelex plays it (.ls)."),
    N_("  Answerback for telex software: piTelex's wru_id and WinTlx's text."),
    N_("  Check answerback: lists what the checks of telex practice find in the text."),
    N_("  Encode: encodes the text in ITA 2 code (italian version)."),
    N_("  Dump: show the content of the PROM buffer in hex."),
    N_("  Exit: closes down the program."),
    "  ",
    N_("Options menu"),
    N_("  FIGS after space: puts FIGURES before a figure that follows a space."),
    N_("  Sound at 45.45 baud: Export sound sends at 45.45 baud instead of 50."),
    N_("  Sound on high tones (2125/2295 Hz): instead of 1275/1445 Hz."),
    N_("  Wiring: the bit that holds element 1 of a code, and whether marks read 0."),
    N_("  Code table: Italian ITA 2, or US TTY (the figures that minimodem reads)."),
    "  ",
    N_("Help menu"),
    N_("  Manual: Displays what you are reading now."),
    N_("  About: Displays information on program version and author."),
    "  ",
    N_("Verify window"),
    N_("  Copy: copies the report."),
    N_("  Plan, blank 0: saves the image to burn onto the used chip (blank bits 0)."),
    N_("  Plan, blank 1: the same for a chip whose blank bits read 1."),
    "",
    N_("Usage"),
    N_("  Type the text you want to encode. Max length is 32 characters."),
    N_("  The character count is displayed at the right of the text. The"),
    N_("  background is normally green but turns red at 32th character,"),
    N_("  when no more characters are accepted."),
    N_("  Backspace erases the last character entered."),
    N_("  In the text string the non-printing characters are shown as"),
    N_("  follows:"),
    N_("    LETTERS ]"),
    N_("    FIGURES ["),
    N_("    CR <"),
    N_("    LF ^"),
    N_("  Also some printing characters without ASCII equivalent are"),
    N_(" represented by other characters:"),
    N_("    WRU *"),
    N_("    BELL ~"),
    N_("    DEGREES |"),
    N_("  The insertion of the LETTERS and FIGURES codes is automatic;"),
    N_("  if you type Q7ZXW the program enters ]Q[7]ZXW, which later will be"),
    N_("  encoded as"),
    N_("  <LETTERS>Q<FIGURES>7<LETTERS>ZXW"),
    N_("  Some characters must be entered with the on-screen buttons."),
    N_("  At the end encode the text and then save it. If a file is saved"),
    N_("  without first encoding it, the encoding pass is automatically"),
    N_("  invoked. The encoding zeroes the unused bytes, so that the PROM"),
    N_("  content transmission can stop after sending the last character."),
    N_("  A file loaded and saved before any edit keeps its own bytes."),
    N_("  The checksum under the buttons is the sum of the bytes a save writes."),
    N_("  Ctrl+V types the text on the clipboard; Ctrl+C copies the text."),
    N_("  Escape closes this window, and the others beside the main one."),
};

// Sizes in pixels at 192 dpi.
constexpr auto FMANControls = TextWindowControls(978, 460, nullptr);

}  // namespace

// The window is sized by its controls: 978 wide, and 517 high, since Dismiss starts at 460 + 7 =
// 467 and is 50 high. TextWindowLayout takes the controls as a span, so FMANControls must live as
// long as the layout does.
const ui::FormDef FMANLayout = TextWindowLayout("FMAN", N_("A very small manual"), FMANControls);

// The base class has created the form and found Memo1 by the time this body runs, so the lines can
// go straight in.
TFMAN::TFMAN() : TTextWindow(FMANLayout) {
    std::vector<std::string> lines;
    // In gettext the empty string is the key of the catalogue's own header, so looking it up would
    // put that header in the manual; an empty line is passed through instead. The lines of two
    // spaces do go through _, which gives back a text it has no translation for.
    for (const char* line : ManualLines) lines.push_back(line[0] == '\0' ? line : _(line));
    SetLines(lines);  // reading starts at the top
}

}  // namespace corvane
