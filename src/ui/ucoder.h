// The main window: the text strip with its counter, the dump view, the seven
// code buttons, the checksum line and the File, Options and Help menus. Its
// handlers call the work and the commands, then show what they give.
#pragma once

#include <string>
#include <vector>

#include "commands.h"
#include "toolkit/button.h"
#include "toolkit/file_dialog.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/on_first_use.h"
#include "toolkit/panel.h"
#include "toolkit/print_dialog.h"
#include "uabout.h"
#include "ucheck.h"
#include "uman.h"
#include "utelex.h"
#include "uverify.h"
#include "work.h"

namespace corvane {

// The main window's declared layout: sizes in pixels at the design
// resolution, which the form scales to the screen.
extern const ui::FormDef Form1Layout;

class TForm1 : public ui::Form {
public:
    TForm1();

    // The work, for as long as the window lives.
    Work Answerback;
    // The commands' options, as the Options menu's check entries and the
    // verify window's plan buttons set them; the work types under them.
    CommandOptions Options;

    ui::Label& Label1;     // the text strip
    ui::Label& LCOUNT;     // the symbol counter over the strip's right end
    ui::Label& LCHECKSUM;  // the status line: the checksum of the image a save writes
    ui::Memo& MDUMP;       // the dump view
    ui::Panel& Panel1;
    ui::Button& BLTRS;
    ui::Button& BFIGS;
    ui::Button& BCR;
    ui::Button& BLF;
    ui::Button& BWRU;
    ui::Button& BBEL;
    ui::Button& BDEG;
    ui::MenuItem& MFIGSSPACE;
    ui::MenuItem& MSOUND45;
    ui::MenuItem& MSOUNDHIGH;
    ui::MenuItem& MWIRINGBIT4;
    ui::MenuItem& MWIRINGBIT0;
    ui::MenuItem& MWIRINGBIT4INV;
    ui::MenuItem& MWIRINGBIT0INV;
    ui::MenuItem& MTABLEITALIAN;
    ui::MenuItem& MTABLEUS;
    ui::OpenDialog DOPEN;
    ui::OpenDialog DVERIFY;  // the chip read to verify
    ui::SaveDialog DSAVE;
    ui::PrintDialog DPRINT;

    // The Help menu's windows, built hidden when first used (which for the
    // user is when Help first shows them) and kept until this one goes.
    ui::OnFirstUse<TFMAN> FMAN;
    ui::OnFirstUse<TFABOUT> FABOUT;
    // The report of the last verify.
    ui::OnFirstUse<TFVERIFY> FVERIFY;
    // The checks' window, likewise.
    ui::OnFirstUse<TFCHECK> FCHECK;
    // The answerback for telex software, likewise.
    ui::OnFirstUse<TFTELEX> FTELEX;

    void FormCreate();
    void FormKeyPress(ui::Component& Sender, char32_t& Key);
    // Ctrl+V types the clipboard's text through the keyboard rules; Ctrl+C
    // copies the text without the cursor mark, or the dump view's selection.
    bool FormPaste();
    bool FormCopy();
    // Files dropped from a file manager: the first is loaded.
    void FormDropFiles(const ui::DroppedFiles& Dropped);
    void BLTRSClick();
    void BFIGSClick();
    void BCRClick();
    void BLFClick();
    void BWRUClick();
    void BBELClick();
    void BDEGClick();

    void MENCODEClick();
    void MHDUMPClick();
    void MDUMPDblClick();
    void MEXITClick();
    void MLOADClick();
    void MSAVEBINClick();
    void MSAVEIHEXClick();
    void MSAVESRECClick();
    void MVERIFYClick();
    void MPRINTSHEETClick();
    // The answerback's sound on the line, as a WAV file.
    void MSAVEWAVClick();
    // The checks of telex practice, in their window.
    void MCHECKClick();
    // The tape that piTelex plays and WinTlx punches, and the answerback as
    // their setting.
    void MSAVETAPEClick();
    void MTELEXClick();
    // The "FIGS after space" check entry: the editor follows its mark.
    void MFIGSSPACEClick();
    // The sound's speed and tones follow their check entries.
    void MSOUND45Click();
    void MSOUNDHIGHClick();
    void MREADINGClick();
    void MMANClick();
    void MABOUTClick();

    // Loads a BIN, Intel HEX or S-record file or a tape as when it is chosen
    // in the open dialog; when it cannot be loaded, says so and leaves the
    // work as it was.
    bool LoadFile(const std::string& FileName);
    // The file named on the command line, loaded before the window shows; a
    // failure is told once the window is up.
    void LoadAtStart(const std::string& FileName);

    void DumpBuf();
    void RemoveCursor();
    void DisplayCursor();

private:
    // Shows the coder's strip, counter and counter colour.
    void ShowDisplay();
    // The title that names the work.
    void ShowFileName();
    // The displays after a load: strip and counter from the new text, and
    // one fresh dump.
    void ShowLoadedImage();
    // The load's note, if it has one; when another wiring reads the file
    // better, with a button that switches to it.
    void ShowLoadNote(const LoadResult& load);
    // The Wiring submenu's entry of `wiring`.
    ui::MenuItem& WiringEntry(const Wiring& wiring);
    // The save dialog for one kind of file; false when cancelled.
    bool ChooseSaveFile(const char* Extension, const char* Filter, const char* Title);
};

}  // namespace corvane
