// Fuzzes the Intel HEX reader with any text: it never crashes, and gives
// either nothing or a whole read, the same from a file as from the text.
#include "intel_hex.h"
#include "read_records_fuzz.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckRecordReader<HexReader>(
        data, size, fuzz::LooksLikeHex, [](const PromBytes& image) { return HexFileText(image); },
        "input.hex", "not a valid Intel HEX file: ");
}
