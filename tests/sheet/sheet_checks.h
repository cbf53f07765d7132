// Checks of a rendered code sheet against what it must show.
#pragma once

#include "code_sheet.h"
#include "rendered_page.h"
#include "sheet_page.h"

namespace corvane::test {

// The heading, the text, the printed lines, every table row (address,
// symbol, meaning and code on one line) and the HEX records are on the page.
void ExpectSheetText(const RenderedPage& page, const CodeSheet& sheet);

// Every tape row where `tape` says it was drawn: a dark hole at each 1
// element and tape colour at each 0, the smaller feed hole, and the row
// beside its address.
void ExpectHoles(const RenderedPage& page, const CodeSheet& sheet, const sheet::TapeGeometry& tape);

}  // namespace corvane::test
