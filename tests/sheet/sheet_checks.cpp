#include "sheet_checks.h"

#include <gtest/gtest.h>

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
}

}  // namespace corvane::test
