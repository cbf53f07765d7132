// Fuzzes the S-record reader with any text: it never crashes, and gives
// either nothing or a whole read, the same from a file as from the text.
#include "read_records_fuzz.h"
#include "s_record.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::CheckRecordReader<SRecordReader>(
        data, size, fuzz::LooksLikeSRecord,
        [](const PromBytes& image) { return SRecordFileText(image, "fuzz"); }, "input.s19",
        "not a valid S-record file: ");
}
