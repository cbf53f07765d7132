#include "chip_read.h"

#include "translation.h"

namespace corvane {

void BeyondTally::Add(std::uint64_t address, std::uint8_t byte) {
    ++count_;
    allZero_ = allZero_ && byte == 0x00;
    allOnes_ = allOnes_ && byte == 0xFF;
    int& seen = residue_[address % PromSize];
    if (seen == Unseen)
        seen = byte;
    else if (seen != byte)
        seen = Mixed;
}

BytesBeyond BeyondTally::Of(const PromBytes& image) const {
    if (count_ == 0) return {};
    if (allZero_) return {count_, BeyondKind::Zeros};
    if (allOnes_) return {count_, BeyondKind::Ones};
    // Repeated: a whole copy at least, and every byte as the image has it.
    for (int i = 0; i < PromSize; ++i)
        if (residue_[i] != image[i]) return {count_, BeyondKind::Other};
    return {count_, BeyondKind::Repeated};
}

std::string BeyondNote(const BytesBeyond& beyond) {
    const char* what = nullptr;
    switch (beyond.kind) {
        case BeyondKind::None: return "";
        case BeyondKind::Zeros: what = _("all 00"); break;
        case BeyondKind::Ones: what = _("all FF"); break;
        case BeyondKind::Repeated:
            what =
                _("the image repeated, as a chip whose upper address lines are not connected "
                  "gives it");
            break;
        case BeyondKind::Other: what = _("other data"); break;
    }
    // TRANSLATORS: the first %s is a count of bytes, the second what they
    // are ("all FF", "other data", ...).
    return Filled(ngettext("The file holds %s byte beyond $1F, %s: the image is the bytes at $00 "
                           "to $1F, and the rest is left out.",
                           "The file holds %s bytes beyond $1F, %s: the image is the bytes at $00 "
                           "to $1F, and the rest is left out.",
                           beyond.count),
                  {std::to_string(beyond.count), what});
}

}  // namespace corvane
