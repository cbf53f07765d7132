#include "commands.h"

#include "checksum.h"
#include "dump.h"
#include "image_file.h"

namespace corvane {

std::optional<LineBaud> BaudNamed(std::string_view value) {
    if (value == "50") return LineBaud::Baud50;
    if (value == "45.45") return LineBaud::Baud45;
    return std::nullopt;
}

std::optional<LineTones> TonesNamed(std::string_view value) {
    if (value == "low") return LineTones::Low;
    if (value == "high") return LineTones::High;
    return std::nullopt;
}

std::optional<BlankBits> BlankNamed(std::string_view value) {
    if (value == "0") return BlankBits::Zero;
    if (value == "1") return BlankBits::One;
    return std::nullopt;
}

LoadResult LoadWork(Work& work, const std::string& path) {
    LoadResult result;
    const auto beyond = work.Load(path, &result.error);
    if (!beyond) return result;
    result.loaded = true;
    result.note = LoadNote(work, *beyond);
    return result;
}

std::string DecodeListing(const Work& work) {
    std::string out = work.Text() + "\n";
    for (const std::string& line : DumpLines(work.Image()))
        if (!line.empty()) out += line + "\n";
    return out + "Checksum: " + ChecksumText(work.ImageToWrite()) + "\n";
}

VerifyResult VerifyChip(const PromBytes& image, const std::string& path,
                        std::string_view readName) {
    VerifyResult result;
    const auto read = ReadImageFile(path, &result.error);
    if (!read) return result;
    result.read = true;
    result.verdict = JudgeChip(image, read->image);
    result.report = ChipReadReport(image, *read, readName, result.verdict);
    return result;
}

bool WritePlan(const std::string& path, const BurnPlan& plan, std::string* error) {
    return WriteImageFile(path, plan.image, FormatOfName(path), error);
}

std::vector<Finding> CheckWork(const Work& work) { return CheckAnswerback(work.Text()); }

bool WriteWorkSound(const std::string& path, const Work& work, const CommandOptions& options,
                    std::string* error) {
    return WriteLineSound(path, work.ImageToWrite(), options.signal, error);
}

}  // namespace corvane
