#include "dump.h"

#include <cstdio>

#include "translation.h"

namespace corvane {

std::string HexByte(unsigned byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte & 0xFF);
    return text;
}

std::string HexAddress(int address) { return "$" + HexByte(static_cast<unsigned>(address)); }

std::string AddressRanges(const std::vector<int>& addresses) {
    std::string out;
    for (std::size_t i = 0; i < addresses.size();) {
        std::size_t last = i;
        while (last + 1 < addresses.size() && addresses[last + 1] == addresses[last] + 1) ++last;
        if (!out.empty()) out += ", ";
        // TRANSLATORS: a range of PROM addresses, such as "$08 to $1F".
        out += last == i
                   ? HexAddress(addresses[i])
                   : Filled(_("%s to %s"), {HexAddress(addresses[i]), HexAddress(addresses[last])});
        i = last + 1;
    }
    return out;
}

std::vector<std::string> DumpLines(const PromBytes& image) {
    constexpr int BytesPerLine = 8;
    std::vector<std::string> lines{""};
    for (int start = 0; start < PromSize; start += BytesPerLine) {
        std::string line = HexAddress(start) + "  ";
        for (int i = start; i < start + BytesPerLine; ++i) line += HexByte(image[i]) + " ";
        lines.push_back(line);
    }
    return lines;
}

}  // namespace corvane
