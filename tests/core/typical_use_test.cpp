// The typical use from key to file, through the core alone.
#include <gtest/gtest.h>

#include "dump.h"
#include "intel_hex.h"
#include "work.h"

namespace corvane {
namespace {

TEST(TypicalUse, TypedTextEncodesDumpsAndExports) {
    Work work;
    EXPECT_EQ(work.Display().Strip, "_");
    EXPECT_EQ(work.Display().Counter, "0");
    for (char key : std::string("q7zxw")) work.KeyPress(key);
    EXPECT_EQ(work.Text(), "]Q[7]ZXW");
    EXPECT_EQ(work.Display().Strip, "]Q[7]ZXW_");
    EXPECT_EQ(work.Display().Counter, "8");
    EXPECT_FALSE(work.Display().CounterRed);
    EXPECT_EQ(work.Shift(), shLetters);

    work.Encode();
    const PromBytes expected{0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11, 0x17, 0x19};
    EXPECT_EQ(work.Image(), expected);
    EXPECT_TRUE(work.Encoded());

    EXPECT_EQ(DumpLines(work.Image()),
              (std::vector<std::string>{
                  "", "$00  1F 1D 1B 1C 1F 11 17 19 ", "$08  00 00 00 00 00 00 00 00 ",
                  "$10  00 00 00 00 00 00 00 00 ", "$18  00 00 00 00 00 00 00 00 "}));
    EXPECT_EQ(HexFileText(work.Image()),
              ":100000001F1D1B1C1F11171900000000000000001D\n"
              ":1000100000000000000000000000000000000000E0\n"
              ":00000001FF\n");
}

// The image (what a save writes): the text's encoding until the text is
// encoded, then the buffer, and the text's encoding again after an edit;
// the question itself changes nothing. The buffer that Dump shows keeps the
// last encoding.
TEST(TypicalUse, TheImageFollowsTheTextUntilEncoded) {
    Work work;
    for (char key : std::string("q7")) work.KeyPress(key);
    const PromBytes typed{0x1F, 0x1D, 0x1B, 0x1C};
    EXPECT_EQ(work.Image(), typed);
    EXPECT_EQ(work.Buffer(), PromBytes{});
    EXPECT_FALSE(work.Encoded());

    work.Encode();
    EXPECT_EQ(work.Image(), typed);
    work.KeyPress('z');
    const PromBytes edited{0x1F, 0x1D, 0x1B, 0x1C, 0x1F, 0x11};
    EXPECT_EQ(work.Image(), edited);
    EXPECT_EQ(work.Buffer(), typed);
}

}  // namespace
}  // namespace corvane
