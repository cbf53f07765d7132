#include "wiring.h"

#include "translation.h"

namespace corvane {

namespace {

struct WiringRow {
    Wiring wiring;
    std::string_view key;
    const char* name;
    const char* phrase;  // within a sentence
};

// TRANSLATORS: the choices of the Wiring submenu; a chip holds each code's
// element 1 in bit 4 or in bit 0, and a mark as 1 or as 0.
const WiringRow WiringRows[] = {
    {WiringBit4, "bit4", N_("Element 1 at bit 4"), N_("element 1 at bit 4")},
    {WiringBit0, "bit0", N_("Element 1 at bit 0"), N_("element 1 at bit 0")},
    {WiringBit4Inverted, "bit4-inverted", N_("Element 1 at bit 4 with marks read as 0"),
     N_("element 1 at bit 4 and marks read as 0")},
    {WiringBit0Inverted, "bit0-inverted", N_("Element 1 at bit 0 with marks read as 0"),
     N_("element 1 at bit 0 and marks read as 0")},
};

const WiringRow& RowOf(const Wiring& wiring) {
    for (const WiringRow& row : WiringRows)
        if (row.wiring == wiring) return row;
    return WiringRows[0];
}

}  // namespace

std::string_view WiringKey(const Wiring& wiring) { return RowOf(wiring).key; }

std::optional<Wiring> WiringNamed(std::string_view key) {
    for (const WiringRow& row : WiringRows)
        if (row.key == key) return row.wiring;
    return std::nullopt;
}

std::string WiringName(const Wiring& wiring) { return _(RowOf(wiring).name); }

std::string WiringPhrase(const Wiring& wiring) { return _(RowOf(wiring).phrase); }

std::string_view CodeTableKey(CodeTable table) { return table == CodeTable::Us ? "us" : "italian"; }

std::optional<CodeTable> CodeTableNamed(std::string_view key) {
    if (key == "italian") return CodeTable::Italian;
    if (key == "us") return CodeTable::Us;
    return std::nullopt;
}

std::string CodeTableName(CodeTable table) {
    // TRANSLATORS: the choices of the Code table submenu, also named in the
    // code sheet's heading.
    return table == CodeTable::Us ? _("US TTY") : _("Italian ITA 2");
}

}  // namespace corvane
