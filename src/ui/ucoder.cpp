#include "ucoder.h"

#include "checksum.h"
#include "code_sheet.h"
#include "dump.h"
#include "file_path.h"
#include "sheet_page.h"
#include "toolkit/application.h"
#include "toolkit/clipboard.h"
#include "toolkit/message_box.h"
#include "translation.h"
#include "utf8.h"
#include "work.h"

namespace corvane {

namespace {

using ui::Align;
using ui::Alignment;
using ui::ControlKind;
using ui::On;
using ui::TextLayout;

constexpr ui::Font MonoBold{"DejaVu Sans Mono", 32, true};
constexpr ui::Font Mono{"DejaVu Sans Mono", 32, false};
constexpr auto KeyToEditor = On<&TForm1::FormKeyPress>;

// A code button on the panel: 80 x 80 at the panel's top, anchored to the
// top only, so it keeps its share of the width when the window widens. Its
// short caption is said in full by its description.
constexpr ui::ControlDef CodeButton(const char* name, const char* caption, int left, int tabOrder,
                                    ui::ClickBinding onClick, const char* description,
                                    const char* accessibleName = nullptr) {
    return {.kind = ControlKind::Button,
            .name = name,
            .parent = "Panel1",
            .anchors = ui::akTop,
            .bounds = {left, 0, 80, 80},
            .caption = caption,
            .accessibleName = accessibleName,
            .accessibleDescription = description,
            .tabOrder = tabOrder,
            .onClick = onClick,
            .onKeyPress = KeyToEditor};
}

// Sizes in pixels at 192 dpi.
const ui::ControlDef Form1Controls[] = {
    {.kind = ControlKind::Label,
     .name = "Label1",
     .align = Align::alTop,
     .bounds = {0, 0, 676, 45},
     .font = MonoBold,
     .color = ui::clSkyBlue,
     // Black on the sky blue whether the window has the focus or not (a
     // theme greys the text of an unfocused window).
     .fontColor = ui::clBlack,
     .layout = TextLayout::tlCenter,
     .accessibleName = N_("Autoresponse text"),
     // The counter lies over the strip's right end: the whole text, with
     // its 32nd symbol and the cursor mark, stays left of it.
     .textClearRight = 47},
    {.kind = ControlKind::Label,
     .name = "LCOUNT",
     .anchors = ui::akTop | ui::akRight,
     .anchorRightTo = "Label1",
     .bounds = {629, 0, 47, 45},
     .caption = "32",
     .font = MonoBold,
     .color = ui::clGreen,
     .fontColor = ui::clYellow,
     .alignment = Alignment::taCenter,
     .layout = TextLayout::tlCenter,
     .accessibleName = N_("Symbol count")},
    {.kind = ControlKind::Memo,
     .name = "MDUMP",
     .align = Align::alTop,
     .bounds = {0, 45, 676, 232},
     .font = Mono,
     .accessibleName = N_("PROM dump"),
     .readOnly = true,
     .tabOrder = 0,
     .onDblClick = On<&TForm1::MDUMPDblClick>,
     .onKeyPress = KeyToEditor},
    // Under the panel, at the window's bottom edge.
    {.kind = ControlKind::Label,
     .name = "LCHECKSUM",
     .align = Align::alBottom,
     .bounds = {0, 383, 676, 40},
     .font = {"Sans", 24, false},
     .alignment = Alignment::taCenter,
     .layout = TextLayout::tlCenter,
     .accessibleName = N_("Checksum")},
    {.kind = ControlKind::Panel,
     .name = "Panel1",
     .align = Align::alBottom,
     .bounds = {0, 290, 676, 93},
     .tabOrder = 1},
    // TRANSLATORS: the code buttons' captions must fit an 80-pixel button;
    // the descriptions say what they stand for.
    CodeButton("BLTRS", NC_("code button", "LTRS"), 41, 3, On<&TForm1::BLTRSClick>,
               N_("Letters shift: what follows prints as letters")),
    CodeButton("BFIGS", NC_("code button", "FIGS"), 127, 2, On<&TForm1::BFIGSClick>,
               N_("Figures shift: what follows prints as figures")),
    CodeButton("BCR", NC_("code button", "CR"), 214, 1, On<&TForm1::BCRClick>,
               N_("Carriage return")),
    CodeButton("BLF", NC_("code button", "LF"), 301, 0, On<&TForm1::BLFClick>, N_("Line feed")),
    CodeButton("BWRU", NC_("code button", "WRU"), 387, 4, On<&TForm1::BWRUClick>,
               N_("Who are you: asks the other teleprinter for its answerback")),
    CodeButton("BBEL", NC_("code button", "BELL"), 474, 5, On<&TForm1::BBELClick>,
               N_("Rings the bell of the teleprinter")),
    // "°" alone means little to a screen reader.
    CodeButton("BDEG", "\u00B0", 560, 6, On<&TForm1::BDEGClick>, N_("The degree sign"),
               N_("DEGREES")),
};

// An entry of the Wiring or the Code table submenu: a radio entry of
// `group`, which sets the reading from the entries' marks.
constexpr ui::MenuItemDef ReadingEntry(const char* name, const char* parent, const char* caption,
                                       const char* group) {
    return {.name = name,
            .parent = parent,
            .caption = caption,
            .onClick = On<&TForm1::MREADINGClick>,
            .radioGroup = group};
}

// Each menu underlines a letter of its own in every entry: a mnemonic shared
// by two entries would only move between them.
const ui::MenuItemDef Form1Menu[] = {
    {.name = "MenuItem1", .caption = N_("&File")},
    {.name = "MLOAD",
     .parent = "MenuItem1",
     .caption = N_("&Load BIN file"),
     .onClick = On<&TForm1::MLOADClick>},
    {.name = "MSAVEBIN",
     .parent = "MenuItem1",
     .caption = N_("&Save BIN file"),
     .onClick = On<&TForm1::MSAVEBINClick>},
    {.name = "MSAVEIHEX",
     .parent = "MenuItem1",
     .caption = N_("Export &IHEX file"),
     .onClick = On<&TForm1::MSAVEIHEXClick>},
    {.name = "MSAVESREC",
     .parent = "MenuItem1",
     .caption = N_("Export S-&record file"),
     .onClick = On<&TForm1::MSAVESRECClick>},
    {.name = "MVERIFY",
     .parent = "MenuItem1",
     .caption = N_("&Verify chip read..."),
     .onClick = On<&TForm1::MVERIFYClick>},
    {.name = "MPRINTSHEET",
     .parent = "MenuItem1",
     .caption = N_("&Print code sheet..."),
     .onClick = On<&TForm1::MPRINTSHEETClick>},
    {.name = "MSAVEWAV",
     .parent = "MenuItem1",
     .caption = N_("Export sound (&WAV)..."),
     .onClick = On<&TForm1::MSAVEWAVClick>},
    {.name = "MSAVETAPE",
     .parent = "MenuItem1",
     .caption = N_("Export &tape..."),
     .onClick = On<&TForm1::MSAVETAPEClick>},
    {.name = "MTELEX",
     .parent = "MenuItem1",
     .caption = N_("&Answerback for telex software..."),
     .onClick = On<&TForm1::MTELEXClick>},
    {.name = "MCHECK",
     .parent = "MenuItem1",
     .caption = N_("&Check answerback..."),
     .onClick = On<&TForm1::MCHECKClick>},
    {.name = "MENCODE",
     .parent = "MenuItem1",
     .caption = N_("&Encode"),
     .onClick = On<&TForm1::MENCODEClick>},
    {.name = "MHDUMP",
     .parent = "MenuItem1",
     .caption = N_("&Dump"),
     .onClick = On<&TForm1::MHDUMPClick>},
    {.name = "Separator1", .parent = "MenuItem1", .caption = "-"},
    {.name = "MEXIT",
     .parent = "MenuItem1",
     .caption = N_("E&xit"),
     .onClick = On<&TForm1::MEXITClick>},
    {.name = "MOPTIONS", .caption = N_("&Options")},
    // For receivers that return to letters after every space; not kept:
    // the program keeps no settings.
    {.name = "MFIGSSPACE",
     .parent = "MOPTIONS",
     .caption = N_("&FIGS after space"),
     .onClick = On<&TForm1::MFIGSSPACEClick>,
     .check = true},
    {.name = "Separator2", .parent = "MOPTIONS", .caption = "-"},
    // How File, Export sound (WAV)... sends: 50 baud on 1275/1445 Hz unless
    // these are checked.
    {.name = "MSOUND45",
     .parent = "MOPTIONS",
     .caption = N_("Sound at 45.45 &baud"),
     .onClick = On<&TForm1::MSOUND45Click>,
     .check = true},
    {.name = "MSOUNDHIGH",
     .parent = "MOPTIONS",
     .caption = N_("Sound on &high tones (2125/2295 Hz)"),
     .onClick = On<&TForm1::MSOUNDHIGHClick>,
     .check = true},
    {.name = "Separator3", .parent = "MOPTIONS", .caption = "-"},
    // How the chip holds each code, and which figures the codes stand for;
    // not kept either.
    {.name = "MWIRING", .parent = "MOPTIONS", .caption = N_("&Wiring")},
    ReadingEntry("MWIRINGBIT4", "MWIRING", N_("Element 1 at bit &4"), "wiring"),
    ReadingEntry("MWIRINGBIT0", "MWIRING", N_("Element 1 at bit &0"), "wiring"),
    ReadingEntry("MWIRINGBIT4INV", "MWIRING", N_("Element 1 at bit 4 with &marks read as 0"),
                 "wiring"),
    ReadingEntry("MWIRINGBIT0INV", "MWIRING", N_("Element 1 at bit 0 with marks &read as 0"),
                 "wiring"),
    {.name = "MCODETABLE", .parent = "MOPTIONS", .caption = N_("Code &table")},
    ReadingEntry("MTABLEITALIAN", "MCODETABLE", N_("&Italian ITA 2"), "table"),
    ReadingEntry("MTABLEUS", "MCODETABLE", N_("&US TTY"), "table"),
    {.name = "MenuItem4", .caption = N_("&Help")},
    {.name = "MMAN",
     .parent = "MenuItem4",
     .caption = N_("&Manual"),
     .onClick = On<&TForm1::MMANClick>},
    {.name = "MABOUT",
     .parent = "MenuItem4",
     .caption = N_("&About"),
     .onClick = On<&TForm1::MABOUTClick>},
};

const ui::ShortcutDef Form1Shortcuts[] = {
    {'c', On<&TForm1::FormCopy>},
    {'v', On<&TForm1::FormPaste>},
};

const ui::FileDialogDef DSAVEDef{
    .name = "DSAVE",
    .title = N_("Save as..."),
    .defaultExt = ".bin",
    // TRANSLATORS: a file filter: descriptions and patterns between "|";
    // translate the descriptions only.
    .filter = N_("BIN files|*.bin|All files|*.*"),
    .overwritePrompt = true,
};

// The formats of a chip read: BIN, Intel HEX and S-record under the names
// that PROM programmer software and srecord's tools give them.
// TRANSLATORS: a file filter: descriptions and patterns between "|";
// translate the descriptions only.
constexpr const char* ChipReadFilter =
    N_("BIN, HEX and S-record files|*.bin;*.hex;*.ihx;*.ihex;*.s19;*.srec;*.mot;*.s28;*.s37|"
       "BIN Files|*.bin|HEX Files|*.hex;*.ihx;*.ihex|S-record Files|*.s19;*.srec;*.mot;*.s28;"
       "*.s37|All Files|*.*");

// What Load takes: a chip read, or a tape that piTelex plays or WinTlx
// punches.
// TRANSLATORS: a file filter: descriptions and patterns between "|";
// translate the descriptions only.
constexpr const char* LoadFilter =
    N_("BIN, HEX, S-record and tape files|*.bin;*.hex;*.ihx;*.ihex;*.s19;*.srec;*.mot;*.s28;"
       "*.s37;*.ls;*.tape|BIN Files|*.bin|HEX Files|*.hex;*.ihx;*.ihex|S-record Files|*.s19;"
       "*.srec;*.mot;*.s28;*.s37|Tapes (piTelex, WinTlx)|*.ls;*.tape|All Files|*.*");

const ui::FileDialogDef DOPENDef{
    .name = "DOPEN",
    .title = N_("Load BIN file"),
    .defaultExt = ".bin",
    .filter = LoadFilter,
};

const ui::FileDialogDef DVERIFYDef{
    .name = "DVERIFY",
    .title = N_("Verify chip read"),
    .defaultExt = ".bin",
    .filter = ChipReadFilter,
};

}  // namespace

const ui::FormDef Form1Layout{
    .name = "Form1",
    .caption = AppTitle,
    .clientWidth = 676,
    .clientHeight = 423,  // with the status line
    .font = {"Sans", 32, false},
    // A row of code buttons reads best in one size.
    .buttonCaptions = ui::ButtonCaptions::fitEachRow,
    .controls = Form1Controls,
    .menuName = "MainMenu1",
    .menu = Form1Menu,
    .onKeyPress = KeyToEditor,
    .shortcuts = Form1Shortcuts,
    .onDropFiles = On<&TForm1::FormDropFiles>,
};

TForm1::TForm1()
    : Form(Form1Layout),
      Label1(Find<ui::Label>("Label1")),
      LCOUNT(Find<ui::Label>("LCOUNT")),
      LCHECKSUM(Find<ui::Label>("LCHECKSUM")),
      MDUMP(Find<ui::Memo>("MDUMP")),
      Panel1(Find<ui::Panel>("Panel1")),
      BLTRS(Find<ui::Button>("BLTRS")),
      BFIGS(Find<ui::Button>("BFIGS")),
      BCR(Find<ui::Button>("BCR")),
      BLF(Find<ui::Button>("BLF")),
      BWRU(Find<ui::Button>("BWRU")),
      BBEL(Find<ui::Button>("BBEL")),
      BDEG(Find<ui::Button>("BDEG")),
      MFIGSSPACE(Find<ui::MenuItem>("MFIGSSPACE")),
      MSOUND45(Find<ui::MenuItem>("MSOUND45")),
      MSOUNDHIGH(Find<ui::MenuItem>("MSOUNDHIGH")),
      MWIRINGBIT4(Find<ui::MenuItem>("MWIRINGBIT4")),
      MWIRINGBIT0(Find<ui::MenuItem>("MWIRINGBIT0")),
      MWIRINGBIT4INV(Find<ui::MenuItem>("MWIRINGBIT4INV")),
      MWIRINGBIT0INV(Find<ui::MenuItem>("MWIRINGBIT0INV")),
      MTABLEITALIAN(Find<ui::MenuItem>("MTABLEITALIAN")),
      MTABLEUS(Find<ui::MenuItem>("MTABLEUS")),
      DOPEN(DOPENDef, *this),
      DVERIFY(DVERIFYDef, *this),
      DSAVE(DSAVEDef, *this),
      DPRINT("DPRINT", *this) {
    FormCreate();
}

void TForm1::ShowDisplay() {
    const EditorDisplay display = Answerback.Display();
    Label1.SetCaption(display.Strip);
    LCOUNT.SetCaption(display.Counter);
    LCOUNT.SetColor(display.CounterRed ? ui::clRed : ui::clGreen);
    LCHECKSUM.SetCaption(ChecksumLine(Answerback.Image()));
}

// A fresh work is the start state: strip "_", counter "0" on green.
void TForm1::FormCreate() {
    Answerback = Work();
    Answerback.TypeUnder(Options);
    ShowDisplay();
}

void TForm1::FormKeyPress(ui::Component&, char32_t& Key) {
    Answerback.KeyPress(Key);
    Key = 0;  // the focused control never sees a typed key
    ShowDisplay();
}

bool TForm1::FormPaste() {
    if (const auto text = DecodeUtf8(ui::ClipboardText())) Answerback.TypeText(*text);
    ShowDisplay();
    return true;
}

bool TForm1::FormCopy() {
    // A selection in the focused dump view is copied by the view itself.
    if (MDUMP.Focused() && MDUMP.HasSelection()) return false;
    ui::SetClipboardText(Answerback.Text());
    return true;
}

void TForm1::FormDropFiles(const ui::DroppedFiles& Dropped) {
    // One work at a time: the first file; with none, why the first URI is none.
    if (!Dropped.fileNames.empty()) {
        LoadFile(Dropped.fileNames.front());
    } else if (!Dropped.refused.empty()) {
        const auto& refused = Dropped.refused.front();
        ui::ShowMessage(*this, _("Can't open file"), refused.uri + ": " + refused.reason);
    }
}

void TForm1::BLTRSClick() {
    Answerback.PressLtrs();
    ShowDisplay();
}

void TForm1::BFIGSClick() {
    Answerback.PressFigs();
    ShowDisplay();
}

void TForm1::BCRClick() {
    Answerback.PressCr();
    ShowDisplay();
}

void TForm1::BLFClick() {
    Answerback.PressLf();
    ShowDisplay();
}

void TForm1::BWRUClick() {
    Answerback.PressWru();
    ShowDisplay();
}

void TForm1::BBELClick() {
    Answerback.PressBell();
    ShowDisplay();
}

void TForm1::BDEGClick() {
    Answerback.PressDegrees();
    ShowDisplay();
}

void TForm1::MENCODEClick() {
    Answerback.Encode();
    DumpBuf();
    ShowDisplay();
}

void TForm1::DumpBuf() {
    for (const std::string& line : DumpLines(Answerback.Buffer())) MDUMP.Lines.Add(line);
}

void TForm1::MHDUMPClick() { DumpBuf(); }

void TForm1::MDUMPDblClick() { MDUMP.Lines.Clear(); }

void TForm1::MEXITClick() { ui::Terminate(0); }

void TForm1::ShowFileName() { SetCaption(Answerback.Title(ui::DisplayFileName)); }

void TForm1::MLOADClick() {
    RemoveCursor();
    DOPEN.FileName = Answerback.ProposedFileName(".bin");
    if (DOPEN.Execute()) {
        LoadFile(DOPEN.FileName);
        return;
    }
    // After a cancel too, the displays follow the text and the dump view
    // shows the image afresh.
    ShowLoadedImage();
}

bool TForm1::LoadFile(const std::string& FileName) {
    RemoveCursor();
    const LoadResult load = LoadWork(Answerback, FileName);
    if (!load.loaded) {
        ui::ShowFileError(*this, _("Can't open file"), FileName, load.error);
        DisplayCursor();
        return false;
    }
    ShowFileName();
    ShowLoadedImage();
    ShowLoadNote(load);
    return true;
}

void TForm1::LoadAtStart(const std::string& FileName) {
    const LoadResult load = LoadWork(Answerback, FileName);
    if (load.loaded) {
        ShowFileName();
        ShowLoadedImage();
        if (!load.note.empty()) ui::WhenShown(*this, [this, load] { ShowLoadNote(load); });
    } else {
        // The message needs the window on the screen; the work stays fresh.
        ui::WhenShown(*this, [this, FileName, error = load.error] {
            ui::ShowFileError(*this, _("Can't open file"), FileName, error);
        });
    }
}

void TForm1::ShowLoadNote(const LoadResult& load) {
    if (load.note.empty()) return;
    if (!load.betterWiring) {
        ui::ShowNote(*this, load.note);
        return;
    }
    // TRANSLATORS: a button of the load's note; %s is a wiring ("element 1
    // at bit 0").
    if (ui::ShowNote(*this, load.note,
                     Filled(_("&Read with %s"), {WiringPhrase(*load.betterWiring)})))
        WiringEntry(*load.betterWiring).SetChecked(true);
}

ui::MenuItem& TForm1::WiringEntry(const Wiring& wiring) {
    ui::MenuItem* const entries[] = {&MWIRINGBIT4, &MWIRINGBIT0, &MWIRINGBIT4INV, &MWIRINGBIT0INV};
    for (std::size_t i = 0; i < std::size(entries); ++i)
        if (AllWirings[i] == wiring) return *entries[i];
    return MWIRINGBIT4;
}

void TForm1::ShowLoadedImage() {
    ShowDisplay();
    MDUMP.Lines.Clear();
    DumpBuf();
}

// The save dialog for one kind of file, after an encoding when the text has
// changed, proposing the work's name with the kind's extension.
bool TForm1::ChooseSaveFile(const char* Extension, const char* Filter, const char* Title) {
    if (!Answerback.Encoded()) MENCODEClick();
    DSAVE.Title = Title;
    DSAVE.DefaultExt = Extension;
    DSAVE.Filter = Filter;
    DSAVE.FileName = Answerback.ProposedFileName(Extension);
    return DSAVE.Execute();
}

void TForm1::MSAVEBINClick() {
    if (!ChooseSaveFile(".bin", _("BIN Files|*.bin|All files|*.*"), _(DSAVEDef.title))) return;
    std::string error;
    if (!Answerback.Save(DSAVE.FileName, ImageFormat::Bin, &error)) {
        ui::ShowFileError(*this, _("Can't save file"), DSAVE.FileName, error);
        return;
    }
    ShowFileName();
}

void TForm1::MSAVEIHEXClick() {
    if (!ChooseSaveFile(".hex", _("HEX Files|*.hex;*.ihx;*.ihex|All files|*.*"), _(DSAVEDef.title)))
        return;
    std::string error;
    if (!Answerback.Save(DSAVE.FileName, ImageFormat::IntelHex, &error))
        ui::ShowFileError(*this, _("Can't save file"), DSAVE.FileName, error);
}

// An export as S-record, whose header names the work; like the HEX export,
// it leaves the work's name as it was. A name ending in .s28 or .s37 gets
// addresses of 24 or 32 bits, as the shell writes it.
void TForm1::MSAVESRECClick() {
    if (!ChooseSaveFile(".s19", _("S-record Files|*.s19;*.srec;*.mot;*.s28;*.s37|All files|*.*"),
                        _(DSAVEDef.title)))
        return;
    ImageFormat format = FormatOfName(DSAVE.FileName);
    if (format != ImageFormat::SRecord24 && format != ImageFormat::SRecord32)
        format = ImageFormat::SRecord;
    std::string error;
    if (!Answerback.Save(DSAVE.FileName, format, &error))
        ui::ShowFileError(*this, _("Can't save file"), DSAVE.FileName, error);
}

// Compares a chip read with the image a save writes, encoding first as a
// save does; the work, its name and its files stay as they are.
void TForm1::MVERIFYClick() {
    if (!Answerback.Encoded()) MENCODEClick();
    // A read is a file of its own: the dialog picks none for the user.
    DVERIFY.FileName.clear();
    if (!DVERIFY.Execute()) return;
    const VerifyResult result = VerifyChip(Answerback.Image(), DVERIFY.FileName,
                                           ui::DisplayFileName(DVERIFY.FileName), Options.reading);
    if (!result.read) {
        ui::ShowFileError(*this, _("Can't open file"), DVERIFY.FileName, result.error);
        return;
    }
    FVERIFY->ShowResult(result, DVERIFY.FileName, Options);
}

void TForm1::MPRINTSHEETClick() {
    if (!Answerback.Encoded()) MENCODEClick();
    const CodeSheet sheet = MakeCodeSheet(Answerback, TodaysDate(), ui::DisplayFileName);
    DPRINT.JobName = Filled(_("Code sheet %s"), {sheet.Name});
    DPRINT.FileName = Answerback.ProposedFileName(".pdf");
    DPRINT.OnDrawPage = [&sheet](cairo_t* cr, double width, double height) {
        sheet::DrawCodeSheet(cr, width, height, sheet);
    };
    const auto result = DPRINT.Execute();
    DPRINT.OnDrawPage = nullptr;
    if (result == ui::PrintDialog::Result::Failed) ui::ShowMessage(*this, _("Can't print"));
}

void TForm1::MSAVEWAVClick() {
    if (!ChooseSaveFile(".wav", _("WAV Files|*.wav|All files|*.*"), _("Export sound"))) return;
    std::string error;
    if (!WriteWorkSound(DSAVE.FileName, Answerback, Options, &error))
        ui::ShowFileError(*this, _("Can't save file"), DSAVE.FileName, error);
}

// The tape of what the teleprinter sends, through the wiring of the
// options, which the dialog's title names.
void TForm1::MSAVETAPEClick() {
    const char* order = Answerback.Reading().wiring.elementOneAtBit0
                            ? _("Export tape: element 1 at bit 0, as piTelex's .bin and WinTlx")
                            : _("Export tape: element 1 at bit 4, as piTelex's .ls");
    if (!ChooseSaveFile(".ls", _("Tapes|*.ls;*.tape|All files|*.*"), order)) return;
    std::string error;
    if (!WriteWorkTape(DSAVE.FileName, Answerback, &error))
        ui::ShowFileError(*this, _("Can't save file"), DSAVE.FileName, error);
}

void TForm1::MTELEXClick() {
    if (!Answerback.Encoded()) MENCODEClick();
    FTELEX->ShowSettings(Answerback.Image(), Answerback.Reading().wiring);
}

void TForm1::MCHECKClick() { FCHECK->ShowFindings(CheckWork(Answerback)); }

void TForm1::MFIGSSPACEClick() { Options.figsAfterSpace = MFIGSSPACE.Checked(); }

void TForm1::MSOUND45Click() {
    Options.signal.baud = MSOUND45.Checked() ? LineBaud::Baud45 : LineBaud::Baud50;
}

void TForm1::MSOUNDHIGHClick() {
    Options.signal.tones = MSOUNDHIGH.Checked() ? LineTones::High : LineTones::Low;
}

// A work loaded and not edited reads its bytes again; any other keeps its
// text, encoded again. US TTY has no WRU and no DEGREES.
void TForm1::MREADINGClick() {
    ReadingOptions chosen = Options.reading;
    for (const Wiring& wiring : AllWirings)
        if (WiringEntry(wiring).Checked()) chosen.wiring = wiring;
    chosen.table = MTABLEUS.Checked() ? CodeTable::Us : CodeTable::Italian;
    if (!Answerback.SetReading(chosen)) {
        // A symbol without a code would end the image there: the table
        // stays, until the user erases it.
        (Options.reading.table == CodeTable::Us ? MTABLEUS : MTABLEITALIAN).SetChecked(true);
        ui::ShowMessage(
            *this, Filled(_("The text cannot be written in %s"), {CodeTableName(chosen.table)}),
            AboutAddresses(
                Answerback.SymbolsWithoutCode(chosen),
                _("The symbol at %s has no code in this table; erase it first."),
                _("The symbols at %s to %s have no code in this table; erase them first."),
                C_("address list",
                   "The symbols at %s have no code in this table; erase them first.")));
        return;
    }
    Options.reading = chosen;
    BWRU.SetEnabled(Options.reading.table != CodeTable::Us);
    BDEG.SetEnabled(Options.reading.table != CodeTable::Us);
    ShowDisplay();
}

void TForm1::MMANClick() { FMAN->Show(); }

void TForm1::MABOUTClick() { FABOUT->Show(); }

// While a dialog runs, the strip shows the bare text.
void TForm1::RemoveCursor() { Label1.SetCaption(Answerback.Text()); }

void TForm1::DisplayCursor() { Label1.SetCaption(Answerback.Display().Strip); }

}  // namespace corvane
