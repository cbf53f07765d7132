// The answerback as a setting of the telex programs that restored
// teleprinters run on the i-Telex network: piTelex's "wru_id" in its
// telex.json, and WinTlx's answerback text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prom_image.h"
#include "wiring.h"

namespace corvane {

enum class TelexProgram { PiTelex, WinTlx };

// "pitelex" or "wintlx", as the command line writes them; nothing for any
// other.
std::optional<TelexProgram> TelexProgramNamed(std::string_view value);
// "piTelex" or "WinTlx".
const char* TelexProgramName(TelexProgram program);

// The answerback of an image as a program's setting, or why it cannot be.
struct AnswerbackSetting {
    // piTelex: the line for telex.json, "wru_id": "..." as valid JSON. After
    // a WRU piTelex sends LTRS, CR, LF and then this text, each character in
    // the shift it needs: so the work's leading shifts, CR and LF are left
    // out, and the rest is written in piTelex's notation (upper-case letters,
    // figures and punctuation as in ITA 2, "<" LTRS, ">" FIGS, "@" WRU, "%"
    // BELL, "\r" CR and "\n" LF). WinTlx: its answerback text, letters in
    // lower case, CR and LF as its "\r" and "\n" escapes; it puts in the
    // shifts its characters need, so the work's shifts are left out.
    std::string line;
    // Each symbol that the notation has no form for, with its address and
    // why (translated); the line is empty when there is any.
    std::vector<std::string> refusals;

    bool Refused() const { return !refusals.empty(); }
};

// What the teleprinter sends of `image`, up to its end, as `program`'s
// setting. A code sent before any shift is read in letters, as piTelex's own
// LTRS before the answerback makes the far end read it. The image is read
// through `wiring`, its codes in the Italian table, which the programs know.
AnswerbackSetting AnswerbackSettingOf(const PromBytes& image, TelexProgram program,
                                      Wiring wiring = {});

}  // namespace corvane
