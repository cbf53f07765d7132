// How much memory reading a big file holds: every heap allocation of this
// test program is counted, so that a reader that keeps what it has read,
// or the blanks before the first record, shows it whatever its speed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "bin_file.h"
#include "image_file.h"
#include "intel_hex.h"
#include "s_record.h"
#include "sandbox.h"

namespace {

std::size_t liveBytes = 0, peakBytes = 0;

// Each block keeps its size before the caller's bytes.
constexpr std::size_t Header = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    void* block = std::malloc(size + Header);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    liveBytes += size;
    if (liveBytes > peakBytes) peakBytes = liveBytes;
    return static_cast<char*>(block) + Header;
}

void Release(void* pointer) noexcept {
    if (!pointer) return;
    void* block = static_cast<char*>(pointer) - Header;
    liveBytes -= *static_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }

namespace corvane {
namespace {

using test::SandboxTest;

constexpr std::size_t Big = 8 * 1024 * 1024;
// A reader needs a piece of the file and a record's line at a time.
constexpr std::size_t MostHeld = 1024 * 1024;

struct BigFile {
    const char* name;
    std::string before;  // repeated until it makes Big bytes
    std::string text;    // then this
    std::string after;   // then this repeated to Big bytes
    std::string last;    // and this at the end
};

void PrintTo(const BigFile& c, std::ostream* os) { *os << c.name; }

class ReadMemory : public SandboxTest, public ::testing::WithParamInterface<BigFile> {};

const PromBytes Image = EncodeText("]CORVANE ZERO");

TEST_P(ReadMemory, HoldsLittleWhateverTheSize) {
    const BigFile& c = GetParam();
    const auto path = (sandbox_ / c.name).string();
    {
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; !c.before.empty() && i < Big; i += c.before.size()) out << c.before;
        out << c.text;
        for (std::size_t i = 0; !c.after.empty() && i < Big; i += c.after.size()) out << c.after;
        out << c.last;
        ASSERT_TRUE(out.flush());
    }
    std::string error;
    peakBytes = liveBytes;
    const std::size_t start = liveBytes;
    const auto read = ReadImageFile(path, &error);
    const std::size_t held = peakBytes - start;
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->image, Image);
    EXPECT_LT(held, MostHeld) << "bytes held at most while reading";
}

const std::string Bin(Image.begin(), Image.end());

const std::string SRecords = SRecordFileText(Image, "big");
const std::string SRecordsBeforeTheCount = SRecords.substr(0, SRecords.find("S5"));

const BigFile BigFiles[] = {
    {"BlankLinesBeforeHex", "\n", HexFileText(Image), "", ""},
    {"BlankLinesWithCrLfBeforeHex", "\r\n", HexFileText(Image), "", ""},
    {"SpacesBeforeAHexRecord", " ", HexFileText(Image), "", ""},
    {"BlankLinesAfterHex", "", HexFileText(Image), "\n", ""},
    {"BlankLinesBeforeSRecord", "\n", SRecords, "", ""},
    {"ManySRecords", "", SRecordsBeforeTheCount, "S1050020FFFFDC\n", "S9030000FC\n"},
    {"BigBin", "", Bin, std::string(4096, '\xFF'), ""},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadMemory, ::testing::ValuesIn(BigFiles), test::CaseName);

}  // namespace
}  // namespace corvane
