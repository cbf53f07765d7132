#include "checksum.h"

#include <cstdio>
#include <numeric>

#include "translation.h"

namespace corvane {

std::uint16_t Checksum(const PromBytes& image) {
    return static_cast<std::uint16_t>(std::accumulate(image.begin(), image.end(), 0u));
}

std::string ChecksumText(const PromBytes& image) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(Checksum(image)));
    return text;
}

std::string ChecksumLine(const PromBytes& image) {
    // TRANSLATORS: the 16-bit sum of the image's bytes, as PROM programmer
    // software shows it for its buffer; %s is four hexadecimal digits.
    return Filled(_("Checksum: %s"), {ChecksumText(image)});
}

}  // namespace corvane
