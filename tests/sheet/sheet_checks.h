// Checks of a rendered code sheet against what it must show.
#pragma once

#include "code_sheet.h"
#include "rendered_page.h"

namespace corvane::test {

// The heading, the text, the printed lines, every table row (address,
// symbol, meaning and code on one line) and the HEX records are on the page.
void ExpectSheetText(const RenderedPage& page, const CodeSheet& sheet);

}  // namespace corvane::test
