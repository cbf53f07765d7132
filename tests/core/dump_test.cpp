// The lines that a dump of the image appends to the dump view.
#include "dump.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Each byte is E0 plus its address, so a byte out of place shows: address 8 must open the $08 row
// as E8. The empty first line and the space after each row's last byte are part of the expected
// text.
TEST(Dump, FiveLinesOfUpperCaseHexWithAddresses) {
    PromBytes image;
    for (int i = 0; i < PromSize; ++i) image[i] = static_cast<std::uint8_t>(0xE0 + i);
    EXPECT_EQ(DumpLines(image), (std::vector<std::string>{
                                    "",
                                    "$00  E0 E1 E2 E3 E4 E5 E6 E7 ",
                                    "$08  E8 E9 EA EB EC ED EE EF ",
                                    "$10  F0 F1 F2 F3 F4 F5 F6 F7 ",
                                    "$18  F8 F9 FA FB FC FD FE FF ",
                                }));
}

// Zero bytes keep both digits, and rows of nothing but zeros are still listed.
TEST(Dump, ZeroImage) {
    const std::string zeros = "00 00 00 00 00 00 00 00 ";
    EXPECT_EQ(DumpLines(PromBytes{}),
              (std::vector<std::string>{"", "$00  " + zeros, "$08  " + zeros, "$10  " + zeros,
                                        "$18  " + zeros}));
}

}  // namespace
}  // namespace corvane
