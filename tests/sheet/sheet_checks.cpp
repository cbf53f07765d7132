#include "sheet_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace corvane::test {

namespace {

// pdftotext drops the spaces at a line's end.
std::string TrimmedRight(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

std::string Escaped(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

}  // namespace

void ExpectSheetText(const RenderedPage& page, const CodeSheet& sheet) {
    const std::string& text = page.text;
    EXPECT_NE(text.find(sheet.Name), std::string::npos) << sheet.Name;
    EXPECT_NE(text.find(sheet.Date), std::string::npos) << sheet.Date;
    if (!sheet.Text.empty()) {
        EXPECT_NE(text.find(TrimmedRight(sheet.Text)), std::string::npos) << sheet.Text;
    }
    for (const std::string& line : sheet.Printed) {
        if (!line.empty()) {
            EXPECT_NE(text.find(TrimmedRight(line)), std::string::npos) << line;
        }
    }
    for (const SheetRow& row : sheet.Rows) {
        const std::string pattern = Escaped(row.Address) + R"(\s+)" +
                                    (row.Symbol.empty() ? "" : Escaped(row.Symbol) + R"(\s+)") +
                                    Escaped(row.Meaning) + R"(\s+)" + row.Code + R"((\s|$))";
        EXPECT_TRUE(std::regex_search(text, std::regex(pattern))) << "no row " << pattern;
    }
    for (const std::string& record : sheet.HexRecords)
        EXPECT_NE(text.find(record), std::string::npos) << record;
    EXPECT_NE(text.find(sheet.Checksum), std::string::npos) << sheet.Checksum;
}

// Dark where a hole is punched, tape-coloured where none is. A point
// between a code hole's edge and a feed hole's edge tells the two sizes
// apart.
void ExpectHoles(const RenderedPage& page, const CodeSheet& sheet,
                 const sheet::TapeGeometry& tape) {
    constexpr int Dark = 100, Light = 160;
    using sheet::Point;
    const auto grey = [&](Point p) { return page.GreyAt(p.x, p.y); };
    const auto minus = [](Point a, Point b) { return Point{a.x - b.x, a.y - b.y}; };
    const auto dot = [](Point a, Point b) { return a.x * b.x + a.y * b.y; };
    // Along the row, from element 1 towards element 5, and across it.
    const Point span = minus(tape[0].holes[4], tape[0].holes[0]);
    const double length = std::hypot(span.x, span.y);
    const Point along{span.x / length, span.y / length}, across{-along.y, along.x};
    const Point step = minus(tape[1].feed, tape[0].feed);
    const double rowPitch = std::hypot(step.x, step.y);
    for (int i = 0; i < PromSize; ++i) {
        const sheet::TapeRow& row = tape[i];
        const double between = (row.holeRadius + row.feedRadius) / 2;
        const auto off = [&](Point p, Point direction) {
            return Point{p.x + between * direction.x, p.y + between * direction.y};
        };
        EXPECT_LT(grey(row.feed), Dark) << "feed hole of row " << i;
        EXPECT_GT(grey(off(row.feed, along)), Light) << "feed hole too big, row " << i;
        // The feed hole lies between elements 3 and 4.
        EXPECT_GT(dot(minus(row.feed, row.holes[2]), along), 0) << i;
        EXPECT_GT(dot(minus(row.holes[3], row.feed), along), 0) << i;
        for (int e = 0; e < 5; ++e) {
            if (sheet.Rows[i].Holes[e]) {
                EXPECT_LT(grey(row.holes[e]), Dark) << "row " << i << " element " << e + 1;
                EXPECT_LT(grey(off(row.holes[e], across)), Dark)
                    << "row " << i << " element " << e + 1 << " is too small";
            } else {
                EXPECT_GT(grey(row.holes[e]), Light) << "row " << i << " element " << e + 1;
            }
        }
        // The tape row stands beside its own address.
        const Word* address = page.FindWord(sheet.Rows[i].Address);
        ASSERT_NE(address, nullptr) << sheet.Rows[i].Address;
        const Point centre{(address->xMin + address->xMax) / 2,
                           (address->yMin + address->yMax) / 2};
        EXPECT_LT(std::abs(dot(minus(centre, row.feed), across)), rowPitch / 2)
            << sheet.Rows[i].Address;
    }
}

}  // namespace corvane::test
