#include "telex_software.h"

#include <cctype>

#include "answerback_reading.h"
#include "dump.h"
#include "translation.h"

namespace corvane {

std::optional<TelexProgram> TelexProgramNamed(std::string_view value) {
    if (value == "pitelex") return TelexProgram::PiTelex;
    if (value == "wintlx") return TelexProgram::WinTlx;
    return std::nullopt;
}

const char* TelexProgramName(TelexProgram program) {
    return program == TelexProgram::PiTelex ? "piTelex" : "WinTlx";
}

namespace {

// Why `read` has no form in the program's notation; empty when it has one.
std::string NoFormWhy(const ReadCode& read, TelexProgram program) {
    // ITA 2 leaves the figures case of F, G and H to each country: the
    // Italian DEGREES, "%" and ";" are national, and neither program's
    // table has them.
    const bool national =
        read.kind == CodeKind::Degrees ||
        (read.kind == CodeKind::Figure && (read.symbol == '%' || read.symbol == ';'));
    if (program == TelexProgram::PiTelex) {
        if (read.kind == CodeKind::Figure && read.symbol == '%')
            return _(
                "it is the Italian figures case of G, which is national in piTelex's table, "
                "and piTelex's \"%\" is BELL");
        if (national)
            return Filled(_("it is the Italian figures case of %s, which is national in piTelex's "
                            "table: piTelex has no character for it"),
                          {read.kind == CodeKind::Degrees ? "F" : "H"});
        return "";
    }
    if (national)
        return Filled(_("it is the Italian figures case of %s, which is national in ITA 2: "
                        "WinTlx's text has no character for it"),
                      {read.kind == CodeKind::Degrees ? "F"
                       : read.symbol == '%'           ? "G"
                                                      : "H"});
    if (read.kind == CodeKind::Wru || read.kind == CodeKind::Bell)
        return _("WinTlx's answerback text has no character for it");
    return "";
}

// The code in piTelex's notation, in a JSON string.
std::string PiTelexForm(const ReadCode& read) {
    switch (read.kind) {
        case CodeKind::Letters: return "<";
        case CodeKind::Figures: return ">";
        case CodeKind::CarriageReturn: return "\\r";
        case CodeKind::LineFeed: return "\\n";
        case CodeKind::Wru: return "@";
        case CodeKind::Bell: return "%";
        default: return std::string(1, read.symbol);
    }
}

// The code in WinTlx's answerback text.
std::string WinTlxForm(const ReadCode& read) {
    switch (read.kind) {
        case CodeKind::Letters:
        case CodeKind::Figures: return "";
        case CodeKind::CarriageReturn: return "\\r";
        case CodeKind::LineFeed: return "\\n";
        default:
            return std::string(
                1, static_cast<char>(std::tolower(static_cast<unsigned char>(read.symbol))));
    }
}

}  // namespace

AnswerbackSetting AnswerbackSettingOf(const PromBytes& image, TelexProgram program, Wiring wiring) {
    AnswerbackSetting setting;
    const AnswerbackReading reading =
        AnswerbackReading::OfImage(image, shLetters, ReadingOptions{wiring});
    std::string text;
    // piTelex sends its own LTRS, CR and LF before the text.
    bool leading = program == TelexProgram::PiTelex;
    for (const ReadCode& read : reading) {
        if (!read.Sent()) break;
        leading = leading && (IsShift(read.kind) || read.kind == CodeKind::CarriageReturn ||
                              read.kind == CodeKind::LineFeed);
        if (leading) continue;
        const std::string why = NoFormWhy(read, program);
        if (!why.empty()) {
            // TRANSLATORS: a symbol (DEGREES, '%'), its address ($05), and
            // why the program cannot say it.
            setting.refusals.push_back(Filled(
                _("%s at %s: %s"), {ShownSymbol(read.symbol), HexAddress(read.address), why}));
            continue;
        }
        text += program == TelexProgram::PiTelex ? PiTelexForm(read) : WinTlxForm(read);
    }
    if (setting.Refused()) return setting;
    setting.line = program == TelexProgram::PiTelex ? "\"wru_id\": \"" + text + "\"" : text;
    return setting;
}

}  // namespace corvane
