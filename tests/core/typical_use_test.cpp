// The typical use from key to file, through the core alone.
#include <gtest/gtest.h>

#include "coder.h"
#include "dump.h"
#include "intel_hex.h"

namespace corvane {
namespace {

TEST(TypicalUse, TypedTextEncodesDumpsAndExports) {
    Coder coder;
    EXPECT_EQ(coder.Display().Strip, "_");
    EXPECT_EQ(coder.Display().Counter, "0");
    for (char key : std::string("q7zxw")) coder.KeyPress(key);
    EXPECT_EQ(coder.AutoresponseText, "]Q[7]ZXW");
    EXPECT_EQ(coder.Display().Strip, "]Q[7]ZXW_");
    EXPECT_EQ(coder.Display().Counter, "8");
    EXPECT_FALSE(coder.Display().CounterRed);
    EXPECT_EQ(coder.ShiftState, shLetters);

    coder.Encode();
    const PromBytes expected{0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19};
    EXPECT_EQ(coder.PromImage, expected);
    EXPECT_TRUE(coder.Encoded);

    EXPECT_EQ(DumpLines(coder.PromImage),
              (std::vector<std::string>{
                  "", "$00  1F 1D 1B 1C 1F 11 17 19 ", "$08  00 00 00 00 00 00 00 00 ",
                  "$10  00 00 00 00 00 00 00 00 ", "$18  00 00 00 00 00 00 00 00 "}));
    EXPECT_EQ(HexFileText(coder.PromImage),
              ":100000001F1D1B1C1F11171900000000000000001D\n"
              ":1000100000000000000000000000000000000000E0\n"
              ":00000001FF\n");
}

}  // namespace
}  // namespace corvane
