// Checks of a rendered code sheet against what it must show.
#pragma once

#include <optional>

#include "code_sheet.h"
#include "rendered_page.h"

namespace corvane::test {

// The heading, the text, the printed lines, every table row (address,
// symbol, meaning and code on one line) and the HEX records are on the page.
void ExpectSheetText(const RenderedPage& page, const CodeSheet& sheet);

// A direction on the page, in points: x to the right, y down.
struct Direction {
    double x, y;
};

// The tape as the page shows it: the paper-tape coloured strips, and the
// dark holes in them. Every table row has its tape row beside its address:
// the smaller feed hole, between elements 3 and 4, and a code hole at each
// 1 element and none at each 0, on the tape's pitch. Gives the direction
// from the feed holes towards element 1, the same for every row; nothing
// when the page shows no such tape.
std::optional<Direction> ExpectHoles(const RenderedPage& page, const CodeSheet& sheet);

}  // namespace corvane::test
