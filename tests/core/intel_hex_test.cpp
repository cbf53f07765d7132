// Intel HEX export: the exact records, and a real PROM tool reading them.
#include "intel_hex.h"

#include <gtest/gtest.h>

#include "bin_file.h"
#include "image_of.h"
#include "print_work.h"
#include "prom_image.h"
#include "sandbox.h"
#include "subprocess.h"

namespace corvane {
namespace {

using test::AllOf;
using test::ReadFile;
using test::SandboxTest;

struct HexCase {
    const char* name;
    PromBytes image;
    // Without line ends, and with literal checksums that do not depend on the code under test.
    // Sixteen bytes of 1F and the count 10 sum to 200, so the checksum is 00; at address 0010 the
    // sum is 210 and the checksum F0.
    std::vector<std::string> records;
};

// GoogleTest finds this through the type's namespace; without it, a failing case would be shown as
// raw bytes.
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.name; }

class HexRecordsOf : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexRecordsOf, Image) {
    const HexCase& c = GetParam();
    EXPECT_EQ(HexRecords(c.image), c.records);
    std::string text;
    // One list checks both functions: the file text is the same records with LF after each, the
    // last included.
    for (const auto& record : c.records) text += record + "\n";
    EXPECT_EQ(HexFileText(c.image), text);
}

// A different byte at each address shows a swap or shift that uniform images hide. The first
// record sums to 10 + 78 = 88, so its checksum is 78.
PromBytes Ascending() {
    PromBytes image;
    for (int i = 0; i < PromSize; ++i) image[i] = static_cast<std::uint8_t>(i);
    return image;
}

// clang-format off
const HexCase HexCases[] = {
    {"Zero", PromBytes{}, {
        ":1000000000000000000000000000000000000000F0",
        ":1000100000000000000000000000000000000000E0",
        ":00000001FF"}},
    {"Typical", EncodeText("]Q[7]ZXW"), {
        ":100000001F1D1B1C1F11171900000000000000001D",
        ":1000100000000000000000000000000000000000E0",
        ":00000001FF"}},
    {"AllLettersShifts", AllOf(0x1F), {
        ":100000001F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F00",
        ":100010001F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1FF0",
        ":00000001FF"}},
    {"Ascending", Ascending(), {
        ":10000000000102030405060708090A0B0C0D0E0F78",
        ":10001000101112131415161718191A1B1C1D1E1F68",
        ":00000001FF"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, HexRecordsOf, ::testing::ValuesIn(HexCases), test::CaseName);

// srec_cat, as a PROM programmer's tool would, turns our HEX file back into
// exactly the bytes of the BIN file we write for the same image.
class HexConsumer : public SandboxTest {};

TEST_F(HexConsumer, SrecCatReadsBackTheBinBytes) {
    // FF has bits above the five of a code, so this image shows that whole bytes are exported.
    PromBytes ff;
    ff.fill(0xFF);
    const std::pair<const char*, PromBytes> images[] = {
        {"zero", PromBytes{}},
        {"typical", EncodeText("]Q[7]ZXW")},
        {"letters", AllOf(0x1F)},
        {"ascending", Ascending()},
        {"full", EncodeText("]" + std::string(31, 'Y'))},
        {"ff", ff},
    };
    for (const auto& [name, image] : images) {
        SCOPED_TRACE(name);
        const std::string base = (sandbox_ / name).string();
        ASSERT_TRUE(WriteHexFile(base + ".hex", image));
        ASSERT_TRUE(WriteBinFile(base + ".bin", image));
        EXPECT_EQ(ReadFile(base + ".hex"), HexFileText(image));
        const auto run =
            test::RunProgram({"srec_cat", base + ".hex", "-Intel", "-o", base + ".out", "-Binary"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string bin = ReadFile(base + ".bin");
        // Without the size check, two files cut short alike would still compare equal below.
        EXPECT_EQ(bin.size(), 32u);
        EXPECT_EQ(ReadFile(base + ".out"), bin);
    }
}

}  // namespace
}  // namespace corvane
