// Fuzzes loading a file of any content (from any prior work and shift), and
// the dump and Intel HEX text of what was loaded.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dump.h"
#include "fuzz_input.h"
#include "hex_text.h"
#include "intel_hex.h"
#include "s_record.h"
#include "symbol_table.h"
#include "work.h"
#include "work_commands.h"

namespace {

using namespace corvane;

// The input is loaded under a name that says it is a chip read, or under
// one that does not, where only a chip's size does.
const std::string& BinPath() { return fuzz::InputPath("input.bin"); }
const std::string& OtherPath() {
    static const std::string path = BinPath().substr(0, BinPath().size() - 3) + "dat";
    return path;
}

// Keys and buttons, as a user would give them; the random source is seeded
// from the input, so every input always meets the same prior work.
void Edit(Work& work, std::mt19937& random, int steps) {
    const std::u32string keys = U" aqzAZ0179*~|[]<^-+'!_\b\b\b\r\u00e0\U0001F600";
    for (int i = 0; i < steps; ++i) {
        // The buttons about as often as keys; the Encode command is the
        // caller's.
        if (random() % 9 < 4)
            (work.*test::WorkCommands[random() % test::ButtonCount].run)();
        else
            work.KeyPress(keys[random() % keys.size()]);
    }
}

void CheckText(const Work& work) {
    CHECK(work.Text().size() <= static_cast<std::size_t>(PromSize));
    CHECK(work.Text().find_first_not_of(SymbolChars) == std::string::npos);
}

void CheckDisplays(const Work& work) {
    CHECK(work.SymbolCount() == static_cast<int>(work.Text().size()));
    const EditorDisplay display = work.Display();
    CHECK(display.Strip == work.Text() + "_");
    CHECK(display.Counter == std::to_string(work.SymbolCount()));
    CHECK(display.CounterRed == (work.SymbolCount() == PromSize));
}

unsigned HexByte(const std::string& text, std::size_t at) {
    CHECK(at + 2 <= text.size());
    unsigned value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return value;
}

void CheckDump(const PromBytes& image) {
    const auto lines = DumpLines(image);
    CHECK(lines.size() == 5 && lines[0].empty());
    for (std::size_t row = 0; row < 4; ++row) {
        const std::string& line = lines[row + 1];
        CHECK(line.size() == 5 + 8 * 3 && line[0] == '$' && line.substr(3, 2) == "  ");
        CHECK(HexByte(line, 1) == row * 8);
        for (std::size_t i = 0; i < 8; ++i) {
            CHECK(HexByte(line, 5 + 3 * i) == image[row * 8 + i] && line[7 + 3 * i] == ' ');
        }
    }
}

// Parses the HEX text as a PROM programmer would and compares the bytes.
void CheckHex(const PromBytes& image) {
    const std::string text = HexFileText(image);
    CHECK(!text.empty() && text.back() == '\n');
    std::vector<std::string> records;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = text.find('\n', start);
        records.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    CHECK(records.size() == 3 && records[2] == ":00000001FF");
    PromBytes read{};
    for (std::size_t r = 0; r < 2; ++r) {
        const std::string& record = records[r];
        CHECK(record.size() == 1 + 2 * (4 + 16 + 1) && record[0] == ':');
        unsigned sum = 0;
        for (std::size_t at = 1; at < record.size(); at += 2) sum += HexByte(record, at);
        CHECK(sum % 256 == 0);
        CHECK(HexByte(record, 1) == 16 && HexByte(record, 7) == 0);
        const unsigned address = HexByte(record, 3) * 256 + HexByte(record, 5);
        CHECK(address == r * 16);
        for (std::size_t i = 0; i < 16; ++i)
            read[address + i] = static_cast<std::uint8_t>(HexByte(record, 9 + 2 * i));
    }
    CHECK(read == image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t seed = 2166136261u;  // FNV-1a of the input
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
    std::mt19937 random(seed);

    Work work;
    Edit(work, random, static_cast<int>(random() % 48));
    if (random() % 2) work.Encode();
    // Loading decodes from the shift in force, which a shift button sets.
    switch (random() % 3) {
        case 0: work.PressLtrs(); break;
        case 1: work.PressFigs(); break;
        default: break;
    }
    const Work before = work;

    // A file that starts like Intel HEX or S-record and reads whole as such
    // is read as such (their own fuzz targets check those readers); any
    // other is BIN, unless it is a text. A file that is a chip read by its
    // name (.bin) or its size (a power of two from 32 bytes up) is BIN when
    // its records do not read whole, and is never refused as a text.
    const bool binName = random() % 2;
    const std::string& path = binName ? BinPath() : OtherPath();
    const bool chipRead = binName || (size >= PromSize && (size & (size - 1)) == 0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<PromBytes> bin;  // the file's first 32 bytes
    if (size >= static_cast<std::size_t>(PromSize)) {
        bin.emplace();
        std::copy(data, data + PromSize, bin->begin());
    }
    std::optional<PromBytes> expected;
    bool mayBeText = false;
    if (fuzz::LooksLikeHex(text)) {
        expected = test::ImageOfHexText(text);
        if (!expected && chipRead) expected = bin;
    } else if (fuzz::LooksLikeSRecord(text)) {
        if (const auto read = test::ReadOfText<SRecordReader>(text)) expected = read->image;
        if (!expected && chipRead) expected = bin;
    } else if (bin) {
        expected = bin;
        const bool utf16Mark = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
        const bool binary = text.find_first_not_of(
                                "\t\n\r !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
                                text.starts_with(Utf8Bom) ? Utf8Bom.size() : 0) != text.npos;
        mayBeText = !chipRead && (utf16Mark || !binary);
    }

    fuzz::WriteInput(path, data, size);
    const bool loaded = work.Load(path).has_value();
    if (mayBeText && !loaded) {
        CHECK(work == before);  // refused as a text: nothing changed
    } else if (!expected) {
        CHECK(!loaded);
        CHECK(work == before);
    } else {
        CHECK(loaded);
        CHECK(work.Image() == *expected);
        CHECK(work.BaseName() == "input");
        CHECK(work.Encoded());  // a save writes the file's bytes until an edit
        // The teleprinter reads bits 4 to 0: every byte before the first
        // whose code is zero gives one symbol that encodes back to its code;
        // the last shift code met sets the shift, and an empty text has none.
        PromBytes codes{};
        std::size_t count = 0;
        TShiftState shift = before.Shift();
        for (const std::uint8_t byte : *expected) {
            const std::uint8_t code = byte & 0x1F;
            if (code == 0) break;
            codes[count++] = code;
            if (code == LettersCode) shift = shLetters;
            if (code == FiguresCode) shift = shFigures;
        }
        CHECK(work.Text().size() == count);
        CHECK(work.Shift() == (count == 0 ? shUnset : shift));
        CHECK(EncodeText(work.Text()) == codes);
    }
    CheckText(work);
    CheckDisplays(work);
    CheckDump(work.Image());
    CheckHex(work.Image());

    // Typing goes on from the loaded text.
    Edit(work, random, 4);
    CheckText(work);
    CheckDisplays(work);
    return 0;
}
